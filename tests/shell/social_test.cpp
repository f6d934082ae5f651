/*
 * Checks the path of scores, shared texts and settings through the social manager and the services
 * behind it, first against fakes and then against local services that write real files. SocialMgr
 * picks a board, asks the games service to report and stores a new best through the main queue, so
 * tests call Frame to let that work run. The local service keeps its boards as JSON files, here in
 * a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "shell/data_dir.h"
#include "shell/language_manager.h"
#include "shell/local_social.h"
#include "shell/main_queue.h"
#include "shell/services.h"
#include "shell/social_mgr.h"
#include "support/fake_services.h"
#include "support/temp_folder.h"

using namespace dungeon;
namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::string>;

class SocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    MainQueue::ResetForTests();
    LanguageManager::ResetForTests();
    LanguageManager::SetOverride(Language::English);
    // The one-row table has the id that settings.preShareText names, so the share text is known
    // word for word.
    LanguageTable::LoadText(R"(<root><row Id="70500" _Chinese="来地牢" _English="Come down the dungeon"/></root>)");
  }
  void TearDown() override {
    MainQueue::ResetForTests();
    LanguageTable::Reset();
    LanguageManager::ResetForTests();
    // Undoes the test that points the data folder at its temporary one, as the setting would
    // otherwise outlive that folder.
    SetDataDir({});
  }
  // Stands in for a game frame: work posted to the main queue, such as sign-in answers, runs here.
  static void Frame() { MainQueue::Drain(0.1f); }
  static int Best(int level) { return PlayerProfile::GetInstance().GetDifficultyMaxScore(level); }

  SocialSettings settings{.preShareText = 70500, .defaultShareText = "dungeon.example"};
  fake::GamesService games;
  fake::ShareTarget share;
  fake::TempFolder temp{"dungeon-social"};
  const fs::path& folder = temp.Path();
};

TEST_F(SocialTest, StartPublishesSignsInOnceSetUpAndTheButtonRetriesOrOpensTheBoards) {
  SocialMgr social(settings, &games, &share);
  EXPECT_EQ(SocialMgr::Instance(), nullptr);
  social.Share();
  EXPECT_EQ(share.shared, Calls{}) << "sharing is prepared at start";
  social.Start();
  EXPECT_EQ(SocialMgr::Instance(), &social);
  social.OpenLeadBoard();  // signed out: sign in again
  games.signedIn = true;
  social.OpenLeadBoard();
  EXPECT_EQ(games.calls, (Calls{"Activate", "Authenticate", "Authenticate", "ShowLeaderboardUI"}));
}

TEST_F(SocialTest, ShareTextIsTheLocalizedPartASpaceALineBreakAndTheDefaultText) {
  SocialMgr social(settings, &games, &share);
  social.Start();
  social.Share();
  settings.defaultShareText = "";
  SocialMgr plain(settings, &games, &share);
  plain.Start();
  plain.Share();
  EXPECT_EQ(share.shared, (Calls{"Come down the dungeon \ndungeon.example", "Come down the dungeon \n"}));
}

TEST_F(SocialTest, ScoreIsReportedOnlyWhenDeeperAndStoredOnlyOnceTheServiceKeptIt) {
  PlayerProfile::GetInstance().SetDifficultyMaxScore(7, 5);
  SocialMgr social(settings, &games, &share);
  social.ReportScore(7, 5);
  EXPECT_EQ(games.calls, Calls{}) << "equal to the stored best";

  // Signed out: every deeper room reports again and the best never rises.
  for (int depth : {6, 7}) {
    // The best stays 5 after the refused 6, so 7 is still measured against 5 and reported.
    social.ReportScore(7, depth);
    ASSERT_FALSE(games.reports.empty());
    games.reports.back().done(false);
    Frame();
  }
  EXPECT_EQ(games.calls, (Calls{"ReportScore endless_2 6", "ReportScore endless_2 7"})) << "level 7 uses board 7 mod 5";
  EXPECT_EQ(Best(7), 5);

  social.ReportScore(7, 8);
  // The answer only posts the store to the main queue; the best rises from 5 to 8 when Frame
  // drains it.
  games.reports.back().done(true);
  EXPECT_EQ(Best(7), 5) << "stored on a later frame, on the main thread";
  Frame();
  EXPECT_EQ(Best(7), 8);
}

TEST_F(SocialTest, NegativeLevelsAndBadBoardSettingsReportNothing) {
  eng::LogCapture logs;
  SocialMgr social(settings, &games, &share);
  social.ReportScore(-1, 3);
  EXPECT_TRUE(logs.HasError("no leaderboard for difficulty level -1"));
  // The first list has four ids and the second an empty one. Both hold a usable id for level 0,
  // yet BoardFor gives an empty name, so one fault rules out the whole list.
  for (auto ids : {std::vector<std::string>{"a", "b", "c", "d"}, std::vector<std::string>{"a", "b", "", "d", "e"}}) {
    settings.leadboardIDs = ids;
    SocialMgr badlySet(settings, &games, &share);
    badlySet.ReportScore(0, 3);
    EXPECT_EQ(badlySet.BoardFor(0), "");
  }
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 3);
  EXPECT_EQ(games.calls, Calls{});
}

TEST_F(SocialTest, LocalServiceSignsInNextFrameAndKeepsTheBestOfEachPlayerInOrder) {
  LocalGamesService local(folder, {.maxEntries = 2}, "Ann");
  bool answer = false;
  local.Authenticate([&](bool ok) { answer = ok; });
  EXPECT_FALSE(local.IsSignedIn());
  Frame();
  EXPECT_TRUE(local.IsSignedIn());
  EXPECT_TRUE(answer);

  // Three services share one folder, so a report must take in the entries the others have already
  // written there.
  LocalGamesService bob(folder, {.maxEntries = 2}, "Bob"), cid(folder, {.maxEntries = 2}, "Cid");
  for (auto* service : {&bob, &cid}) service->Authenticate(nullptr);
  Frame();
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  local.ReportScore("endless_0", 4, record);
  bob.ReportScore("endless_0", 9, record);
  local.ReportScore("endless_0", 3, record);  // below Ann's best: kept as it is
  cid.ReportScore("endless_0", 1, record);    // below the top two
  local.ReportScore("endless_0", 12, record);
  // Every report succeeds, also those that change nothing, and its callback has run before
  // ReportScore returned, as no Frame came between.
  EXPECT_EQ(results, std::vector<bool>(5, true));
  // Ann has 4 and Bob 9; then Ann's 3 is ignored, Cid's 1 falls outside the two places and Ann's
  // 12 replaces her 4, so the board reads Ann 12, Bob 9.
  auto board = local.ReadBoard("endless_0");
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].player, "Ann");
  EXPECT_EQ(board[0].score, 12);
  EXPECT_EQ(board[1].player, "Bob");
  EXPECT_FALSE(fs::exists(folder / "endless_0.json.tmp"));
}

TEST_F(SocialTest, LocalReportFailsWhenSignedOutUnsafeOrUnwritableAndACorruptBoardIsKeptAside) {
  eng::LogCapture logs;
  LocalGamesService local(folder, {}, "Ann");
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  local.ReportScore("endless_0", 4, record);  // signed out
  local.Authenticate(nullptr);
  Frame();
  local.ReportScore("../escape", 4, record);
  fs::create_directories(folder);
  // A plain file at the path given as the folder makes it impossible to create boards below it.
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // used.
  std::ofstream(folder / "plain") << "a file where the boards' folder should be";
  LocalGamesService blocked(folder / "plain", {}, "Ann");
  blocked.Authenticate(nullptr);
  Frame();
  blocked.ReportScore("endless_0", 4, record);
  EXPECT_EQ(results, std::vector<bool>(3, false));

  std::ofstream(folder / "endless_1.json") << "{not json";
  EXPECT_TRUE(local.ReadBoard("endless_1").empty());
  EXPECT_TRUE(logs.HasError("Leaderboard file unreadable"));
  EXPECT_TRUE(fs::exists(folder / "endless_1.json.corrupt"));

  LocalGamesService refusing(folder, {.forceSignedOut = true}, "Ann");
  bool answer = true;
  refusing.Authenticate([&](bool ok) { answer = ok; });
  Frame();
  EXPECT_FALSE(answer);
}

TEST_F(SocialTest, ALocalBoardWithAnImpossibleScoreIsRefusedAndKeptAside) {
  LocalGamesService local(folder, {}, "Ann");
  fs::create_directories(folder);
  // Values far beyond or at the edge of 64-bit integers, a fraction, a negative, a string and one
  // above the highest accepted score of 1000000. They are spliced in as raw JSON, so the quoted 7
  // stays a string.
  for (const char* score : {"1e300", "9223372036854775807", "18446744073709551615", "2.5", "-3", "\"7\"", "1000001"}) {
    SCOPED_TRACE(score);
    eng::LogCapture logs;
    std::ofstream(folder / "endless_2.json")
        << R"({"board":"endless_2","entries":[{"player":"Bob","score":5},{"player":"Ann","score":)" << score << "}]}";
    // Bob's entry is well formed, yet one bad score refuses the whole board.
    EXPECT_TRUE(local.ReadBoard("endless_2").empty());
    EXPECT_TRUE(logs.HasError("Leaderboard file unreadable"));
    EXPECT_TRUE(fs::exists(folder / "endless_2.json.corrupt"));
    // The file is moved, not copied, and from the second round on a .corrupt file from the round
    // before is already there.
    EXPECT_FALSE(fs::exists(folder / "endless_2.json"));
  }
  std::ofstream(folder / "endless_2.json")
      << R"({"entries":[{"player":"Bob","score":5},{"player":"Ann","score":1000000,"time":1e300}]})";
  EXPECT_TRUE(local.ReadBoard("endless_2").empty());
  std::ofstream(folder / "endless_2.json") << R"({"entries":[{"player":"Bob","score":5},{"player":"Ann","score":1000000}]})";
  auto board = local.ReadBoard("endless_2");
  ASSERT_EQ(board.size(), 2u);
  // The file lists Bob first, so reading also sorts by score, highest first.
  EXPECT_EQ(board[0].score, 1000000);
}

TEST_F(SocialTest, ServicesOverTheDataFolderSignInReportShareAndLog) {
  SetDataDir(folder);
  auto chosen = ServicesSettings::FromJson(R"({"houseAdLoadSeconds": 0, "preShareText": 70500,
                                                "defaultShareText": "", "leadboardIDs": ["e0","e1","e2","e3","e4"]})");
  EXPECT_EQ(chosen.house.loadSeconds, 0);
  {
    eng::LogCapture logs;
    Services services(chosen, nullptr);
    services.Start();
    Frame();
    Frame();
    Frame();
    ASSERT_TRUE(services.Social().IsSignedIn());
    services.Run().LogEnterRoom(1, 3, 1001);
    services.Run().ReportScore(1, 3);
    Frame();
    EXPECT_EQ(Best(1), 3);
    services.Social().Share();
    EXPECT_TRUE(logs.Has(eng::LogLevel::Info, "Shared: Come down the dungeon \n"));

    AdsManager::Request(AdKind::rewardVideo);
    Frame();
    EXPECT_TRUE(AdsManager::IsLoaded(AdKind::rewardVideo)) << "the house advert";
  }
  // The files are read after the block has destroyed the services, so anything written on
  // destruction is there too. Level 1 picks the id at index 1, hence e1.
  EXPECT_TRUE(fs::exists(folder / "leaderboards" / "e1.json"));
  auto shares = eng::ReadWholeFile(folder / "shares.txt");
  // The share text ends in its own line break, since the default text is empty, and the file adds
  // another after the share.
  EXPECT_EQ(shares.value_or(""), "Come down the dungeon \n\n");
  std::string events;
  for (const auto& file : fs::directory_iterator(folder / "analytics")) events += eng::ReadWholeFile(file).value_or("");
  EXPECT_NE(events.find(R"("name":"login")"), std::string::npos);
  // The event counts difficulty from one: level 1 is logged as 2.
  EXPECT_NE(events.find(R"("params":[["difficultLevel","int",2],["depth","int",3],["heroId","int",1001]])"),
            std::string::npos);
}

TEST_F(SocialTest, SettingsWithAnUnknownChoiceFallBackToTheDefaults) {
  eng::LogCapture logs;
  auto s = ServicesSettings::FromJson(R"({"ads": "network", "forceSignedOut": true})");
  EXPECT_TRUE(logs.HasError("Services settings unreadable"));
  EXPECT_EQ(s.ads, "house");
  // forceSignedOut was valid on its own, but one unknown choice drops the whole text, so it stays
  // false.
  EXPECT_FALSE(s.local.forceSignedOut);
  EXPECT_EQ(ServicesSettings::FromJson(R"({"ads": "none", "houseAdMode": "skipped"})").house.mode, HouseAdMode::skipped);
}

TEST_F(SocialTest, TheShippedSettingsShareATextOfTheLanguageTableAndAFileMayOverrideThem) {
  LanguageTable::Reset();
  ASSERT_TRUE(LanguageTable::Load());
  auto shipped = ServicesSettings::Load({});
  EXPECT_EQ(shipped.games, "local");
  EXPECT_EQ(shipped.social.leadboardIDs.size(), 5u);
  ASSERT_NE(shipped.social.preShareText, 0);
  std::vector<std::string> texts;
  for (Language language : {Language::English, Language::Chinese}) {
    // A decided language is kept, so each round starts from a reset before it sets its own.
    LanguageManager::ResetForTests();
    LanguageManager::SetOverride(language);
    SocialMgr social(shipped.social, nullptr, nullptr);
    std::string text = social.ShareText();
    texts.push_back(text);
    EXPECT_EQ(text.rfind(LanguageTable::GetText(shipped.social.preShareText) + " \n", 0), 0u) << text;
    EXPECT_GT(text.size(), 20u) << "a readable text, not an id";
    EXPECT_EQ(text.find("not found"), std::string::npos);
    // Whole in its language: no English words in the Chinese text, nothing but ASCII in the English one.
    bool latin = std::any_of(text.begin(), text.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
    // In UTF-8 the bytes of non-ASCII characters are 0x80 or more; the cast is needed because
    // plain char may be signed.
    bool wide = std::any_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    EXPECT_EQ(latin, language == Language::English) << text;
    EXPECT_EQ(wide, language == Language::Chinese) << text;
  }
  EXPECT_NE(texts[0], texts[1]) << "each language has its own";

  fs::create_directories(folder);
  struct Case {
    const char* file;
    int preShareText;
    bool logged;
  };
  // A file changes only the fields it names. If it holds an unknown choice or does not parse, none
  // of it counts, not even a good preShareText, and the shipped values stay.
  for (const Case& c : {Case{R"({"preShareText": 70500})", 70500, false},
                        Case{R"({"preShareText": 70500, "ads": "network"})", shipped.social.preShareText, true},
                        Case{"{broken", shipped.social.preShareText, true}}) {
    std::ofstream(folder / "services.json") << c.file;
    eng::LogCapture logs;
    auto s = ServicesSettings::Load(folder / "services.json");
    EXPECT_EQ(s.social.preShareText, c.preShareText) << c.file;
    EXPECT_EQ(s.social.defaultShareText, shipped.social.defaultShareText) << c.file;
    EXPECT_EQ(logs.HasError("Services settings unreadable"), c.logged) << c.file;
  }
}

}  // namespace
