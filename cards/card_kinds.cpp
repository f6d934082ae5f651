/*
 * Decides which class is built for a card's config id. One static table pairs ids with maker
 * functions; it is filled on first use and only read after that. Making a card looks the id up
 * there first and falls back on the base class of the requested family when the id has no entry. A
 * new kind therefore takes effect only once a Serve line names its ids. The list of ids is read
 * from the same table, so it cannot disagree with what the maker function builds.
 */
#include "cards/card_kinds.h"

#include <map>
#include <memory>

#include "cards/families.h"
#include "cards/monsters/attack_kinds.h"
#include "cards/monsters/attribute_kinds.h"
#include "cards/monsters/aura_kinds.h"
#include "cards/monsters/gold_thief.h"
#include "cards/monsters/turn_end_kinds.h"
#include "cards/props/aimed_props.h"
#include "cards/props/cell_props.h"
#include "cards/props/lock_props.h"
#include "cards/props/passive_props.h"
#include "cards/props/potion_props.h"
#include "cards/props/resource_props.h"
#include "cards/props/spawn_props.h"
#include "cards/props/thrown_props.h"
#include "cards/skills/area_skills.h"
#include "cards/skills/monster_cage.h"
#include "cards/skills/monster_skills.h"
#include "cards/skills/passive_skills.h"
#include "cards/skills/strike_skills.h"
#include "cards/skills/support_skills.h"

