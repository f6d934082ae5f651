"""Cross-checks of the generated tables: every reference points at a row, every card row holds the
numbers its kind reads, every text exists in both languages."""

from lib import parse_val1

DOORS = {30024, 30053, 30054}
EXIT, KEY = 30023, 30013
LOCKED = DOORS | {30022, 30059}   # objects that ask for keys

# What each card kind reads from its row. values: groups needed; effects: "_Effects" entries needed;
# cards / buffs / monsters: where ids of that kind stand: ("v", i) group i's first number, ("v+", i) the first
# numbers from group i on, ("a", i) every further number of group i.
V, VS, A = "v", "v+", "a"


def need(values=0, effects=0, cards=(), buffs=(), monsters=(), args=None):
    return {"values": values, "effects": effects, "cards": cards, "buffs": buffs, "monsters": monsters, "args": args}


BUFF_ARGS = {1001: 2, 1006: 2, 1007: 3, 1012: 2, 1015: 2, 1017: 2, 1018: 2, 1019: 2}

KIND_NEEDS = {
    # monster abilities
    10001: need(1, 1), 10002: need(1), 10003: need(1, buffs=[(V, 0)]), 10005: need(1), 10008: need(1),
    10009: need(1), 10010: need(1), 10011: need(2, 1, cards=[(V, 1)]), 10012: need(1), 10013: need(1),
    10014: need(1, 1), 10015: need(0, 1), 10018: need(1, buffs=[(V, 0)], args={0: 1}), 10019: need(0, 1),
    10021: need(1, buffs=[(VS, 0)]), 10024: need(1, cards=[(V, 0)]), 10025: need(0, 1), 10026: need(3),
    10027: need(1), 10031: need(1, buffs=[(VS, 0)]), 10032: need(2, buffs=[(V, 0)], cards=[(VS, 1)], args={0: 1}),
    10034: need(2, monsters=[(V, 0)]), 10036: need(2, monsters=[(V, 0)]), 10037: need(1, buffs=[(V, 0)], args={0: 1}),
    10038: need(1), 10039: need(1), 10040: need(1, buffs=[(V, 0)], args={0: 1}), 10041: need(2, cards=[(VS, 0)]),
    10042: need(1, 1), 10043: need(1), 10044: need(1),
    11001: need(2, 1), 11002: need(2), 11003: need(2, 1), 11004: need(2, 1), 11005: need(1), 11006: need(1, 2),
    11007: need(2, 2), 11008: need(1, buffs=[(V, 0)]), 11009: need(1, 1, buffs=[(V, 0)]),
    11010: need(1, buffs=[(V, 0)]), 11011: need(1, buffs=[(V, 0)]), 11012: need(1, buffs=[(V, 0)]),
    12000: need(1), 12001: need(2), 12002: need(2, cards=[(V, 0)]), 12003: need(1), 12004: need(2), 12005: need(1),
    12006: need(1, buffs=[(V, 0)]), 12007: need(1), 12008: need(1, buffs=[(V, 0)]), 12009: need(1),
    # hero skills
    20001: need(1, 1), 20002: need(1), 20003: need(1, 1), 20004: need(2, 1), 20005: need(1), 20006: need(1, 1),
    20007: need(1, 1, buffs=[(V, 0)]), 20008: need(1), 20009: need(1), 20010: need(1, buffs=[(V, 0)]),
    20011: need(1, buffs=[(V, 0)]), 20013: need(1), 20014: need(1), 20015: need(1, 2, buffs=[(V, 0)]),
    20016: need(1, 1), 20017: need(1), 20018: need(2), 20019: need(1), 20020: need(1, buffs=[(V, 0)]),
    20021: need(1, 1), 20022: need(1, buffs=[(V, 0)]), 20023: need(1, cards=[(V, 0)]),
    20201: need(2, cards=[(VS, 1)]), 20300: need(2, 1), 20305: need(4, buffs=[(V, 3)]), 20306: need(1, 1, buffs=[(V, 0)]),
    20307: need(2), 20313: need(1, monsters=[(V, 0)]), 20401: need(2), 20403: need(1, cards=[(VS, 0)]),
    20404: need(2, buffs=[(V, 1)]), 20405: need(1, buffs=[(V, 0)], args={0: 3}), 20406: need(1), 20407: need(1, 1),
    20408: need(2, buffs=[(V, 1)]), 20409: need(2, 1, buffs=[(V, 1)]), 20410: need(2, buffs=[(V, 1)]),
    20411: need(1, buffs=[(V, 0)]), 20412: need(1), 20501: need(1), 20502: need(2, 1), 20503: need(2, cards=[(V, 0)]),
    20512: need(1, buffs=[(V, 0)]), 20513: need(2, cards=[(V, 0)]), 20600: need(1), 20602: need(1, monsters=[(V, 0)]),
    20603: need(1, 1), 20604: need(2, 1, args={1: 2}), 20609: need(2, 1), 20610: need(2, buffs=[(V, 1)]),
    20611: need(1, buffs=[(V, 0)]),
    # props and room objects
    30005: need(1), 30006: need(1), 30007: need(1, buffs=[(VS, 0)]), 30008: need(2), 30009: need(1, 1),
    30010: need(1, 1), 30011: need(3, 1, cards=[(V, 1), (V, 2)]), 30012: need(0, 1), 30016: need(1), 30019: need(1),
    30022: need(2, 1, cards=[(A, 0), (A, 1)], args={0: 1, 1: 1}), 30026: need(1), 30027: need(1), 30028: need(0, 1),
    30029: need(1, buffs=[(V, 0)]), 30030: need(1), 30031: need(1, buffs=[(V, 0)]), 30033: need(1, 1),
    30034: need(3, 1), 30035: need(3, 1), 30036: need(3), 30037: need(4, 1), 30040: need(1), 30041: need(1),
    30042: need(1, 1, monsters=[(V, 0)]), 30043: need(1, buffs=[(V, 0)]), 30044: need(0, 1),
    30046: need(2, buffs=[(V, 1)]), 30047: need(1), 30048: need(1, buffs=[(V, 0)]), 30050: need(1), 30051: need(0, 1),
    30052: need(1, cards=[(VS, 0)]), 30055: need(3, cards=[(V, 0), (V, 2)]), 30056: need(2, cards=[(V, 1)]),
    30057: need(1), 30059: need(1, cards=[(V, 0)]), 30064: need(1), 30065: need(1), 30066: need(1),
    30067: need(1, buffs=[(V, 0)]), 30069: need(1, cards=[(V, 0)]), 30071: need(1, 1, cards=[(A, 0)], args={0: 1}),
    30072: need(1, 1, buffs=[(V, 0)]), 30073: need(1, 1, buffs=[(V, 0)]), 30074: need(1, 1), 30075: need(1, 1),
    30076: need(1), 30078: need(2, 1, cards=[(V, 1)]), 30079: need(1, 1), 30080: need(0, 2),
}
for _id in (30001, 30002, 30003, 30004, 30058):
    KIND_NEEDS[_id] = need(1)
