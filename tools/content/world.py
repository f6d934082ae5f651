"""Rooms and runs: depth checkpoints, special rooms, difficulties, chapters and their events and rewards."""

from lib import icon, join, text
from monsters import TIERS, STEP_BOSS

MAX_DEPTH = 100

# ----------------------------------------------------------------------------- checkpoints

def _band(depth):
    """The depth band: 0 for depths 1-3, then 4-9, 10-19, 20-34, 35-59, 60 and deeper."""
    for band, start in enumerate((60, 35, 20, 10, 4)):
        if depth >= start:
            return 5 - band
    return 0


def _monster_pool(depth):
    band = _band(depth)
    if band == 0:
        return TIERS[0][:6]
    if band == 1:
        return TIERS[0] + TIERS[1][:8]
    if band == 2:
        return TIERS[1] + TIERS[2][:4]
    if band == 3:
        return TIERS[1][8:] + TIERS[2]
    if band == 4:
        return TIERS[2] + TIERS[3][:6]
    return TIERS[2][10:] + TIERS[3]


HEALING = [30006, 30014, 30015, 30016, 30017, 30018, 30019]
GOLD = [30001, 30002, 30003, 30004, 30058]
PROPS_BY_BAND = [
    [30001, 30001, 30002, 30006, 30006, 30018, 30026, 30008, 30010, 30058],
    [30001, 30002, 30002, 30006, 30014, 30017, 30026, 30008, 30010, 30012, 30020, 30027, 30031, 30033, 30007,
     30030, 30052, 30057],
    [30002, 30003, 30006, 30016, 30015, 30026, 30009, 30010, 30012, 30021, 30028, 30029, 30034, 30035, 30040,
     30043, 30046, 30047, 30050, 30051, 30052, 30057, 30062, 30066, 30072, 30073, 30079, 30030, 30044, 30005],
    [30003, 30006, 30019, 30026, 30036, 30037, 30038, 30040, 30041, 30045, 30048, 30049, 30050, 30051, 30061,
     30063, 30064, 30071, 30074, 30077, 30078, 30042, 30030, 30079, 30044, 30032, 30039],
    [30003, 30004, 30006, 30019, 30026, 30034, 30036, 30037, 30038, 30040, 30041, 30048, 30049, 30061, 30063,
     30071, 30074, 30077, 30078, 30042, 30030, 30079, 30044, 30032, 30039, 30080, 30011],
    [30004, 30006, 30019, 30026, 30037, 30040, 30041, 30048, 30049, 30061, 30071, 30074, 30077, 30078, 30042,
     30030, 30079, 30044, 30032, 30080, 30011, 30039, 30005],
]
# Props that should stay rare within one room.
PROPS_MAX = [(30040, 1), (30080, 1), (30039, 1), (30011, 1), (30063, 1), (30061, 1), (30004, 1), (30005, 1)]


def _monster_count(depth):
    if depth <= 2:
        return (3, 5)
    if depth <= 5:
        return (4, 6)
    if depth <= 10:
        return (4, 7)
    if depth <= 20:
        return (5, 8)
    if depth <= 40:
        return (6, 9)
    if depth <= 60:
        return (7, 10)
    if depth <= 80:
        return (8, 11)
    return (9, 12)


def _doors(depth):
    if depth <= 5:
        return [30024]
    if depth <= 20:
        return [30024, 30024, 30053]
    if depth <= 50:
        return [30024, 30053, 30053, 30054]
    return [30053, 30054]


def checkpoint_rows():
    rows = []
    for depth in range(1, MAX_DEPTH + 1):
        band = _band(depth)
        pool = _monster_pool(depth)
        strongest = pool[-3:]
        props = PROPS_BY_BAND[band]
        prop_ids = set(props)
        rows.append({
            "_Number": str(depth),
            "_Monster": join(pool),
            "_Digital": join(_monster_count(depth)),
            "_Props": join(props),
            "_PropsNum": join((3, 6) if depth < 10 else (4, 7)),
            "_Fixed": join([30022, 0, 2] if depth % 2 == 0 else [30022, 0, 1]),
            "_FixedStore": 30025 if depth % 4 == 3 else 0,
            "_Step": join((10, 26) if depth < 20 else (12, 30)),
            "_PropsMax": join([n for pair in PROPS_MAX if pair[0] in prop_ids for n in pair]),
            "_KeyNotCarry": join((1, 2) if depth < 10 else (0, 2)),
            "_PropsCarry": join((0, 2) if depth < 10 else (1, 3)),
            "_FixedDoor": join(_doors(depth)),
            "_stoneHeap": join((0, 2) if depth < 10 else (1, 3)),
            "_Abyss": 0 if depth < 6 else 300,
            "_MonsterMax": join([n for m in strongest for n in (m, 1)]) if band > 0 else "",
        })
    return rows


