#!/usr/bin/env python3
"""Writes the game's data tables (resources/Config/*.xml) and layouts (*.json) from the data in this folder.

    tools/content/gen_config.py [--icons PATH/icons.json] [--check]

The output is deterministic; commit it together with any change here. --icons checks every picture name
against the game-icons set (npm package @iconify-json/game-icons). --check only checks, it writes nothing.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buffs       # noqa: E402
import cards       # noqa: E402
import checks      # noqa: E402
import heroes      # noqa: E402
import lib         # noqa: E402
import monsters    # noqa: E402
import progression  # noqa: E402
import texts_fixed  # noqa: E402
import world       # noqa: E402

OUT = os.path.join(HERE, "..", "..", "resources", "Config")

COLUMNS = {
    "Language": ["Id", "_Chinese", "_English"],
    "Buff": ["Id", "_Name", "_Describe", "_Icon", "_Discrete", "_Debuff", "_Effects", "_Superposition"],
    "Shop": ["Id", "_Price"],
    "Hero": ["Id", "_Name", "_Desc", "_Icon", "_Hp", "_Damage", "_HpRestor", "_Round", "_Armor", "_ArmorRestore", "_Bar",
             "_DefaultSk", "_Defaultprops", "_HeroTalent", "_Talent", "_TalkTalent", "_HpUp", "_DamageUp", "_HpRestoreUp",
             "_RoundRestoreUp", "_ArmorRestoreUp", "_Resurrection", "_Diamond", "_Val2", "_Val1", "_BasisRound",
             "_HeroInitState"],
    "Uplv": ["Id", "_Exp"],
    "monster": ["Id", "_Name", "_Desc", "_Icon", "_Image", "_Hp", "_Damage", "_Armor", "_Speed", "_HeroSkillDrop", "_Drop",
                "_Exp", "_Skill", "_Effects", "_Tips", "_Friend"],
    "Checkpoint": ["_Number", "_Monster", "_Digital", "_Props", "_PropsNum", "_Fixed", "_FixedStore", "_Step", "_PropsMax",
                   "_KeyNotCarry", "_PropsCarry", "_FixedDoor", "_stoneHeap", "_Abyss", "_MonsterMax"],
    "Skill": ["Id", "_Name", "_Desc", "_Icon", "_Val1", "_Cd", "_Step", "_CdRestore", "_Effects", "_UseEffects",
              "_ObjectiveEffects"],
    "Slotprice": ["Id", "_Gold", "_Diamond"],
    "Resurrection": ["_Refresh"],
    "Proficiency": ["_Lv", "_Exp", "_Reward", "_Icon", "_Stars", "_Talent"],
    "Exp": ["_Number", "_Exp"],
    "NewPlayer": ["_Step", "_Desc", "_Mask", "_Operate", "_OperateParam"],
    "Special": ["Id", "_Number", "_Name1", "_Name2", "_Desc", "_Type", "_ClearOld", "_ReplaceMonster", "_ReplaceProps",
                "_ExpendMonster", "_ExpendProps", "_ReplaceNumber", "_Leave"],
    "Difficulty": ["_Name", "_Desc", "_MonsterHP", "_MonsterATK", "_MonsterNum", "_HeroHP", "_HeroATK", "_HeroRound",
                   "_HeroHpRestor", "_HeroRoundRestor", "_LvUp", "_InitGold", "_Exp", "_MonsterArmor", "_MonsterSkill"],
    "Chapter": ["Id", "_Name", "_Desc", "_Level", "_DialogueEvent", "_TraderEvent", "_RwardEvent", "_Torches",
                "_TorchesVal", "_story", "_MaxPath", "_Boss", "_Elite"],
    "BattleEvent": ["_Number", "Id", "_BasisConfig", "_SpecialConfig", "_story"],
    "DialogueEvent": ["Id", "_Chapter", "_Name", "_Desc", "_Choice", "_ChoiceDesc", "_ChoiceGift"],
    "RewardEvent": ["Id", "_Name", "_Desc", "_Icon", "_Species", "_Price", "_Type", "_Val"],
    "Talent": ["Id", "_Number", "_Type", "_Name", "_Desc", "_Icon", "_Val", "_Price"],
    "Achievement": ["Id", "_Type", "_Name", "_Describe", "_Icon", "_Object", "_Val1", "_Node", "_Star"],
}


def build():
    texts_fixed.register()
    tables = {
        "Buff": buffs.rows(),
        "Shop": progression.shop_rows(),
        "Hero": heroes.hero_rows(),
        "Uplv": progression.uplv_rows(),
        "monster": monsters.rows(),
        "Checkpoint": world.checkpoint_rows(),
        "Skill": cards.rows(),
        "Slotprice": progression.slotprice_rows(),
        "Resurrection": progression.resurrection_rows(),
        "Proficiency": progression.proficiency_rows(),
        "Exp": progression.exp_rows(),
        "NewPlayer": progression.newplayer_rows(),
        "Special": world.special_rows(),
        "Difficulty": world.difficulty_rows(),
        "Chapter": world.chapter_rows(),
        "BattleEvent": world.battle_rows(),
        "DialogueEvent": world.dialogue_rows(),
        "RewardEvent": world.reward_rows(),
        "Talent": heroes.talent_rows(),
        "Achievement": progression.achievement_rows(),
    }
    tables["Language"] = [{"Id": i, "_Chinese": zh, "_English": en} for i, (en, zh) in sorted(lib.TEXTS.rows.items())]
    return tables


def compact(record):
    return json.dumps(record, ensure_ascii=False, separators=(",", ":"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", help="icons.json of @iconify-json/game-icons")
    parser.add_argument("--check", action="store_true", help="check only, write nothing")
    parser.add_argument("--out", default=OUT)
    options = parser.parse_args()

    tables = build()
    layout = heroes.talent_layout()
    first_map = progression.first_map()
    problems = checks.check(tables, lib.TEXTS.rows, set(cards.FACTORY_IDS), set(buffs.IDS), layout, first_map)
    if options.icons:
        with open(options.icons, encoding="utf-8") as f:
            names = set(json.load(f)["icons"])
        problems += ["icon %s is not in the icon set" % n for n in lib.check_icons(names)]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    if options.check:
        return 0

    os.makedirs(options.out, exist_ok=True)
    for name, columns in COLUMNS.items():
        lib.write_table(options.out, name, columns, tables[name])
    for name, record in (("FirstMap", first_map), ("HeroTalentList", layout)):
        with open(os.path.join(options.out, name + ".json"), "w", encoding="utf-8", newline="\n") as out:
            out.write(compact(record))
    with open(os.path.join(HERE, "effects.txt"), "w", encoding="utf-8", newline="\n") as out:
        out.write("# Effects the tables name (generated by gen_config.py)\n")
        out.write("\n".join(sorted(lib.EFFECTS)) + "\n")
    with open(os.path.join(HERE, "icons.txt"), "w", encoding="utf-8", newline="\n") as out:
        out.write("# Pictures the tables name, resource path then game-icons name (generated by gen_config.py)\n")
        out.write("\n".join("%s %s" % pair for pair in sorted(lib.USED_ICONS)) + "\n")
    print("wrote %d tables, %d texts" % (len(COLUMNS), len(lib.TEXTS.rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
