/*
 * Signs the player in, reports endless-mode scores and shares text through two services that it
 * uses but never deletes. Start publishes the instance and enables sharing before it signs in. A
 * score passes from ReportScore through BoardFor to the games service, and the stored best changes
 * only after the answer has gone through MainQueue.
 */
#include "shell/social_mgr.h"

#include <algorithm>
#include <utility>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "shell/main_queue.h"

namespace dungeon {

SocialMgr::SocialMgr(SocialSettings s, IGamesService* g, IShareTarget* sh) : settings(std::move(s)), games(g), share(sh) {
  auto& ids = settings.leadboardIDs;
  bool anyEmpty = std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); });
  if (ids.size() != kBoardCount || anyEmpty) {
    eng::LogError("SocialMgr needs " + std::to_string(kBoardCount) + " leaderboard ids, got " +
                  std::to_string(ids.size()) + (anyEmpty ? " with an empty one" : "") + ": no scores are reported");
    // With the list empty, BoardFor returns an empty id for every level, so ReportScore stops
    // before the service.
    ids.clear();
  }
}

SocialMgr::~SocialMgr() {
  if (instance == this) instance = nullptr;
}

void SocialMgr::Start() {
  instance = this;
  shareSheet = share;
  Authenticate();
}

void SocialMgr::Authenticate() {
  if (!games) return;
  if (!activated) {
    activated = true;
    games->Activate();
  }
  games->Authenticate([](bool) {});
}

void SocialMgr::OpenLeadBoard() {
  if (IsSignedIn())
    games->ShowLeaderboardUI();
  else
    Authenticate();
}

std::string SocialMgr::ShareText() const {
  std::string second =
      settings.defaultShareTextId != 0 ? LanguageTable::GetText(settings.defaultShareTextId) : settings.defaultShareText;
  return LanguageTable::GetText(settings.preShareText) + " \n" + second;
}

void SocialMgr::Share() {
  if (shareSheet) shareSheet->Share(ShareText());
}

std::string SocialMgr::BoardFor(int difficultyLevel) const {
  // The sign is tested first because -1 % 5 is -1 in C++, which the cast would turn into a huge
  // index. Level 7 gives board 2.
  if (difficultyLevel < 0 || settings.leadboardIDs.empty()) return {};
  return settings.leadboardIDs[static_cast<std::size_t>(difficultyLevel % kBoardCount)];
}

void SocialMgr::ReportScore(int level, int depth) {
  if (PlayerProfile::GetInstance().GetDifficultyMaxScore(level) >= depth) return;
  std::string board = BoardFor(level);
  if (board.empty()) {
    if (level < 0) eng::LogError("SocialMgr has no leaderboard for difficulty level " + std::to_string(level));
    return;
  }
  if (!games) return;
  // The callback captures only values, so it does not depend on this manager still existing. A
  // refused score leaves the best unchanged, and the same depth can be reported again.
  games->ReportScore(board, depth, [level, depth](bool ok) {
    MainQueue::Post([ok, level, depth] {
      if (ok) PlayerProfile::GetInstance().SetDifficultyMaxScore(level, depth);
    });
  });
}

}  // namespace dungeon
