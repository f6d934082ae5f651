/*
 * Reads the service settings in layers, code defaults, then the shipped resource, then a file, and
 * builds the chosen services from the result. Services owns the backends and passes raw pointers
 * to the managers, so the managers must let go before the backends are destroyed. The constructor
 * sets up adverts at once, while analytics and the social sign-in wait for Start.
 */
#include "shell/services.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "shell/data_dir.h"

namespace dungeon {
namespace {

// Throws on an unknown name; FromJson catches it and falls back to its base settings.
HouseAdMode HouseModeOf(const std::string& name) {
  if (name == "normal") return HouseAdMode::normal;
  if (name == "neverLoads") return HouseAdMode::neverLoads;
  if (name == "skipped") return HouseAdMode::skipped;
  throw std::runtime_error("unknown houseAdMode " + name);
}

void RequireChoice(const std::string& key, const std::string& value, const char* a, const char* b) {
  if (value != a && value != b) throw std::runtime_error("unknown " + key + " " + value);
}

}  // namespace

ServicesSettings ServicesSettings::FromJson(const std::string& text, const ServicesSettings& base) {
  // Work happens on a copy, so a text counts as a whole or not at all. With {"ads": "none",
  // "games": "cloud"} the second choice throws, and ads keeps the base's value too.
  ServicesSettings s = base;
  try {
    auto j = nlohmann::json::parse(text);
    s.ads = j.value("ads", s.ads);
    RequireChoice("ads", s.ads, "house", "none");
    s.adsAppId = j.value("adsAppId", s.adsAppId);
    s.adsUnitId = j.value("adsUnitId", s.adsUnitId);
    if (j.contains("houseAdMode")) s.house.mode = HouseModeOf(j.at("houseAdMode").get<std::string>());
    s.house.loadSeconds = j.value("houseAdLoadSeconds", s.house.loadSeconds);
    s.house.countdownSeconds = j.value("houseAdCountdownSeconds", s.house.countdownSeconds);
    s.analytics = j.value("analytics", s.analytics);
    RequireChoice("analytics", s.analytics, "log", "none");
    s.analyticsMaxBytes = j.value("analyticsMaxBytes", s.analyticsMaxBytes);
    s.games = j.value("games", s.games);
    RequireChoice("games", s.games, "local", "none");
    s.local.forceSignedOut = j.value("forceSignedOut", s.local.forceSignedOut);
    s.local.maxEntries = j.value("leaderboardEntries", s.local.maxEntries);
    s.social.preShareText = j.value("preShareText", s.social.preShareText);
    // The second part is a text, or the id of a localized text so that the whole reads in one language.
    if (auto it = j.find("defaultShareText"); it != j.end() && it->is_number_integer()) {
      // Text and id exclude each other: setting one clears the other, so a value from the base
      // layer cannot linger beside the new one. With the key absent, both stay as they were.
      s.social.defaultShareTextId = it->get<int>();
      s.social.defaultShareText.clear();
    } else if (it != j.end()) {
      s.social.defaultShareText = it->get<std::string>();
      s.social.defaultShareTextId = 0;
    }
    s.social.leadboardIDs = j.value("leadboardIDs", s.social.leadboardIDs);
  } catch (const std::exception& e) {
    eng::LogError(std::string("Services settings unreadable, defaults used: ") + e.what());
    return base;
  }
  return s;
}

ServicesSettings ServicesSettings::FromJson(const std::string& text) {
  static const ServicesSettings defaults;
  return FromJson(text, defaults);
}

ServicesSettings ServicesSettings::Load(const std::filesystem::path& file) {
  ServicesSettings shipped;
  if (auto text = eng::ReadTextResource(kShippedResource))
    shipped = FromJson(*text);
  else
    eng::LogError(std::string("Path not found:[") + kShippedResource + "]");
  // The error_code form of exists reports trouble by returning false instead of throwing, so a
  // path that cannot be examined is treated like a missing file.
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return shipped;
  auto text = eng::ReadWholeFile(file);
  // A file that exists but cannot be read becomes an empty text, which fails to parse; that logs
  // an error and gives the shipped settings.
  return FromJson(text ? *text : std::string(), shipped);
}

Services::Services(const ServicesSettings& settings, IAdvertPresenter* presenter) {
  const auto& dir = DataDir();
  // Adverts keep no files here, so with analytics and games both "none" an empty data folder
  // passes without an error line.
  bool keepsFiles = settings.analytics == "log" || settings.games == "local";
  if (dir.empty() && keepsFiles) eng::LogError("No data folder: the analytics log and the local leaderboards are off");

  if (settings.ads == "house") ads = std::make_unique<HouseAdsBackend>(settings.house, presenter);
  AdsManager::Shutdown();
  // With ads set to "none" the pointer is null, and the manager is told so explicitly.
  AdsManager::UseBackend(ads.get(), settings.adsAppId, settings.adsUnitId);

  if (settings.analytics == "log" && !dir.empty())
    analytics = std::make_unique<LocalEventsLog>(dir / "analytics", settings.analyticsMaxBytes);
  if (settings.games == "local" && !dir.empty()) {
    localGames = std::make_unique<LocalGamesService>(dir / "leaderboards", settings.local);
    share = std::make_unique<LocalShareTarget>(dir / "shares.txt");
  }
  // SocialMgr gets borrowed pointers, null when games are off. It is declared after localGames and
  // share, so it is destroyed before them; keep that member order.
  social = std::make_unique<SocialMgr>(settings.social, localGames.get(), share.get());
}

Services::~Services() {
  // The destructor's body runs before the members are destroyed, so both managers are shut down
  // while the backends they were given still exist.
  AdsManager::Shutdown();
  AnalyticsManager::Shutdown();
}

void Services::Start() {
  // The sink is null when analytics is "none" or there is no data folder.
  AnalyticsManager::Start(analytics.get());
  social->Start();
}

void RunServices::LogEnterRoom(int difficultyLevel, int depth, int heroId) {
  AnalyticsManager::LogEnterRoom(difficultyLevel, depth, heroId);
}

void RunServices::ReportScore(int difficultyLevel, int depth) {
  // Without a SocialMgr instance the score is dropped silently.
  if (auto* social = SocialMgr::Instance()) social->ReportScore(difficultyLevel, depth);
}

}  // namespace dungeon