for _id in (30014, 30015, 30017, 30018):
    KIND_NEEDS[_id] = need(2, cards=[(V, 1)])
for _id in (30020, 30021, 30032, 30038):
    KIND_NEEDS[_id] = need(2)
for _id in DOORS:
    KIND_NEEDS[_id] = need(2, 1, cards=[(V, 0)])
for _id in range(20202, 20213):
    KIND_NEEDS[_id] = need(1, cards=[(V, 0)])
for _id in (20508, 20510, 20511):
    KIND_NEEDS[_id] = need(1, cards=[(V, 0)])
for _id in (20301, 20302, 20303, 20304, 20308, 20309, 20310, 20311, 20312):
    KIND_NEEDS[_id] = need(1, monsters=[(V, 0)])
for _id in (20504, 20505, 20506, 20507, 20509, 20601, 20608):
    KIND_NEEDS[_id] = need(1, 1, buffs=[(V, 0)])
for _id in (20605, 20606, 20607):
    KIND_NEEDS[_id] = need(1, 1, buffs=[(V, 0)])
for _id in (30049, 30077):
    KIND_NEEDS[_id] = need(1, 1, buffs=[(V, 0)])


class Problems:
    def __init__(self):
        self.items = []

    def add(self, table, row, column, message):
        self.items.append("%s row %s column %s: %s" % (table, row, column, message))