# ----------------------------------------------------------------------------- difficulties

NAME_BASE, DESC_BASE = 460000, 460100

DIFFICULTIES = [
    # name, description, monster hp/atk/count per mille, hero hp, unlock depth, gold, exp bonus, monster armor, abilities
    ("Casual", "休闲", "Weaker monsters and a sturdier hero. For a relaxed descent.", "怪物更弱，英雄更强壮。轻松地向下探索。",
     -200, -200, -100, 10, 0, 25, 0, 0, ""),
    ("Normal", "普通", "The dungeon as it is meant to be.", "地下城本来的样子。",
     0, 0, 0, 0, 0, 20, 200, 0, ""),
    ("Hard", "困难", "Tougher and more numerous monsters.", "怪物更强，数量更多。",
     200, 100, 100, 0, 12, 20, 500, 0, ""),
    ("Expert", "专家", "Monsters that hit hard and come in numbers.", "怪物攻击凶猛，成群结队。",
     400, 250, 150, 0, 18, 25, 800, 0, ""),
    ("Nightmare", "噩梦", "Fierce monsters, quick to dodge. Only the best return.", "怪物凶猛，灵巧善闪。只有最强者才能归来。",
     700, 450, 250, 0, 25, 30, 1200, 0, "10002"),
]
CHAPTER_DIFFICULTIES = [
    ("Chapter I", "第一章", "The upper halls.", "上层大厅。", 0, 0, 0, 0, 999, 30, 300, 0, ""),
    ("Chapter II", "第二章", "The flooded deep.", "被淹没的深处。", 200, 150, 100, 0, 999, 30, 600, 0, ""),
    ("Chapter III", "第三章", "The dragon's throne.", "巨龙的王座。", 400, 250, 150, 0, 999, 30, 900, 0, ""),
]


def difficulty_rows():
    rows = []
    for index, (en, zh, en_desc, zh_desc, hp, atk, num, hero_hp, unlock, gold, exp, armor, skills) in \
            enumerate(DIFFICULTIES + CHAPTER_DIFFICULTIES):
        rows.append({
            "_Name": text(NAME_BASE + index, en, zh), "_Desc": text(DESC_BASE + index, en_desc, zh_desc),
            "_MonsterHP": hp, "_MonsterATK": atk, "_MonsterNum": num, "_HeroHP": hero_hp, "_HeroATK": "0",
            "_HeroRound": 0, "_HeroHpRestor": 0, "_HeroRoundRestor": 0, "_LvUp": unlock, "_InitGold": gold,
            "_Exp": exp, "_MonsterArmor": armor, "_MonsterSkill": skills,
        })
    return rows


# ----------------------------------------------------------------------------- special rooms

SPECIAL_NAME, SPECIAL_TIP, SPECIAL_DESC = 470000, 470300, 470600
NONE, UNLOCK_HERO, SPECIAL_OBJECT, CUSTOM_MONSTER = 0, 1, 2, 3
LEAVE_ANY, KILL_ALL, FIND_ALL, FIND_PROP = 0, 1, 2, 3
CHAPTER_ONLY = "1000"   # ordinal the endless runs never reach: rows for chapter battles only
ENDLESS = "1|999"

