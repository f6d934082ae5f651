#pragma once
// The player's progress between launches, kept in the stored preferences (eng::Prefs()).
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/prefs.h"

namespace dungeon {

enum class StoryType { endless = 0, chapter = 1 };

class PlayerProfile {
 public:
  // The one profile; the first call loads every profile key and saves them all.
  static PlayerProfile& GetInstance();
  // Forgets the profile; the next GetInstance loads it again from the store (tests).
  static void ResetForTests();
  // The application version compared with "lastAppversion"; set before the first GetInstance.
  static void SetAppVersion(std::string version);

  // Groups the writes of one player action into one flush: while a batch lives, every flush
  // the profile asks for waits, and the outermost batch flushes once when it ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // Switches, counters and coins.
  bool IsMusicOn() const { return musicOn_; }
  bool IsEffectOn() const { return effectOn_; }
  void SetMusicOn(bool on);
  void SetEffectOn(bool on);
  int GetPlayCount() const { return playCount_; }
  int GetCurVerPlayCount() const { return curVerPlayCount_; }
  void SetPlayCount(int count);
  void SetCurVerPlayCount(int count);
  int GetReviveCoin() const { return reviveCoin_; }
  void SetReviveCoin(int coins);
  int GetCoin() const { return coin_; }
  bool IsNewPlayer() const;
  void SetNewPlayer(bool isNew);
  // Writes every profile key and flushes.
  void Save();

  // Heroes.
  bool IsHeroUnlocked(int heroId) const;
  const std::vector<int>& GetUnlockedHeroes() const { return unlockedHeroes_; }
  void UnlockHero(int heroId);
  void LockHero(int heroId);
  int GetHeroLevel(int heroId) const;
  int GetHeroExp(int heroId) const;
  int GetHeroPlayedCount(int heroId) const;
  void SetHeroLevel(int heroId, int level);
  void SetHeroExp(int heroId, int exp);
  void AddHeroPlayedCount(int heroId);
  // The hero's chosen talents, read from "talent<heroId>" on the first request.
  const std::vector<int>& GetTalents(int heroId);
  void AddTalent(int heroId, int talentId);
  void ResetTalents(int heroId);
  int GetTalentPoints(int heroId) const;
  void SetTalentPoints(int heroId, int points);
  int GetSpecialSkillCount(int heroId) const;
  bool HasSpecialSkill(int heroId, int skillId) const;
  void AddSpecialSkill(int heroId, int skillId);

  // Progress.
  // Absent: the hero's default level (the greatest endless level whose "_LvUp" is 0) is
  // stored and answered.
  int GetDifficultyLevel(int heroId);
  void RaiseDifficultyLevel(int heroId, int level);
  int GetChapterLevel(int heroId);
  void RaiseChapterLevel(int heroId, int chapterIndex);
  int GetDifficultyMaxScore(int difficultyLevel) const;
  void SetDifficultyMaxScore(int difficultyLevel, int depth);
  // [count, stage]; [0, 0] when the achievement has none.
  std::array<int, 2> GetAchievementProgress(int achievementId) const;
  void SetAchievementProgress(int achievementId, int count, int stage);
  // Empties achievements and special skills in memory; the store follows at the next Save.
  void ResetAchievements();

  // True while the forced guide page is open (never stored).
  bool guideActive = false;

  // Saved runs: the flag and the keys the menus read. Chapter keys carry the prefix "c_".
  static std::string SavedRunPrefix(StoryType type);
  bool HasSavedRun(StoryType type) const;
  // Clears the flag and flushes (the other keys stay until the next save overwrites them).
  void ClearSavedRun(StoryType type);
  int GetSavedHeroId(StoryType type) const;
  int GetSavedDifficultyLevel(StoryType type) const;

  // Flushes the store now, or at the end of the open batch.
  static void Flush();
  // Told (with the kind of the store's failure; its reason is in the log) when progress cannot be
  // stored: once when flushes start to fail, and again only after one has succeeded in between.
  static void SetSaveProblemHandler(std::function<void(eng::SaveFailure kind)> handler);

 private:
  PlayerProfile();
  void Load();

  std::string lastAppVersion_;
  int curVerPlayCount_ = 0;
  int storeReviewTimes_ = 0;
  int maxScore_ = 0;
  int coin_ = 0;
  int reviveCoin_ = 30;
  bool effectOn_ = true;
  bool musicOn_ = true;
  int playCount_ = 0;
  int videoCount_ = 0;
  std::vector<int> unlockedHeroes_;
  std::map<int, int> difficultyMaxScore_;
  std::map<int, int> difficultyLevels_;
  std::map<int, int> chapterLevels_;
  std::map<int, int> talentPoints_;
  std::map<int, std::array<int, 2>> achievements_;
  std::map<int, std::vector<int>> heroSpecialSkills_;
  std::map<int, std::vector<int>> talents_;
};

}  // namespace dungeon
