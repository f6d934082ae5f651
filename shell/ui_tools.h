#pragma once
// Small shared presentation steps (floating tips, common effects, shakes, flying icons,
// first-meeting pages), the per-mille roll, id tests and the game's named ids and sounds.
// The effects and pages are reached through App's effectPool, ui and runHost (null-safe).
#include <string>

#include "shell/platform.h"
#include "shell/ui_services.h"

namespace dungeon {

enum class ShakeLevel { min = 0, mid = 1, max = 2 };

class UiTools {
 public:
  // Per-mille chance on the game's generator: 0 never, 1000 always.
  static bool RollPerMille(int chance);

  // A floating tip rising from the middle of the screen, or from startY canvas units above it;
  // tips shown while others are up stack downwards, 150 units apart.
  static void ShowFlyTips(const std::string& text, float startY = 0);
  static int FlyTipsCount() { return flyTipsCount; }
  static void PlayFindEffect(Vec3 position);
  static IEffect* PlayDustEffect(Vec3 position, bool withSound);
  static void ShakeScene(ShakeLevel level);

  // Flies the row's icon from one world position to another, holding the run meanwhile; where it
  // lands the dust rises with its sound, then done runs. Without an effect pool or an image, done runs
  // at once (and no dust rises).
  static void FlyMonstorIcon(int monsterId, Vec3 from, Vec3 to, SimpleCallback done);
  static void FlySkillIcon(int cardId, Vec3 from, Vec3 to, SimpleCallback done);
  static void FlyIcon(bool isMonster, int id, Vec3 from, Vec3 to, SimpleCallback done);

  // The info page of a monster or card the first time the player meets it ("g_m_" + id or
  // "g_s_" + id); nothing for a new player, who then meets it again after the tutorial.
  // showPage opens the monster-info or skill-info page for it.
  enum class MeetKind { monster, card };
  static void ShowFirstMeetInfo(MeetKind kind, int configId, const SimpleCallback& showPage);

  static IMsgBox* GetMsgBox();

  static bool IsMonstorId(int id) { return id >= 1000 && id <= 9999; }
  // Cards that lie on cells (not the hero's skills 20001..20611).
  static bool IsSkillId(int id) { return id >= 30001 && id <= 39999; }
  // No card: pass 0.
  static bool IsShopCard(int cardConfigId) { return cardConfigId == kShopCard; }
  static bool IsRoamingCard(int id);
  // The cards on which the key (30013) may be used.
  static bool IsKeyTarget(int id);
  // A store review request: there is no store on the desktop, so nothing happens.
  static void OpenStoreReview() {}

  // Named ids.
  static constexpr int kPerMille = 1000;
  static constexpr int kDefaultHero = 1001;
  static constexpr int kDoorMonster = 1056;  // enters a room through its door
  static constexpr int kBuff1001 = 1001, kBuff1005 = 1005, kBuff1007 = 1007, kBuff1008 = 1008,
                       kBuff1019 = 1019, kBuff1020 = 1020;
  static constexpr int kAbility10016 = 10016, kAbility10017 = 10017, kAbility10029 = 10029,
                       kAbility10030 = 10030, kAbility10033 = 10033;
  static constexpr int kSkill20006 = 20006, kSkill20307 = 20307, kSkill20500 = 20500, kSkill20501 = 20501,
                       kSkill20513 = 20513;
  static constexpr int kCard30010 = 30010, kCard30011 = 30011, kKeyCard = 30013, kLockedCard30022 = 30022,
                       kExitCard = 30023, kDoorCard30024 = 30024, kShopCard = 30025, kCard30028 = 30028,
                       kCard30030 = 30030, kCard30039 = 30039, kDoorCard30053 = 30053, kDoorCard30054 = 30054,
                       kCard30055 = 30055, kRescuedHeroCard = 30059, kCard30075 = 30075, kCard30076 = 30076,
                       kCard30079 = 30079, kRevivePointCard = 30080;

  // Sound effects.
  static constexpr const char* UI_GoldPick = "music/UI_GoldPick.mp3";
  static constexpr const char* UI_GoldRose = "music/UI_GoldRose.mp3";
  static constexpr const char* UI_Shop = "music/UI_Shop.mp3";
  static constexpr const char* UI_Props = "music/UI_Props.mp3";
  static constexpr const char* UI_PropsDestroy = "music/UI_PropsDestroy.mp3";
  static constexpr const char* UI_Tab = "music/UI_Tab.mp3";
  static constexpr const char* UI_MonsterAppeared = "music/UI_MonsterAppeared.mp3";
  static constexpr const char* UI_MonsterAttack = "music/UI_MonsterAttack.mp3";
  static constexpr const char* UI_TurnBack = "music/UI_TurnBack.mp3";
  static constexpr const char* UI_slot = "music/UI_slot.mp3";
  static constexpr const char* UI_Floor = "music/UI_Floor.mp3";
  static constexpr const char* UI_lockFailure = "music/UI_lockFailure.mp3";
  static constexpr const char* UI_UsingFailure = "music/UI_UsingFailure.mp3";
  static constexpr const char* UI_UpLv = "music/UI_UpLv.mp3";
  static constexpr const char* UI_Stairs = "music/UI_Stairs.mp3";
  static constexpr const char* UI_HeroDead = "music/UI_HeroDead.mp3";
  static constexpr const char* UI_AttackMonster = "music/UI_AttackMonster.mp3";
  static constexpr const char* UI_MonsterDeath = "music/UI_MonsterDeath.mp3";
  static constexpr const char* UI_DragSkill = "music/UI_DragSkill.mp3";
  static constexpr const char* UI_Button = "music/UI_Button.mp3";
  static constexpr const char* UI_TheLock = "music/UI_TheLock.mp3";
  static constexpr const char* UI_Skill_book = "music/UI_Skill_book.mp3";
  static constexpr const char* UI_HpRecovery = "music/UI_HpRecovery.mp3";
  // Background music.
  static constexpr const char* kMenuMusic = "music/bgm1.ogg";
  static constexpr const char* kRunMusic = "music/bgm2.ogg";

  static void ResetForTests() { flyTipsCount = 0; }

 private:
  static inline int flyTipsCount = 0;
};

}  // namespace dungeon