# id: number range, kind, clear old monsters, replace monsters, replace props, extra monsters, extra props,
#     monster count, leave rule, title, subtitle (the exit's refusal tip when the room has a leave rule), description
SPECIALS = [
    (1, ENDLESS, SPECIAL_OBJECT, 0, [], [], [], [30002, 2, 30003, 2, 30040, 1], 0, LEAVE_ANY,
     ("Treasure vault", "宝库"), ("Riches for the taking", "唾手可得的财富"), ("Gold and an elixir lie somewhere in this room.", "这个房间里藏着金币和一瓶灵药。")),
    (2, "2|999", SPECIAL_OBJECT, 0, [], [], [1021, 1], [], 6, KILL_ALL,
     ("Monster den", "怪物巢穴"), ("Defeat every monster before you leave.", "离开前必须打倒所有怪物。"),
     ("A brood mother nests here. Clear the den to move on.", "蜘蛛母后在这里筑巢。清理巢穴才能继续前进。")),
    (3, ENDLESS, SPECIAL_OBJECT, 0, [], [], [], [30033, 1], 0, FIND_ALL,
     ("Hall of shadows", "暗影大厅"), ("Some monsters still hide in the shadows.", "还有怪物藏在阴影里。"),
     ("Find every hidden monster before you leave.", "离开前找出所有隐藏的怪物。")),
    (4, "2|999", SPECIAL_OBJECT, 0, [], [], [], [30040, 1, 30002, 1], 0, FIND_PROP,
     ("Relic hunt", "寻找遗物"), ("The elixir of vigor is still hidden here.", "活力灵药还藏在这里。"),
     ("An elixir of vigor is hidden in this room. Find it before you leave.", "这个房间里藏着一瓶活力灵药。离开前找到它。")),
    (5, "3|999", SPECIAL_OBJECT, 1, [], [], [], [30025, 1, 30006, 2, 30002, 2], 0, LEAVE_ANY,
     ("Merchant's rest", "商人驿站"), ("A safe place to trade", "安全的交易之地"), ("A quiet room where a merchant waits. No monsters here.", "一个安静的房间，商人在这里等候。这里没有怪物。")),
    (6, ENDLESS, SPECIAL_OBJECT, 0, [1060, 1001, 1003, 1002], [], [], [], 10, LEAVE_ANY,
     ("Swarm", "虫群"), ("Watch every step", "步步小心"), ("Many small monsters crowd this room.", "许多小怪物挤满了这个房间。")),
    (7, "3|999", SPECIAL_OBJECT, 0, [], [], [1027, 1], [30020, 1, 30027, 1, 30038, 1], 0, LEAVE_ANY,
     ("Armory", "军械库"), ("Guarded steel", "有人看守的兵器"), ("Weapons lie about, watched by a dark knight.", "武器散落一地，由黑暗骑士看守。")),
    (8, "4|999", CUSTOM_MONSTER, 0, [], [], [], [], 2, LEAVE_ANY,
     ("Quiet room", "寂静之室"), ("A moment of calm", "片刻的宁静"), ("Only two monsters live here. Catch your breath.", "这里只有两个怪物。喘口气吧。")),
    # chapter battles
    (101, CHAPTER_ONLY, SPECIAL_OBJECT, 0, [1011, 1012, 1014], [], [1016, 1], [30003, 1], 0, LEAVE_ANY,
     ("The guard post", "岗哨"), ("Elite battle", "精英战斗"), ("Orcs and a stone golem hold this post.", "兽人和石头魔像守着这个岗哨。")),
    (102, CHAPTER_ONLY, SPECIAL_OBJECT, 0, [1029, 1031, 1040], [], [1036, 1], [30003, 1], 0, LEAVE_ANY,
     ("The drowned crypt", "溺亡墓穴"), ("Elite battle", "精英战斗"), ("The dead of the deep rise here.", "深处的亡者在这里苏醒。")),
    (103, CHAPTER_ONLY, SPECIAL_OBJECT, 0, [1046, 1048, 1050], [], [1049, 1], [30003, 1], 0, LEAVE_ANY,
     ("The black gate", "黑色大门"), ("Elite battle", "精英战斗"), ("The dragon's guard waits at the gate.", "巨龙的守卫在大门前等候。")),
    (201, CHAPTER_ONLY, SPECIAL_OBJECT, 1, [], [], [1026, 1, 1004, 2, 1011, 1], [30006, 1], 0, KILL_ALL,
     ("The ogre's hall", "食人魔大厅"), ("The ogre still stands.", "食人魔还站着。"),
     ("The ogre and its goblins bar the way out of the upper halls.", "食人魔和它的哥布林挡住了离开上层大厅的路。")),
    (202, CHAPTER_ONLY, SPECIAL_OBJECT, 1, [], [], [1042, 1, 1029, 1, 1038, 2], [30006, 1], 0, KILL_ALL,
     ("The drake's hoard", "幼龙宝库"), ("The drake's guards still stand.", "幼龙的守卫还站着。"),
     ("A hoarder drake sleeps on its gold, guarded by the undead.", "囤宝幼龙睡在金币上，由亡灵守护。")),
    (203, CHAPTER_ONLY, SPECIAL_OBJECT, 1, [], [], [1055, 1, 1047, 1, 1049, 1], [30006, 2], 0, KILL_ALL,
     ("The dragon's throne", "巨龙王座"), ("The shadow dragon still lives.", "暗影巨龙还活着。"),
     ("The shadow dragon rules the deepest hall. End its reign.", "暗影巨龙统治着最深的大厅。终结它的统治。")),
]


