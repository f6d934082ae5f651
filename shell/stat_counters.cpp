#include "shell/stat_counters.h"

#include <algorithm>
#include <climits>

#include "data/player_profile.h"

namespace dungeon {
namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// roomDepth and chapter rows: the key first, then exactly the extra numbers in order.
bool MatchesKeyAndExtra(const AchievementRow& row, int key, const std::optional<std::vector<int>>& extra) {
  if (row.params.front() != key || !extra) return false;
  for (std::size_t i = 0; i < extra->size(); ++i)
    if (i + 1 >= row.params.size() || row.params[i + 1] != (*extra)[i]) return false;
  return true;
}

}  // namespace

StatCounters& StatCounters::GetInstance() {
  static StatCounters instance;
  return instance;
}

void StatCounters::Add(StatKind kind, int key, int amount, const std::optional<std::vector<int>>& extra) {
  auto& profile = PlayerProfile::GetInstance();
  // One flush for the whole report, however many rows it moves.
  PlayerProfile::Batch batch;
  for (const AchievementRow& row : AchievementTable::GetList()) {
    if (row.statKind != kind || row.params.empty()) continue;
    int add = amount;
    if (kind == StatKind::roomDepth || kind == StatKind::chapter) {
      if (!MatchesKeyAndExtra(row, key, extra)) continue;
    } else {
      if (!Contains(row.params, key)) continue;
      if (kind == StatKind::getHeroSkill) {
        if (profile.HasSpecialSkill(key, amount)) continue;
        profile.AddSpecialSkill(key, amount);
        add = 1;
      }
    }
    auto [count, stage] = profile.GetAchievementProgress(row.id);
    if (count >= row.val) continue;
    int total = static_cast<int>(std::min<long long>(static_cast<long long>(count) + add, INT_MAX));
    bool complete = total >= row.val;
    bool nextStage = !complete && stage >= 0 && static_cast<std::size_t>(stage) < row.nodes.size() &&
                     total >= row.nodes[stage];
    // Stage 0 on a plain step: the profile never lowers a stored stage, so only the count moves.
    profile.SetAchievementProgress(row.id, total, complete ? stage : nextStage ? stage + 1 : 0);
    if ((complete || nextStage) && onAchievement) onAchievement(row.id);
  }
}

}  // namespace dungeon