namespace dungeon {
namespace {

using KindTable = std::map<int, CardFactory::Maker>;

// Kind must be constructible from an int and its unique_ptr convertible to what a Maker returns.
// The lambda captures nothing and gets the id when it is called, so the entries for 10039 and
// 10043 both build a PropEater, each handed its own id.
template <class Kind>
void Serve(KindTable& table, std::initializer_list<int> ids) {
  // Assignment through operator[] overwrites silently: an id served twice keeps the kind of the
  // later call, with no error. Check that an id is not already listed before adding it.
  for (int id : ids) table[id] = [](int configId) { return std::make_unique<Kind>(configId); };
}

// The kinds built so far, one line each with the ids it serves (ids sharing a kind read their own rows).
// An id not listed here is made as its family base.
const KindTable& BuiltKinds() {
  // The lambda runs once, on the first call, and the language guards that initialisation against
  // concurrent callers. Building on demand also keeps the table independent of the order in which
  // statics of other source files are initialised.
  static const KindTable table = [] {
    KindTable t;
    // Moving an id to another line changes the class that runs it, while the id handed to the
    // constructor stays the same.
    Serve<AttributeAbility>(t, {10002, 10005, 10010, 10022, 10023, 10046, 11002, 11005});
    Serve<BuffRefuser>(t, {10021});
    Serve<FirstBiteBuff>(t, {10003});
    Serve<Regeneration>(t, {10008});
    Serve<BossGrowth>(t, {10026});
    Serve<BuffShedder>(t, {10031});
    Serve<SpellReaction>(t, {10032});
    Serve<RoomStartBuff>(t, {10037});
    Serve<GrowingShield>(t, {11004});
    Serve<EntryHeroBuff>(t, {11008});
    Serve<EntryRallyBuff>(t, {11009});
    Serve<EntrySelfBuff>(t, {11010, 11011, 11012});
    Serve<LastStandShield>(t, {12004});
    Serve<Jumper>(t, {10004});
    Serve<Relentless>(t, {10006});
    Serve<Vanisher>(t, {10007});
    Serve<Splitter>(t, {10009});
    Serve<GoldThief>(t, {10011});
    Serve<SkillThief>(t, {10012});
    Serve<StepThief>(t, {10013});
    Serve<HpDrain>(t, {10014});
    Serve<Wanderer>(t, {10016});
    Serve<Revealer>(t, {10025});
    Serve<Quake>(t, {10028});
    Serve<AttackSummoner>(t, {10036});
    Serve<PropEater>(t, {10039, 10043});
    Serve<AttackBuff>(t, {10040});
    // The two ids do not behave alike: HiddenLeech tests for 12000 in its own code and then takes
    // steps from the player, while 10042 takes the hero's hit points.
    Serve<HiddenLeech>(t, {10042, 12000});
    Serve<SeriesAttacker>(t, {10044});
    Serve<Coverer>(t, {10019});
    Serve<Collector>(t, {10041});
    Serve<CountdownHeal>(t, {11001});
    Serve<Bomb>(t, {11003});
    Serve<Turret>(t, {11007});
    Serve<Shooter>(t, {12001});
    Serve<PropSnatcher>(t, {12003});
    Serve<DeathAbility>(t, {10001, 10015, 10018, 10024, 10027, 10034, 10038, 12005, 12006, 12007, 12008, 12009});
    Serve<LandingTrap>(t, {11006});
    Serve<RoomSeeder>(t, {12002});
    Serve<Guard>(t, {10017});
    Serve<RoomFog>(t, {10029});
    Serve<NearFog>(t, {10030});
    Serve<GoldPile>(t, {30001, 30002, 30003, 30004, 30058});
    Serve<HealPotion>(t, {30006});
    Serve<Antidote>(t, {30007});
    Serve<ChargedExpProp>(t, {30008});
    Serve<LockFinder>(t, {30009});
    Serve<KeyProp>(t, {30013});
    // The two lure kinds split a run of neighbouring ids: 30016 and 30019 go to LureHealer on the
    // next line, the others stay here. Ids must be listed one by one, not treated as ranges.
    Serve<LureHealerWithRemains>(t, {30014, 30015, 30017, 30018});
    Serve<LureHealer>(t, {30016, 30019});
    Serve<SkillChest>(t, {30022});
    Serve<RoomExit>(t, {30023});
    Serve<LockedChest>(t, {30024, 30053, 30054});
    Serve<StepPotion>(t, {30026});
    Serve<ThrownBuffBottle>(t, {30031});
    Serve<ExpBook>(t, {30034});
    // The order of the lines has no effect as long as the ids differ, because the map sorts by
    // key: 30068 stands before 30040 here and still comes after it in CardKindIds.
    Serve<DroppedGoldPile>(t, {30068});
    Serve<MaxHpPotion>(t, {30040});
    Serve<DebuffCleanser>(t, {30044});
    Serve<HeroBuffProp>(t, {30048});
    Serve<HeroBuffPropFlash>(t, {30049, 30077});
    Serve<RandomCardProp>(t, {30052});
    Serve<OpeningProp>(t, {30056});
    Serve<MarkedMonsterStriker>(t, {30061});
    Serve<ChanceCardSpawner>(t, {30078});
    Serve<HiddenHeroTrap>(t, {30079});
    Serve<BlockingProp>(t, {30055});
    Serve<LimitedCardSpawner>(t, {30071});
    Serve<ReviveProp>(t, {30080});
    Serve<MonsterScatterer>(t, {30063});
    Serve<CooldownSweeper>(t, {30050});
    Serve<ChargedExpOpener>(t, {30035});
    Serve<ChargedExpGifter>(t, {30036});
    Serve<ChargedExpHealer>(t, {30037});
    Serve<AttackBonusProp>(t, {30038});
    Serve<DefenceProp>(t, {30041, 30027});
    Serve<CdAdditionProp>(t, {30064});
    Serve<ContentChest>(t, {30059});
    Serve<FixedProp>(t, {30060});
    Serve<MagicAttackProp>(t, {30005});
    Serve<AttackRangeProp>(t, {30020, 30021, 30032});
    Serve<ShieldProp>(t, {30011});
    Serve<ShopProp>(t, {30025});
    Serve<ThrownStrike>(t, {30010});
    Serve<CrossOpener>(t, {30012});
    Serve<LineOpener>(t, {30028});
    Serve<MonsterCurser>(t, {30029});
    Serve<SpikeTrap>(t, {30030});
    Serve<RevealCharm>(t, {30033});
    Serve<DistanceShot>(t, {30057});
    Serve<BoostedDistanceShot>(t, {30075});
    Serve<RevealBomb>(t, {30051});
    Serve<ThrownBuffProp>(t, {30043});
    Serve<ShieldBreaker>(t, {30045});
    Serve<ThrownHex>(t, {30046});
    Serve<ThrownDrain>(t, {30047});
    Serve<ShieldCrusher>(t, {30066});
    Serve<CardThief>(t, {30062});
    Serve<HatchingProp>(t, {30042});
    Serve<BuffTrap>(t, {30072, 30073});
    Serve<BlastTrap>(t, {30074});
    Serve<MagicStrike>(t, {20002});
    Serve<HeavyMagicStrike>(t, {20009});
    Serve<PiercingStrike>(t, {20017});
    Serve<CurseStrike>(t, {20010});
    Serve<CurseStrikeVariant>(t, {20011});
    Serve<SpreadingCurse>(t, {20020});
    Serve<TouchCurse>(t, {20411});
    Serve<WoundingStrike>(t, {20408});
    Serve<ArrowShot>(t, {20504, 20505, 20506, 20507, 20509, 20601, 20608});
    Serve<KnockbackBolt>(t, {20013});
    Serve<CharmSkill>(t, {20022});
    Serve<CageSkill>(t, {20023});
    Serve<MonsterCage>(t, {30069, 30070});
    Serve<BribeSkill>(t, {20021});
    Serve<TransformSkill>(t, {20313, 20602});
    Serve<SummonSkill>(t, {20301, 20302, 20303, 20304, 20308, 20309, 20310, 20311, 20312});
    Serve<AreaMagicBlast>(t, {20008});
    Serve<AreaCurseBlast>(t, {20410, 20610});
    Serve<MeteorShower>(t, {20604});
    Serve<ChainBolt>(t, {20300});
    Serve<ChainArrow>(t, {20502});
    Serve<EmptyCellOpener>(t, {20001});
    Serve<MonsterSeeker>(t, {20007});
    Serve<RevealScan>(t, {20016});
    Serve<HealSkill>(t, {20003, 20603});
    Serve<BarrierSkill>(t, {20004, 20609});
    Serve<EnchantedBlow>(t, {20015});
    Serve<CooldownBoost>(t, {20014});
    Serve<SelfBuffSkill>(t, {20512});
    Serve<HeroBuffSkill>(t, {20306, 20605, 20606, 20607});
    Serve<BloodPact>(t, {20409});
    Serve<RallySkill>(t, {20305});
    Serve<CardConjurer>(t, {20202, 20203, 20204, 20205, 20206, 20207, 20208, 20209, 20210, 20211, 20212});
    Serve<CardConjurerAlt>(t, {20508, 20510, 20511});
    Serve<AvoidBonusSkill>(t, {20005});
    Serve<DefenceBonusSkill>(t, {20406});
    Serve<CooldownRateSkill>(t, {20600});
    Serve<ChargedStrikeBonus>(t, {20018});
    Serve<LifeStealSkill>(t, {20006});
    Serve<VenomStrikeSkill>(t, {20404});
    Serve<KillVigor>(t, {20019});
    Serve<ExpBonusSkill>(t, {20400});
    Serve<CounterRage>(t, {20405});
    Serve<RetaliationSkill>(t, {20412});
    Serve<MagicMarkSkill>(t, {20611});
    Serve<AmbushGuard>(t, {20012});
    Serve<MaxHpCharm>(t, {20407});
    Serve<RegainAltar>(t, {20307});
    Serve<CardScatter>(t, {20403});
    Serve<CardRain>(t, {20503, 20513});
    Serve<PropSeeder>(t, {20401});
    Serve<CardDeal>(t, {20201});
    return t;
  }();
  return table;
}

}  // namespace

// The result is a newly constructed card owned by the caller; no Init is called on it here.
std::unique_ptr<Card> MakeCardOfKind(int configId, CardHolderKind family) {
  auto built = BuiltKinds().find(configId);
  // The table wins over the family argument: 10021 gives a BuffRefuser even when it is asked for
  // as eProps. The family matters only for an id without an entry.
  if (built != BuiltKinds().end()) return built->second(configId);
  switch (family) {
    // An id without an entry still gives a working card of its family. With eHero, for example, it
    // becomes a plain Skill, whose constructor sets the holder kind and the usability flags.
    case CardHolderKind::eMonstor: return std::make_unique<MonsterAbility>(configId);
    case CardHolderKind::eHero: return std::make_unique<Skill>(configId);
    case CardHolderKind::eProps: return std::make_unique<PropCard>(configId);
    // eNone has no base class to fall back on. With no default label, compilers that check enum
    // switches can warn when a new family is not handled here.
    case CardHolderKind::eNone: break;
  }
  // Reached for an unlisted id with eNone or with a value outside the enum, so callers must be
  // ready for a null card.
  return nullptr;
}

// Walking the map yields the keys in ascending order and each of them once. The vector is a copy
// that the caller may change without touching the table.
std::vector<int> CardKindIds() {
  std::vector<int> ids;
  ids.reserve(BuiltKinds().size());
  for (const auto& [id, maker] : BuiltKinds()) ids.push_back(id);
  return ids;
}

}  // namespace dungeon