def special_rows():
    rows = []
    for (sid, number, kind, clear, rep_m, rep_p, ext_m, ext_p, count, leave, title, tip, desc) in SPECIALS:
        rows.append({
            "Id": sid, "_Number": number,
            "_Name1": text(SPECIAL_NAME + sid, *title),
            "_Name2": text(SPECIAL_TIP + sid, *tip),
            "_Desc": text(SPECIAL_DESC + sid, *desc),
            "_Type": kind, "_ClearOld": clear, "_ReplaceMonster": join(rep_m), "_ReplaceProps": join(rep_p),
            "_ExpendMonster": join(ext_m), "_ExpendProps": join(ext_p), "_ReplaceNumber": count, "_Leave": leave,
        })
    return rows


# ----------------------------------------------------------------------------- rewards

REWARD_NAME, REWARD_DESC = 480000, 480500
GOLD_R, EXP_R, HP_TOP, HP_RESTORE_R, HP_R, STEP_R, STEP_RESTORE_R, ATTACK_R, HP_PERCENT, DEFENCE_RESTORE_R, CRIT_R, AVOID_R, \
    HERO_SKILL, COURAGE, REPUTATION, BATTLE, SHOP, BOX = range(1, 19)

# id: species, price, kind, amount, icon, English name, Chinese name
REWARDS = [
    (1, 1, 0, GOLD_R, 15, "coins", "Purse of gold", "一袋金币"),
    (2, 1, 0, GOLD_R, 30, "coins-pile", "Chest of gold", "一箱金币"),
    (3, 1, 0, EXP_R, 8, "open-book", "Old map", "旧地图"),
    (4, 1, 0, EXP_R, 15, "book-cover", "Veteran's notes", "老兵笔记"),
    (5, 1, 0, STEP_R, 15, "walking-boot", "Shortcut", "近路"),
    (10, 2, 20, HP_TOP, 6, "heart-plus", "Hearty meal", "丰盛大餐"),
    (11, 2, 25, ATTACK_R, 1, "sword-clash", "Whetstone", "磨刀石"),
    (12, 2, 20, HP_RESTORE_R, 2, "healing", "Herbal pouch", "草药袋"),
    (13, 2, 20, STEP_RESTORE_R, 3, "boots", "Light boots", "轻便靴"),
    (14, 2, 20, DEFENCE_RESTORE_R, 1, "round-shield", "Shield strap", "盾牌绑带"),
    (15, 2, 25, CRIT_R, 50, "crossed-slashes", "Keen edge", "锋利刀刃"),
    (16, 2, 25, AVOID_R, 50, "dodging", "Cloak of shadows", "暗影斗篷"),
    (17, 2, 15, HP_PERCENT, 500, "health-potion", "Healing draught", "治疗药剂"),
    (20, 3, 10, HP_TOP, 10, "heart-tower", "Dragon heart", "龙之心"),
    (21, 3, 0, HP_R, 20, "shiny-apple", "Golden apple", "金苹果"),
    # skills a hero may learn on the way
    (30, 3, 30, HERO_SKILL, 20003, "healing", "Scroll: Second wind", "卷轴：重振"),
    (31, 3, 30, HERO_SKILL, 20008, "fire-ring", "Scroll: Firestorm", "卷轴：火焰风暴"),
    (32, 3, 30, HERO_SKILL, 20004, "magic-shield", "Scroll: Ward", "卷轴：守护结界"),
    (33, 3, 30, HERO_SKILL, 20017, "spear-feather", "Scroll: Piercing thrust", "卷轴：穿刺"),
    (34, 3, 40, HERO_SKILL, 20210, "checked-shield", "Plan: Tower shield", "图纸：塔盾"),
    (35, 3, 40, HERO_SKILL, 20302, "bear-head", "Totem of the bear", "熊之图腾"),
    (36, 3, 40, HERO_SKILL, 20412, "spiked-armor", "Manual: Retaliate", "手册：报复"),
    (37, 3, 40, HERO_SKILL, 20505, "frozen-arrow", "Frost arrows", "冰霜箭"),
    (38, 3, 40, HERO_SKILL, 20604, "burning-meteor", "Tome of meteors", "流星之书"),
    # camp fires
    (40, 0, 0, HP_PERCENT, 400, "campfire", "Rest by the fire", "在火边休息"),
    (41, 0, 0, ATTACK_R, 1, "anvil", "Sharpen your weapon", "磨利武器"),
    (42, 0, 0, HP_TOP, 8, "heart-plus", "Warm stew", "热炖菜"),
    (43, 0, 0, HP_TOP, 5, "meat", "Roasted boar", "烤野猪"),
    # dialogue outcomes
    (50, 0, 0, HP_R, -8, "bleeding-heart", "Wounded", "受伤"),
    (51, 0, 0, GOLD_R, -10, "two-coins", "Lost gold", "丢失金币"),
    (52, 0, 0, GOLD_R, 20, "coins", "Reward", "报酬"),
    (53, 0, 0, STEP_R, -5, "empty-hourglass", "Lost time", "浪费时间"),
    (54, 0, 0, HP_R, 12, "healing", "Healed", "得到治疗"),
    (55, 0, 0, CRIT_R, 30, "crossed-slashes", "Lesson learned", "学到一课"),
    (60, 0, 0, BATTLE, 0, "crossed-swords", "Ambush!", "伏击！"),
    (61, 0, 0, SHOP, 0, "shop", "A peddler", "小贩"),
    (62, 0, 0, BOX, 0, "open-treasure-chest", "Hidden cache", "秘密宝藏"),
    (63, 0, 0, COURAGE, 0, "lion", "Courage", "勇气"),
    (64, 0, 0, REPUTATION, 0, "trophy", "Renown", "声望"),
]

