"""Heroes 1001 to 1006, their talent trees and the talent layout."""

from lib import icon, join, text
from cards import SKILL_IDS

NAME_BASE, DESC_BASE = 400000, 410000
TALENT_NAME_BASE, TALENT_DESC_BASE = 420000, 430000

COIN, HP, EXP, HP_RESTORE, STEP_RESTORE, ATTACK, CRIT, AVOID, SLOT, SKILL, DEFENCE_RESTORE, MAGIC, MAGIC_CRIT = range(1, 14)

SHARED = list(range(20001, 20024))


def band(start, end):
    return [i for i in SKILL_IDS if start <= i <= end]


class Hero:
    def __init__(self, hero_id, picture, en, zh, en_desc, zh_desc, stats, growth, default_skills, default_props,
                 innate, innate_talent, specials, talents):
        self.id = hero_id
        self.picture = picture
        self.en, self.zh, self.en_desc, self.zh_desc = en, zh, en_desc, zh_desc
        self.stats = stats
        self.growth = growth
        self.default_skills, self.default_props = default_skills, default_props
        self.innate = innate                    # skill id of the hero's own talent
        self.innate_talent = innate_talent      # (icon, English name, Chinese name)
        self.specials = [s for s in specials if s != innate]
        self.talents = talents                  # list of (tier, kind, values, icon, en, zh)

    def innate_id(self):
        return (self.id - 1000) * 100 + 1000

    def talent_ids(self):
        return [self.innate_id() + k + 1 for k in range(len(self.talents))]

    def pool(self):
        """The shared skills this hero may be offered besides its special skills."""
        return [s for s in SHARED if s not in HERO_1001_SPECIALS and s != self.innate]


HERO_1001_SPECIALS = [20009, 20012, 20018, 20019]

# Talent trees share one shape: three tiers of three talents.
def tree(hp, coin, steps, attack, crit_kind, crit, restore_kind, restore, top_kind, top):
    return [
        (1, HP, [hp], "heart-plus", "Hardy", "强健"),
        (1, COIN, [coin], "coins", "Thrifty", "节俭"),
        (1, STEP_RESTORE, [steps], "walking-boot", "Pathfinder", "寻路者"),
        (2, ATTACK, attack, "sword-clash", "Weapon training", "武器训练"),
        (2, crit_kind, [crit], "crossed-slashes" if crit_kind == CRIT else "magic-swirl",
         "Keen eye" if crit_kind == CRIT else "Spell mastery", "锐眼" if crit_kind == CRIT else "法术精通"),
        (2, restore_kind, [restore], "healing" if restore_kind == HP_RESTORE else "armor-vest",
         "Recovery" if restore_kind == HP_RESTORE else "Bracing", "恢复" if restore_kind == HP_RESTORE else "坚守"),
        (3, SLOT, [1], "card-pick", "Extra slot", "额外技能栏"),
        (3, AVOID, [60], "dodging", "Evasive", "闪避"),
        (3, top_kind, [top], "open-book" if top_kind == EXP else "heart-tower",
         "Head start" if top_kind == EXP else "Iron body", "先行一步" if top_kind == EXP else "钢铁之躯"),
    ]


# Talent descriptions are formats: the talent page fills {0} (and {1}) with the talent's numbers,
# turning per-mille chances into percent.
TALENT_TEXT = {
    COIN: ("Start each run with {0} more gold.", "每次冒险开始时多{0}金币。"),
    HP: ("Max HP +{0}.", "生命上限 +{0}。"),
    EXP: ("Start each run with {0} experience.", "每次冒险开始时拥有{0}点经验。"),
    HP_RESTORE: ("Heal {0} more HP at each new room.", "每进入一层多恢复{0}点生命。"),
    STEP_RESTORE: ("Gain {0} more steps at each new room.", "每进入一层多获得{0}步。"),
    ATTACK: ("Attack +{0} to +{1}.", "攻击提高{0}到{1}。"),
    CRIT: ("Critical chance +{0}%.", "暴击率 +{0}%。"),
    AVOID: ("Dodge chance +{0}%.", "闪避率 +{0}%。"),
    SLOT: ("+{0} skill slot.", "增加{0}个技能栏。"),
    DEFENCE_RESTORE: ("Gain {0} more defence at each new room.", "每进入一层多获得{0}点护甲。"),
    MAGIC_CRIT: ("Spell critical chance +{0}%.", "法术暴击率 +{0}%。"),
}

