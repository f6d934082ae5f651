#!/usr/bin/env python3
"""A rough run of a hero with no skills through the endless depths, to see how the numbers hold up.

    tools/content/balance.py [--hero 1001] [--difficulty 1] [--runs 400]

It follows the fight rules of the run: a monster found in a closed tile strikes first, the hero's blow
rolls its attack span (doubled on a critical hit) minus the monster's defence, a monster that survives a
blow strikes back, temporary defence swallows a whole hit and wears down by its size, every uncovered tile
gives one experience, and each next room heals and adds temporary defence. A share of the monsters is
marked from the numbers before its tile is opened: it does not strike first and the hero's blow gets 2 more. Level-ups take the growth the
player is most likely to pick in turn (attack, max HP, healing per room). Potions and gold lying in the room
are counted at the rate the checkpoint rows draw them; skills, allies and chests are left out, so real runs
go deeper than this.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import heroes     # noqa: E402
import monsters   # noqa: E402
import progression  # noqa: E402
import world      # noqa: E402

HEALING_PROPS = {30006: 10, 30014: 8, 30015: 5, 30016: 6, 30017: 6, 30018: 4, 30019: 12, 30040: 5}
CELLS_OPENED = 20
SPOTTED = 0.4   # share of monsters the player marks from the numbers before opening their tile


def monster_blow(monster_damage, hero):
    damage = random.randint(*monster_damage)
    if hero["temp"] >= 1:
        hero["temp"] = max(0, hero["temp"] - damage)
        return 0
    return damage


def fight(hero, monster, scale_hp, scale_atk, armor):
    hp = max(1, math.ceil((scale_hp / 1000 + 1) * monster.hp))
    k = scale_atk / 1000 + 1
    damage = (max(1, math.ceil(k * monster.damage[0])), max(1, math.ceil(k * monster.damage[1])))
    bonus = 0
    if random.random() < SPOTTED:
        bonus = 2                                       # marked first: the hero strikes first, with 2 more
    else:
        hero["hp"] -= monster_blow(damage, hero)        # found by opening its tile: it strikes first
    while hp > 0 and hero["hp"] > 0:
        blow = random.randint(hero["atk_min"], hero["atk_max"]) + bonus - monster.armor - armor
        bonus = 0
        hp -= max(0, blow)
        if hp > 0:
            hero["hp"] -= monster_blow(damage, hero)    # it strikes back


def run(hero_row, difficulty):
    d = world.DIFFICULTIES[difficulty]
    scale_hp, scale_atk, scale_num = d[4], d[5], d[6]
    s, g = hero_row.stats, hero_row.growth
    hero = {"hp": s["hp"] + d[7], "max": s["hp"] + d[7], "atk_min": s["damage"][0], "atk_max": s["damage"][1],
            "temp": s["armor"], "restore": s["hp_restore"], "level": 1, "exp": 0}
    rows = {int(r["_Number"]): r for r in world.checkpoint_rows()}
    uplv = {r["Id"]: r["_Exp"] for r in progression.uplv_rows()}
    growth_turn = 0
    for depth in range(1, 101):
        row = rows[depth]
        low, high = [int(x) for x in row["_Digital"].split("|")]
        count = max(1, math.ceil(random.randrange(low, high) * (1 + scale_num / 1000)))
        pool = [int(x) for x in row["_Monster"].split("|")]
        for _ in range(count):
            fight(hero, monsters.BY_ID[random.choice(pool)], scale_hp, scale_atk, d[11])
            if hero["hp"] <= 0:
                return depth
        props = [int(x) for x in row["_Props"].split("|")]
        low, high = [int(x) for x in row["_PropsNum"].split("|")]
        for _ in range(random.randrange(low, high)):
            heal = HEALING_PROPS.get(random.choice(props), 0)
            hero["hp"] = min(hero["max"], hero["hp"] + heal)
        hero["exp"] += CELLS_OPENED
        while uplv.get(hero["level"] + 1, 0) and hero["exp"] >= uplv[hero["level"]]:
            hero["exp"] -= uplv[hero["level"]]
            hero["level"] += 1
            choice = growth_turn % 3
            growth_turn += 1
            if choice == 0:
                hero["atk_min"] += g["damage"]
                hero["atk_max"] += g["damage"]
            elif choice == 1:
                hero["max"] += g["hp"]
                hero["hp"] += g["hp"]
            else:
                hero["restore"] += g["hp_restore"]
        hero["hp"] = min(hero["max"], hero["hp"] + hero["restore"])
        hero["temp"] += s["armor_restore"]
    return 101


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hero", type=int, default=1001)
    parser.add_argument("--difficulty", type=int, default=1)
    parser.add_argument("--runs", type=int, default=400)
    options = parser.parse_args()
    random.seed(1)
    depths = sorted(run(heroes.BY_ID[options.hero], options.difficulty) for _ in range(options.runs))
    first_room = sum(1 for x in depths if x > 1) / len(depths)
    print("hero %d, difficulty %d: first room survived %.0f%%, depth reached: median %d, 10%% %d, 90%% %d"
          % (options.hero, options.difficulty, 100 * first_room, depths[len(depths) // 2],
             depths[len(depths) // 10], depths[len(depths) * 9 // 10]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