_VALUE_WORDS = {
    GOLD_R: ("{0} gold.", "{0}金币。"), EXP_R: ("{0} experience.", "{0}点经验。"), HP_TOP: ("Max HP {0}.", "生命上限{0}。"),
    HP_RESTORE_R: ("HP per room {0}.", "每层回血{0}。"), HP_R: ("HP {0}.", "生命{0}。"), STEP_R: ("{0} steps.", "{0}步。"),
    STEP_RESTORE_R: ("Steps per room {0}.", "每层步数{0}。"), ATTACK_R: ("Attack {0}.", "攻击{0}。"),
    HP_PERCENT: ("Heals {0}% of your max HP.", "恢复{0}%的生命上限。"), DEFENCE_RESTORE_R: ("Defence per room {0}.", "每层护甲{0}。"),
    CRIT_R: ("Critical chance {0}%.", "暴击率{0}%。"), AVOID_R: ("Dodge chance {0}%.", "闪避率{0}%。"),
    COURAGE: ("Your courage grows.", "你的勇气增长了。"), REPUTATION: ("Word of your deeds spreads.", "你的事迹传开了。"),
    BATTLE: ("Monsters attack!", "怪物来袭！"), SHOP: ("Someone wants to trade.", "有人想做交易。"),
    BOX: ("A box of treasure.", "一箱宝藏。"),
}


def _reward_desc(kind, amount):
    if kind == HERO_SKILL:
        from cards import BY_ID
        return BY_ID[amount].descriptions()
    shown = amount // 10 if kind in (HP_PERCENT, CRIT_R, AVOID_R) else amount
    sign = "+" if shown >= 0 and kind not in (HP_PERCENT,) else ""
    en, zh = _VALUE_WORDS[kind]
    return en.format(sign + str(shown)), zh.format(sign + str(shown))