HEROES = [
    Hero(1001, "hooded-figure", "Wanderer", "流浪者",
         "A seasoned explorer who learns from every fight: each kill gives experience.",
         "久经历练的探险者，从每场战斗中学习：每次击杀都会获得经验。",
         dict(hp=50, damage=(2, 4), hp_restore=5, round=25, armor=3, armor_restore=2, bar=3, basis_round=60),
         dict(hp=6, damage=1, hp_restore=2, round=3, armor=1),
         [20002, 20003], [30006], 20400, ("open-book", "Battle lore", "战斗学识"),
         HERO_1001_SPECIALS,
         tree(8, 15, 3, [0, 1], CRIT, 80, HP_RESTORE, 2, HP, 10)),
    Hero(1002, "tinker", "Tinkerer", "工匠",
         "A clever crafter who starts every room with useful gear and makes more on the way.",
         "聪明的工匠，每层开始时都带着有用的道具，路上还能制作更多。",
         dict(hp=44, damage=(2, 3), hp_restore=4, round=26, armor=2, armor_restore=2, bar=4, basis_round=64),
         dict(hp=5, damage=1, hp_restore=2, round=3, armor=1),
         [20202, 20204], [30026], 20201, ("toolbox", "Well prepared", "有备而来"),
         band(20201, 20212),
         tree(6, 25, 3, [0, 1], CRIT, 60, DEFENCE_RESTORE, 1, EXP, 6)),
    Hero(1003, "cowled", "Beastcaller", "驯兽师",
         "Calls wild allies to fight and heal at their side.",
         "召唤野兽伙伴，与它们并肩战斗、互相治疗。",
         dict(hp=46, damage=(2, 3), hp_restore=5, round=24, armor=2, armor_restore=2, bar=3, basis_round=60),
         dict(hp=6, damage=1, hp_restore=2, round=3, armor=1),
         [20301, 20300], [], 20005, ("dodging", "Wild instinct", "野性本能"),
         band(20300, 20313),
         tree(8, 15, 3, [0, 1], CRIT, 60, HP_RESTORE, 2, HP, 12)),
    Hero(1004, "visored-helm", "Warden", "守卫者",
         "A stubborn guard in heavy armor who hits back twice as hard.",
         "身穿重甲的顽强守卫，反击时更加凶猛。",
         dict(hp=62, damage=(2, 4), hp_restore=6, round=22, armor=5, armor_restore=3, bar=3, basis_round=56),
         dict(hp=8, damage=1, hp_restore=2, round=2, armor=1),
         [20408, 20004], [30006], 20406, ("armor-vest", "Stoneskin", "石肤"),
         band(20400, 20412),
         tree(12, 15, 2, [1, 1], CRIT, 60, DEFENCE_RESTORE, 1, HP, 15)),
    Hero(1005, "robin-hood-hat", "Ranger", "游侠",
         "A sharp-eyed archer who strikes from afar and never runs out of knives.",
         "眼光锐利的射手，擅长远程攻击，飞刀永远用不完。",
         dict(hp=42, damage=(3, 4), hp_restore=4, round=26, armor=2, armor_restore=1, bar=3, basis_round=62),
         dict(hp=5, damage=1, hp_restore=2, round=3, armor=1),
         [20504, 20502], [30010], 20503, ("thrown-knife", "Knife rain", "飞刀雨"),
         band(20500, 20513),
         tree(6, 15, 4, [1, 1], CRIT, 100, HP_RESTORE, 2, EXP, 6)),
    Hero(1006, "wizard-face", "Archmage", "大法师",
         "A frail scholar whose spells bend fire, ice and time.",
         "体弱的学者，法术能操控火焰、寒冰和时间。",
         dict(hp=38, damage=(1, 3), hp_restore=4, round=24, armor=2, armor_restore=2, bar=4, basis_round=60),
         dict(hp=5, damage=1, hp_restore=2, round=3, armor=1),
         [20002, 20609, 20608], [30026], 20600, ("hourglass", "Time weaver", "时间编织者"),
         band(20600, 20611),
         tree(6, 15, 3, [0, 1], MAGIC_CRIT, 120, HP_RESTORE, 2, HP, 8)),
]