def _ids_at(values, args, where):
    for spot in where:
        kind, index = spot
        if kind == V and index < len(values):
            yield values[index]
        elif kind == VS:
            yield from values[index:]
        elif kind == A and index < len(args):
            yield from args[index]


def _ints(text_value, sep="|"):
    return [int(x) for x in text_value.split(sep)] if str(text_value).strip() != "" else []


def check(tables, texts, factory_ids, buff_ids, layout, first_map):
    p = Problems()
    skill = {r["Id"]: r for r in tables["Skill"]}
    monsters = {r["Id"]: r for r in tables["monster"]}
    heroes = {r["Id"]: r for r in tables["Hero"]}
    talents = {r["Id"]: r for r in tables["Talent"]}
    rewards = {r["Id"]: r for r in tables["RewardEvent"]}
    specials = {r["Id"]: r for r in tables["Special"]}

    def card_ok(table, row, column, card_id):
        if card_id not in factory_ids or card_id not in skill:
            p.add(table, row, column, "card %d has no kind or no Skill row" % card_id)

    def monster_ok(table, row, column, monster_id):
        if monster_id not in monsters:
            p.add(table, row, column, "monster %d has no row" % monster_id)

    # card rows
    for card_id in factory_ids:
        if card_id not in skill:
            p.add("Skill", card_id, "Id", "missing row")
    for card_id, r in skill.items():
        if card_id not in factory_ids:
            p.add("Skill", card_id, "Id", "id outside the card factory's table")
        values, args = parse_val1(r["_Val1"])
        n = KIND_NEEDS.get(card_id, need())
        effects = [e for e in r["_Effects"].split("|") if e] if r["_Effects"] else []
        if len(values) < n["values"]:
            p.add("Skill", card_id, "_Val1", "needs %d groups, has %d" % (n["values"], len(values)))
            continue
        if len(effects) < n["effects"]:
            p.add("Skill", card_id, "_Effects", "needs %d effects" % n["effects"])
        for group, count in (n["args"] or {}).items():
            if group >= len(args) or len(args[group]) < count:
                p.add("Skill", card_id, "_Val1", "group %d needs %d further numbers" % (group, count))
        for c in _ids_at(values, args, n["cards"]):
            card_ok("Skill", card_id, "_Val1", c)
        for b in _ids_at(values, args, n["buffs"]):
            if b not in buff_ids:
                p.add("Skill", card_id, "_Val1", "buff %d does not exist" % b)
        for m in _ids_at(values, args, n["monsters"]):
            monster_ok("Skill", card_id, "_Val1", m)
        if card_id in DOORS and values and values[0] != EXIT:
            p.add("Skill", card_id, "_Val1", "a door must turn into the exit %d" % EXIT)
        if card_id == 30011 and r["_Cd"] < 1:
            p.add("Skill", card_id, "_Cd", "the shield needs a cooldown")
        if card_id == 30061 and r["_Step"] < 1:
            p.add("Skill", card_id, "_Step", "must cost a step")
        if card_id == 20023 and values[0] not in (30069, 30070):
            p.add("Skill", card_id, "_Val1", "must name a cage")

    # monsters
    carried = set()
    for mid, r in monsters.items():
        if not 1000 <= mid <= 9999:
            p.add("monster", mid, "Id", "monster ids lie in 1000..9999")
        for a in _ints(r["_Skill"]):
            if a and not 10001 <= a <= 12010:
                p.add("monster", mid, "_Skill", "%d is no monster ability" % a)
            elif a:
                card_ok("monster", mid, "_Skill", a)
                carried.add(a)
        drop = _ints(r["_Drop"])
        if len(drop) % 2:
            p.add("monster", mid, "_Drop", "odd length")
        if sum(drop[0::2]) > 1000:
            p.add("monster", mid, "_Drop", "weights above 1000")
        for c in drop[1::2]:
            card_ok("monster", mid, "_Drop", c)
        if r["_HeroSkillDrop"]:
            card_ok("monster", mid, "_HeroSkillDrop", r["_HeroSkillDrop"])
    ability_ids = [i for i in factory_ids if i < 20000]
    for a in ability_ids:
        if a not in carried:
            p.add("monster", "-", "_Skill", "no monster carries ability %d" % a)
    if 1056 not in monsters:
        p.add("monster", 1056, "Id", "the step boss is missing")

    # heroes and talents
    hero_ids = sorted(heroes)
    if hero_ids != list(range(1001, 1001 + len(hero_ids))):
        p.add("Hero", "-", "Id", "hero ids must run on from 1001")
    for hid, r in heroes.items():
        for column in ("_DefaultSk", "_Val2", "_Val1"):
            for s in _ints(r[column]):
                if s and not 20001 <= s <= 20611:
                    p.add("Hero", hid, column, "%d is no hero skill" % s)
                elif s:
                    card_ok("Hero", hid, column, s)
        for c in _ints(r["_Defaultprops"]):
            card_ok("Hero", hid, "_Defaultprops", c)
        innate = talents.get(r["_HeroTalent"])
        if innate is None:
            p.add("Hero", hid, "_HeroTalent", "talent %d missing" % r["_HeroTalent"])
        else:
            first = _ints(innate["_Val"])[0]
            if not 20001 <= first <= 20611:
                p.add("Talent", innate["Id"], "_Val", "the hero's own talent must name a skill")
            skill_row = skill.get(first)
            if skill_row and skill_row["_Cd"] > 0:
                p.add("Talent", innate["Id"], "_Val", "a talent skill never cools down again; it needs _Cd 0")
            if str(first) in r["_Val1"].split("|") + r["_Val2"].split("|"):
                p.add("Hero", hid, "_Val1", "the talent skill %d is also in the pool" % first)
        for t in _ints(r["_Talent"]):
            if t not in talents:
                p.add("Hero", hid, "_Talent", "talent %d missing" % t)
        entry = [e for e in layout["list"] if e["id"] == hid]
        if len(entry) != 1:
            p.add("HeroTalentList", hid, "list", "needs exactly one entry")
        else:
            count = len(_ints(r["_Talent"])) + 1
            if len(entry[0]["posList"]) != count:
                p.add("HeroTalentList", hid, "posList", "needs %d positions" % count)
            for line in entry[0]["lineList"]:
                if not (0 <= line["from"] < count and 0 <= line["to"] < count):
                    p.add("HeroTalentList", hid, "lineList", "line out of range")

    # checkpoints
    depths = set()
    for r in tables["Checkpoint"]:
        start, _, end = r["_Number"].partition("|")
        depth_range = range(int(start), int(end or start) + 1)
        depths.update(depth_range)
        key = r["_Number"]
        if not _ints(r["_Monster"]):
            p.add("Checkpoint", key, "_Monster", "empty")
        for m in _ints(r["_Monster"]):
            monster_ok("Checkpoint", key, "_Monster", m)
            if monsters.get(m, {}).get("_Friend"):
                p.add("Checkpoint", key, "_Monster", "%d is a friend" % m)
        for c in _ints(r["_Props"]):
            card_ok("Checkpoint", key, "_Props", c)
            if c in LOCKED | {EXIT, KEY}:
                p.add("Checkpoint", key, "_Props", "%d is a room object, not a random prop" % c)
        fixed = _ints(r["_Fixed"])
        if len(fixed) % 3:
            p.add("Checkpoint", key, "_Fixed", "not triples")
        for c in fixed[0::3]:
            card_ok("Checkpoint", key, "_Fixed", c)
        if r["_FixedStore"]:
            card_ok("Checkpoint", key, "_FixedStore", r["_FixedStore"])
        if len(_ints(r["_Step"])) != 2:
            p.add("Checkpoint", key, "_Step", "needs two numbers")
        doors = _ints(r["_FixedDoor"])
        if not doors or any(d not in DOORS for d in doors):
            p.add("Checkpoint", key, "_FixedDoor", "needs door ids only")
        for column, check_id in (("_PropsMax", card_ok), ("_MonsterMax", monster_ok)):
            pairs = _ints(r[column])
            if len(pairs) % 2 or len(set(pairs[0::2])) != len(pairs[0::2]):
                p.add("Checkpoint", key, column, "not a pair map")
            for i in pairs[0::2]:
                check_id("Checkpoint", key, column, i)
    for d in range(1, 101):
        if d not in depths:
            p.add("Checkpoint", d, "_Number", "depth not covered")

    # special rooms
    for sid, r in specials.items():
        for column in ("_ReplaceProps", "_ExpendProps"):
            for c in _ints(r[column])[0::2 if column == "_ExpendProps" else 1]:
                if c in LOCKED:
                    p.add("Special", sid, column, "%d needs a key that nothing places" % c)
        for column in ("_ReplaceMonster",):
            for m in _ints(r[column]):
                if m:
                    monster_ok("Special", sid, column, m)
        for c in _ints(r["_ReplaceProps"]):
            card_ok("Special", sid, "_ReplaceProps", c)
        for column, check_id in (("_ExpendMonster", monster_ok), ("_ExpendProps", card_ok)):
            pairs = _ints(r[column])
            if len(pairs) % 2:
                p.add("Special", sid, column, "not pairs")
            for i in pairs[0::2]:
                check_id("Special", sid, column, i)
        if r["_Leave"] == 3 and not _ints(r["_ExpendProps"]):
            p.add("Special", sid, "_ExpendProps", "a find-the-prop room needs the prop first")
        if r["_Leave"] and not r["_Name2"]:
            p.add("Special", sid, "_Name2", "a leave rule needs its refusal text")

    # difficulty and chapters
    chapters = tables["Chapter"]
    if len(tables["Difficulty"]) != 5 + len(chapters):
        p.add("Difficulty", "-", "-", "needs 5 endless rows and one per chapter")
    if len(chapters) > 5:
        p.add("Chapter", "-", "-", "at most 5 chapters")
    for i, r in enumerate(tables["Difficulty"]):
        for s in _ints(r["_MonsterSkill"]):
            card_ok("Difficulty", i, "_MonsterSkill", s)
        if i >= 5 and r["_LvUp"] == 0:
            p.add("Difficulty", i, "_LvUp", "a chapter row must not look like an open endless level")
    battle_numbers = {int(r["_Number"]) for r in tables["BattleEvent"] if r["_Number"] != "0"}
    fixed_events = {r["Id"]: r for r in tables["BattleEvent"] if r["_Number"] == "0"}
    for r in tables["BattleEvent"]:
        if r["_BasisConfig"] not in depths:
            p.add("BattleEvent", r["_Number"], "_BasisConfig", "depth without a checkpoint")
        if r["_SpecialConfig"] > 0 and r["_SpecialConfig"] not in specials:
            p.add("BattleEvent", r["_Number"], "_SpecialConfig", "special room missing")
    chapter_ids = {r["Id"] for r in chapters}
    dialogue_chapters = {r["_Chapter"] for r in tables["DialogueEvent"]}
    for r in chapters:
        for level in range(1, r["_Level"] + 1):
            if level not in battle_numbers:
                p.add("Chapter", r["Id"], "_Level", "battle level %d has no event" % level)
        for column in ("_Boss", "_Elite"):
            if r[column] not in fixed_events:
                p.add("Chapter", r["Id"], column, "battle event missing")
        torches = _ints(r["_TorchesVal"])
        if len(torches) != 3 or any(t not in rewards for t in torches[:2]):
            p.add("Chapter", r["Id"], "_TorchesVal", "needs two reward ids and a reward kind")
        elif not any(x["_Type"] == torches[2] for x in rewards.values()):
            p.add("Chapter", r["Id"], "_TorchesVal", "no reward of kind %d" % torches[2])
        if r["_DialogueEvent"] > 0 and r["Id"] not in dialogue_chapters:
            p.add("Chapter", r["Id"], "_DialogueEvent", "no dialogue for this chapter")
    for r in tables["DialogueEvent"]:
        lengths = {len(_ints(r["_Choice"])), len(_ints(r["_ChoiceDesc"])), len(r["_ChoiceGift"].split("|"))}
        if len(lengths) != 1:
            p.add("DialogueEvent", r["Id"], "_Choice", "choices, outcomes and gifts differ in number")
        if r["_Chapter"] not in chapter_ids:
            p.add("DialogueEvent", r["Id"], "_Chapter", "no chapter with this id")
        for group in r["_ChoiceGift"].split("|"):
            for g in _ints(group, "-"):
                if g and g not in rewards:
                    p.add("DialogueEvent", r["Id"], "_ChoiceGift", "reward %d missing" % g)
    for species in (1, 2, 3):
        if not any(x["_Species"] == species for x in rewards.values()):
            p.add("RewardEvent", "-", "_Species", "no reward of species %d" % species)
    if sum(1 for x in rewards.values() if x["_Price"] >= 1 and x["_Type"] != 13) < 6:
        p.add("RewardEvent", "-", "_Price", "needs six priced rewards every hero can use")
    for rid, x in rewards.items():
        if x["_Type"] == 13:
            s = int(x["_Val"].split("|")[0])
            if not 20001 <= s <= 20611:
                p.add("RewardEvent", rid, "_Val", "%d is no hero skill" % s)
            card_ok("RewardEvent", rid, "_Val", s)

    # progression
    steps = [r["_Step"] for r in tables["NewPlayer"]]
    if steps != list(range(1, len(steps) + 1)):
        p.add("NewPlayer", "-", "_Step", "steps must run from 1 without a gap")
    levels = [r["_Lv"] for r in tables["Proficiency"]]
    if levels != list(range(len(levels))) or tables["Proficiency"][-1]["_Exp"] >= 1:
        p.add("Proficiency", "-", "_Lv", "levels run from 0 and the last has no _Exp")
    shop_ids = [r["Id"] for r in tables["Shop"]]
    for c in shop_ids:
        card_ok("Shop", c, "Id", c)
    if sum(1 for c in shop_ids if 30000 <= c <= 39999) < 6 or sum(1 for c in shop_ids if 20000 <= c <= 29999) < 3:
        p.add("Shop", "-", "Id", "needs six prop wares and three skill wares")
    for r in tables["Achievement"]:
        if r["_Type"] == 7 and int(r["_Object"].split("|")[0]) not in heroes:
            p.add("Achievement", r["Id"], "_Object", "hero missing")
        if not _ints(r["_Object"]):
            p.add("Achievement", r["Id"], "_Object", "empty")
    for cell in first_map["data"]:
        content = cell["id"]
        if 1000 <= content <= 9999:
            monster_ok("FirstMap", (cell["x"], cell["y"]), "id", content)
        elif content:
            card_ok("FirstMap", (cell["x"], cell["y"]), "id", content)
    if not any(c["id"] in DOORS | {EXIT} for c in first_map["data"]):
        p.add("FirstMap", "-", "id", "the tutorial room needs a way out")

    # texts
    text_columns = {
        "Hero": ["_Name", "_Desc"], "monster": ["_Name", "_Desc", "_Tips"], "Skill": ["_Name", "_Desc"],
        "Buff": ["_Name", "_Describe"], "Special": ["_Name1", "_Name2", "_Desc"], "Difficulty": ["_Name", "_Desc"],
        "Chapter": ["_Name", "_Desc", "_story"], "BattleEvent": ["_story"], "RewardEvent": ["_Name", "_Desc"],
        "Talent": ["_Name", "_Desc"], "Achievement": ["_Name", "_Describe"], "NewPlayer": ["_Desc"],
        "DialogueEvent": ["_Name", "_Desc", "_Choice", "_ChoiceDesc"],
    }
    for table, columns in text_columns.items():
        for r in tables[table]:
            for column in columns:
                for t in _ints(str(r[column])):
                    if t > 0 and t not in texts:
                        p.add(table, r.get("Id", r.get("_Number", r.get("_Step", "-"))), column, "text %d missing" % t)
    return p.items