def reward_rows():
    rows = []
    for (rid, species, price, kind, amount, picture, en, zh) in REWARDS:
        rows.append({
            "Id": rid, "_Name": text(REWARD_NAME + rid, en, zh),
            "_Desc": text(REWARD_DESC + rid, *_reward_desc(kind, amount)),
            "_Icon": icon("Reward", picture), "_Species": species, "_Price": price, "_Type": kind, "_Val": str(amount),
        })
    return rows


# ----------------------------------------------------------------------------- chapters and battles

CHAPTER_NAME, CHAPTER_DESC, CHAPTER_STORY, BATTLE_STORY = 520000, 520100, 520200, 521000

CHAPTERS = [
    (1, 8, ("The Upper Halls", "上层大厅"), ("Old halls full of goblins and worse.", "满是哥布林和更可怕东西的古老大厅。"),
     ("Rumours speak of a dragon beneath the old keep. The way down starts here.", "传说古堡下面住着一条龙。向下的路从这里开始。"),
     9101, 9201),
    (2, 10, ("The Flooded Deep", "淹没深渊"), ("Dark water and the restless dead.", "黑暗的水和不安的亡灵。"),
     ("Water seeps through the walls. Something stirs in the crypts.", "水从墙缝渗出。墓穴里有东西在蠢动。"),
     9102, 9202),
    (3, 12, ("The Dragon's Throne", "巨龙王座"), ("The deepest halls, where the dragon waits.", "最深的大厅，巨龙在那里等待。"),
     ("The air grows hot. The dragon knows you are coming.", "空气越来越热。巨龙知道你要来了。"),
     9103, 9203),
]


def chapter_rows():
    rows = []
    for (cid, levels, name, desc, story, elite, boss) in CHAPTERS:
        rows.append({
            "Id": cid, "_Name": str(text(CHAPTER_NAME + cid, *name)), "_Desc": str(text(CHAPTER_DESC + cid, *desc)),
            "_Level": levels, "_DialogueEvent": 150, "_TraderEvent": 150, "_RwardEvent": 200, "_Torches": 100,
            "_TorchesVal": join([40, 41, HP_TOP]), "_story": text(CHAPTER_STORY + cid, *story),
            "_MaxPath": join([250, 400, 250]), "_Boss": boss, "_Elite": elite,
        })
    return rows


BATTLE_STORIES = {
    9201: ("The ogre falls. Below, you hear the sound of water.", "食人魔倒下了。下方传来了水声。"),
    9202: ("The drake's gold is yours. The heat rises from the stairs below.", "幼龙的金币归你了。热浪从下面的楼梯涌上来。"),
    9203: ("The shadow dragon is no more. The dungeon falls silent.", "暗影巨龙不复存在。地下城陷入了寂静。"),
}


def battle_rows():
    rows = []
    for level in range(1, max(c[1] for c in CHAPTERS) + 1):
        rows.append({"_Number": str(level), "Id": 0, "_BasisConfig": 2 * level - 1, "_SpecialConfig": 0, "_story": 0})
    fixed = [(9101, 10, 101), (9102, 16, 102), (9103, 22, 103), (9201, 14, 201), (9202, 22, 202), (9203, 30, 203)]
    for (event_id, depth, special) in fixed:
        story = text(BATTLE_STORY + event_id, *BATTLE_STORIES[event_id]) if event_id in BATTLE_STORIES else 0
        rows.append({"_Number": "0", "Id": event_id, "_BasisConfig": depth, "_SpecialConfig": special, "_story": story})
    return rows


# ----------------------------------------------------------------------------- dialogues

DIALOGUE_BASE, OUTCOME_BASE = 490000, 495000