BY_ID = {h.id: h for h in HEROES}


def hero_rows():
    rows = []
    for h in HEROES:
        s, g = h.stats, h.growth
        rows.append({
            "Id": h.id, "_Name": text(NAME_BASE + h.id, h.en, h.zh), "_Desc": text(DESC_BASE + h.id, h.en_desc, h.zh_desc),
            "_Icon": icon("Hero", h.picture), "_Hp": s["hp"], "_Damage": join(s["damage"]), "_HpRestor": s["hp_restore"],
            "_Round": s["round"], "_Armor": s["armor"], "_ArmorRestore": s["armor_restore"], "_Bar": s["bar"],
            "_DefaultSk": join(h.default_skills), "_Defaultprops": join(h.default_props),
            "_HeroTalent": h.innate_id(), "_Talent": join(h.talent_ids()), "_TalkTalent": 0,
            "_HpUp": g["hp"], "_DamageUp": g["damage"], "_HpRestoreUp": g["hp_restore"], "_RoundRestoreUp": g["round"],
            "_ArmorRestoreUp": g["armor"], "_Resurrection": 0, "_Diamond": 0,
            "_Val2": join(h.pool()), "_Val1": join(h.specials), "_BasisRound": s["basis_round"], "_HeroInitState": 0,
        })
    return rows


def talent_rows():
    from cards import BY_ID as CARDS
    rows = []
    for h in HEROES:
        picture, en, zh = h.innate_talent
        skill = CARDS[h.innate]
        innate = h.innate_id()
        rows.append({
            "Id": innate, "_Number": 0, "_Type": SKILL,
            "_Name": text(TALENT_NAME_BASE + innate, en, zh),
            "_Desc": text(TALENT_DESC_BASE + innate, *skill.descriptions()),
            "_Icon": icon("Talent", picture), "_Val": str(h.innate), "_Price": 0,
        })
        for talent_id, (tier, kind, values, picture, en, zh) in zip(h.talent_ids(), h.talents):
            en_desc, zh_desc = TALENT_TEXT[kind]
            rows.append({
                "Id": talent_id, "_Number": tier, "_Type": kind,
                "_Name": text(TALENT_NAME_BASE + talent_id, en, zh),
                "_Desc": text(TALENT_DESC_BASE + talent_id, en_desc, zh_desc),
                "_Icon": icon("Talent", picture), "_Val": join(values), "_Price": tier,
            })
    return rows


def talent_layout():
    """The talent tree of every hero: node 0 is the hero's own talent, node k its k-th talent.

    Positions are in the talent panel's units, measured from the panel's centre with y pointing up."""
    heroes = []
    for h in HEROES:
        positions = [{"x": 0.0, "y": -240.0}]
        lines = []
        for k, talent in enumerate(h.talents, start=1):
            tier = talent[0]
            column = (k - 1) % 3
            positions.append({"x": float(-180 + 180 * column), "y": float(-240 + 160 * tier)})
            lines.append({"from": 0 if tier == 1 else k - 3, "to": k})
        heroes.append({"id": h.id, "posList": positions, "lineList": lines})
    return {"list": heroes}
