"""Growth and progress: levels, proficiency, shops, achievements and the tutorial room."""

from lib import icon, join, text
from monsters import ENEMY_IDS, STEP_BOSS
from heroes import HEROES
from cards import SKILL_IDS, PROP_IDS

# ----------------------------------------------------------------------------- levels inside a run

MAX_LEVEL = 30


def uplv_rows():
    """Experience that fills the bar at each level; every uncovered tile gives 1."""
    rows = [{"Id": level, "_Exp": 10 + 4 * (level - 1)} for level in range(1, MAX_LEVEL + 1)]
    rows.append({"Id": MAX_LEVEL + 1, "_Exp": 0})
    return rows


def resurrection_rows():
    return [{"_Refresh": price} for price in (5, 10, 20, 30)]


def slotprice_rows():
    return [{"Id": i, "_Gold": gold, "_Diamond": 0} for i, gold in enumerate((40, 70, 110, 160, 220))]


# ----------------------------------------------------------------------------- proficiency between runs

PROFICIENCY_EXP = [40, 60, 80, 100, 130, 160, 200, 240, 280, 330, 380, 440, 500, 560, 630, 700, 780, 860, 950, 0]
RANKS = ["rank-1", "rank-2", "rank-3"]


def proficiency_rows():
    rows = []
    for level, exp in enumerate(PROFICIENCY_EXP):
        rank = min(level // 7, 2)
        rows.append({
            "_Lv": level, "_Exp": exp, "_Reward": 1 + level // 5, "_Icon": icon("Proficiency", RANKS[rank]),
            "_Stars": level % 7 // 2 + 1 if level % 7 < 6 else 3, "_Talent": 2 if level % 5 == 4 else 1,
        })
    return rows


def exp_rows():
    bands = [("1|5", 5), ("6|10", 8), ("11|20", 12), ("21|40", 18), ("41|70", 25), ("71|100", 35)]
    return [{"_Number": number, "_Exp": exp} for number, exp in bands]


# ----------------------------------------------------------------------------- in-run shop

PROP_WARES = [(30006, 12), (30026, 10), (30040, 30), (30010, 8), (30012, 10), (30051, 14), (30031, 12),
              (30007, 8), (30048, 16), (30049, 16), (30013, 35), (30044, 12), (30080, 60), (30033, 14)]
SKILL_WARES = [(20003, 40), (20004, 40), (20002, 35), (20008, 55), (20010, 30), (20011, 30), (20013, 35),
               (20014, 45), (20016, 30), (20017, 35), (20020, 40), (20001, 30)]


def shop_rows():
    return [{"Id": i, "_Price": p} for i, p in PROP_WARES + SKILL_WARES]


# ----------------------------------------------------------------------------- achievements

NAME_BASE, DESC_BASE = 440000, 450000
KILL, USE, FIND_MONSTER, FIND_CARD, GOLD, HERO_SKILL, OPEN, DEPTH, CHAPTER = 1, 2, 3, 4, 5, 7, 10, 11, 12
GOLD_PILES = [30001, 30002, 30003, 30004, 30058, 30068]
LEVEL_NAMES = ["Casual", "Normal", "Hard", "Expert", "Nightmare"]
LEVEL_NAMES_ZH = ["休闲", "普通", "困难", "专家", "噩梦"]


def _achievements():
    a = []

    def add(kind, params, target, picture, en, zh, en_desc, zh_desc, stages=None):
        a.append((kind, params, target, picture, en, zh, en_desc, zh_desc, stages))

    add(KILL, ENEMY_IDS, 10, "crossed-swords", "First blood", "初次见血", "Defeat {0} monsters.", "击败{0}个怪物。", [3, 6])
    add(KILL, ENEMY_IDS, 100, "sword-clash", "Monster hunter", "怪物猎人", "Defeat {0} monsters.", "击败{0}个怪物。", [25, 50])
    add(KILL, ENEMY_IDS, 1000, "skull-crossed-bones", "Legend of the deep", "深渊传奇", "Defeat {0} monsters.", "击败{0}个怪物。",
        [250, 500])
    add(KILL, [STEP_BOSS], 1, "grim-reaper", "Beat the clock", "战胜时间", "Defeat the Time Reaper {0} times.", "击败时光死神{0}次。")
    add(KILL, [1055], 1, "dragon-breath", "Dragon slayer", "屠龙者", "Defeat the shadow dragon {0} times.", "击败暗影巨龙{0}次。")
    add(USE, SKILL_IDS, 50, "magic-swirl", "Practised", "熟能生巧", "Use skills {0} times.", "使用技能{0}次。", [10, 25])
    add(USE, SKILL_IDS, 500, "spell-book", "Spellmaster", "技能大师", "Use skills {0} times.", "使用技能{0}次。", [100, 250])
    add(FIND_MONSTER, ENEMY_IDS, 200, "eye-target", "Watchful", "警觉", "Find {0} monsters.", "发现{0}个怪物。", [50, 100])
    add(FIND_CARD, PROP_IDS, 100, "open-treasure-chest", "Treasure seeker", "寻宝者", "Find {0} items.", "发现{0}件物品。", [25, 50])
    add(GOLD, GOLD_PILES, 500, "coins", "Coin collector", "收集金币", "Collect {0} gold.", "收集{0}金币。", [100, 250])
    add(GOLD, GOLD_PILES, 5000, "gold-stack", "Dragon's hoard", "巨龙宝藏", "Collect {0} gold.", "收集{0}金币。", [1000, 2500])
    add(OPEN, [0], 100, "stone-block", "Explorer", "探索者", "Uncover {0} tiles.", "翻开{0}个格子。", [25, 50])
    add(OPEN, [0], 2000, "treasure-map", "Cartographer", "制图师", "Uncover {0} tiles.", "翻开{0}个格子。", [500, 1000])
    for h in HEROES:
        add(HERO_SKILL, [h.id], len(h.specials), "spell-book", "Mastery: " + h.en, "精通：" + h.zh,
            "Learn all {0} special skills of the " + h.en + ".", "学会" + h.zh + "的全部{0}个专属技能。")
    for level, depth in ((0, 10), (1, 10), (1, 25), (2, 20), (3, 20), (4, 30)):
        add(DEPTH, [depth, level + 1], 1, "stairs-goal", "%s depth %d" % (LEVEL_NAMES[level], depth),
            "%s第%d层" % (LEVEL_NAMES_ZH[level], depth),
            "Reach depth %d on %s {0} time." % (depth, LEVEL_NAMES[level]), "在%s难度下到达第%d层{0}次。" % (LEVEL_NAMES_ZH[level], depth))
    for chapter, (en, zh) in ((1, ("the Upper Halls", "上层大厅")), (3, ("the Dragon's Throne", "巨龙王座"))):
        for h in HEROES:
            add(CHAPTER, [chapter, h.id], 1, "castle", "%s clears %s" % (h.en, en),
                "%s通关%s" % (h.zh, zh),
                "Clear %s with the %s {0} time." % (en, h.en), "用%s通关%s{0}次。" % (h.zh, zh))
    return a


def achievement_rows():
    rows = []
    for index, (kind, params, target, picture, en, zh, en_desc, zh_desc, stages) in enumerate(_achievements(), start=1):
        stages = stages or []
        rows.append({
            "Id": index, "_Type": kind, "_Name": text(NAME_BASE + index, en, zh),
            "_Describe": text(DESC_BASE + index, en_desc, zh_desc), "_Icon": icon("Achievement", picture),
            "_Object": join(params), "_Val1": target, "_Node": join(stages), "_Star": join(stages),
        })
    return rows


# ----------------------------------------------------------------------------- the tutorial room

SPIDERLING, BAT = 1060, 1002
FIRST_MAP = [
    # x, y, carried card, content, open at start
    (3, 7, 0, 0, True),
    (2, 7, 0, 30006, True),
    (4, 7, 0, 30001, True),
    (3, 6, 0, 0, False),
    (3, 5, 0, SPIDERLING, False),
    (3, 4, 0, BAT, False),
    (3, 3, 0, 30013, False),
    (3, 2, 0, 30024, True),
]

NO_ARROW, CLICK_CELL, LONG_TOUCH_CELL, CLICK_SLOT, LONG_TOUCH_SLOT, DRAG_CELL_CELL, DRAG_CELL_SLOT, DRAG_SLOT_CELL, \
    SHOW_STEPS, DESC_CELL, DESC_SLOT = range(11)

TUTORIAL_BASE = 530000
TUTORIAL = [
    (NO_ARROW, [], 1, "Welcome to the dungeon! Monsters, treasure and the way down hide under these tiles.",
     "欢迎来到地下城！怪物、宝藏和下楼的路都藏在这些格子下面。"),
    (SHOW_STEPS, [], 1, "These are your steps. Every action costs one. When they run out, the Time Reaper comes for you.",
     "这是你的步数。每次行动消耗一步。步数耗尽时，时光死神就会来找你。"),
    (CLICK_CELL, [3, 6], 1, "Tap the covered tile next to you to uncover it.", "点击身边的覆盖格子，把它翻开。"),
    (DESC_CELL, [3, 6], 1, "The number shows how many dangers hide in the eight tiles around it.", "数字表示周围八个格子里藏着多少危险。"),
    (CLICK_CELL, [3, 5], 1, "Something lurks up ahead. Uncover it!", "前面有东西潜伏着。翻开它！"),
    (CLICK_CELL, [3, 5], 1, "A spiderling! Tap it to attack.", "是一只小蜘蛛！点击它进行攻击。"),
    (CLICK_SLOT, [0], 1, "Your skill strikes from afar. Tap it to get it ready.", "你的技能可以远程攻击。点击它做好准备。"),
    (CLICK_CELL, [3, 4], 1, "Now tap the covered tile to cast it there.", "现在点击那个覆盖的格子，对它施放。"),
    # The hero is still unhurt here (the spiderling's bite only dents the armour), and a potion is
    # refused at full health: this step shows the potion and asks for no drink.
    (DESC_CELL, [2, 7], 1, "A potion heals you. Tap it to drink once you are hurt.", "药水可以治疗你。受伤后点击喝下它。"),
    (CLICK_CELL, [4, 7], 1, "Tap the coins to pick them up. Merchants take gold.", "点击硬币把它们捡起来。商人收金币。"),
    (CLICK_CELL, [3, 3], 1, "Uncover this tile.", "翻开这个格子。"),
    (CLICK_CELL, [3, 2], 1, "A key! Tap the door and the key will open it.", "是钥匙！点击门，钥匙就会打开它。"),
    (CLICK_CELL, [3, 2], 1, "The stairs lie behind the door. Tap them to go deeper. Good luck!",
     "门后就是楼梯。点击它走向更深处。祝你好运！"),
]


def newplayer_rows():
    rows = []
    for step, (operate, params, mask, en, zh) in enumerate(TUTORIAL, start=1):
        rows.append({"_Step": step, "_Desc": text(TUTORIAL_BASE + step, en, zh), "_Mask": mask,
                     "_Operate": operate, "_OperateParam": join(params)})
    return rows


def first_map():
    return {"data": [{"x": x, "y": y, "carryId": carry, "id": content, "isOpen": is_open}
                     for (x, y, carry, content, is_open) in FIRST_MAP]}