# id, chapter id, title, text, [(choice, outcome, reward ids)]
DIALOGUES = [
    (1, 1, ("A wounded goblin", "受伤的哥布林"), ("A goblin lies by the wall, clutching its leg. It begs for help.",
                                                   "一个哥布林靠在墙边，抱着受伤的腿向你求救。"),
     [(("Bandage its leg", "帮它包扎"), ("It thanks you and presses a few coins into your hand.", "它向你道谢，塞给你几枚硬币。"), [52]),
      (("Walk on", "继续走"), ("You leave it behind.", "你把它留在了身后。"), [0]),
      (("Rob it", "抢劫它"), ("It was a trap! Its friends jump out.", "这是个陷阱！它的同伴跳了出来。"), [60])]),
    (2, 1, ("The old well", "古井"), ("A well in the middle of the hall. Something glints at the bottom.", "大厅中央有一口井。井底有东西在闪光。"),
     [(("Climb down", "爬下去"), ("You scrape your arms, but find a hidden cache.", "你擦伤了胳膊，但找到了一个秘密宝藏。"), [50, 62]),
      (("Drink the water", "喝井水"), ("The water is cool and clean.", "井水清凉干净。"), [54]),
      (("Leave it", "离开"), ("Better safe than sorry.", "小心驶得万年船。"), [0])]),
    (3, 1, ("A travelling merchant", "旅行商人"), ("A merchant waves from behind a pile of crates.", "一个商人在一堆箱子后面向你招手。"),
     [(("Have a look", "看看货物"), ("He spreads out his wares.", "他摆出了货物。"), [61]),
      (("Ask for directions", "问路"), ("He points out a shortcut.", "他给你指了一条近路。"), [5])]),
    (4, 2, ("The drowned priest", "溺亡的牧师"), ("A ghostly priest rises from the water and offers a blessing.",
                                                  "一个幽灵牧师从水中升起，要为你祝福。"),
     [(("Accept the blessing", "接受祝福"), ("You feel your wounds close.", "你感到伤口在愈合。"), [54, 55]),
      (("Refuse", "拒绝"), ("The priest sinks back into the water.", "牧师又沉回了水里。"), [0])]),
    (5, 2, ("A flooded passage", "被淹的通道"), ("The passage ahead is flooded to the waist.", "前方的通道积水齐腰。"),
     [(("Wade through", "蹚水过去"), ("It takes a long time, but you find gold in the mud.", "花了很长时间，但你在泥里找到了金币。"), [53, 2]),
      (("Find another way", "另寻他路"), ("Monsters were waiting on the dry path.", "干燥的路上有怪物在等着。"), [60])]),
    (6, 2, ("The gambler", "赌徒"), ("A skeleton shakes a cup of dice. \"Double or nothing?\"", "一具骷髅摇着骰子。\"要不要赌一把？\""),
     [(("Play", "赌一把"), ("You lose a little, but learn its tricks.", "你输了一点钱，但学会了它的把戏。"), [51, 55]),
      (("Decline", "拒绝"), ("It rattles with laughter.", "它咯咯地笑了起来。"), [0])]),
    (7, 3, ("The dragon cult", "巨龙教团"), ("Robed figures chant before a dragon statue.", "穿长袍的人在巨龙雕像前吟唱。"),
     [(("Fight them", "与他们战斗"), ("They drop their candles and draw blades.", "他们扔下蜡烛，拔出了刀。"), [60]),
      (("Sneak past", "悄悄溜过去"), ("You slip by unseen and find their treasure.", "你悄悄溜过，发现了他们的宝藏。"), [62]),
      (("Join the chant", "加入吟唱"), ("The chant fills you with strange strength.", "吟唱让你充满了奇异的力量。"), [50, 11])]),
    (8, 3, ("A dying knight", "垂死的骑士"), ("A knight in burnt armor leans on his sword.", "一位身穿焦黑盔甲的骑士倚着剑。"),
     [(("Listen to him", "听他说话"), ("He tells you how the dragon fights.", "他告诉你巨龙的战斗方式。"), [4, 55]),
      (("Take his supplies", "拿走他的补给"), ("He does not need them any more.", "他已经用不上了。"), [21])]),
]


def dialogue_rows():
    rows = []
    for (did, chapter, title, body, choices) in DIALOGUES:
        base = DIALOGUE_BASE + 10 * did
        choice_ids, outcome_ids, gifts = [], [], []
        for k, (choice, outcome, rewards) in enumerate(choices):
            choice_ids.append(text(base + 2 + k, *choice))
            outcome_ids.append(text(OUTCOME_BASE + 10 * did + k, *outcome))
            gifts.append(join(rewards, "-"))
        rows.append({
            "Id": did, "_Chapter": chapter, "_Name": text(base, *title), "_Desc": text(base + 1, *body),
            "_Choice": join(choice_ids), "_ChoiceDesc": join(outcome_ids), "_ChoiceGift": "|".join(gifts),
        })
    return rows
