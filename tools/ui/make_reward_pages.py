#!/usr/bin/env python3
"""Writes the node trees of the chapter's reward pages and the information panels (JSON, see
docs/resources.md) under resources/Scenes/RunPages/: the reward list, the skill replacement page, and
the monster and card information panels.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up); the board's
cells are 100 units wide, columns from x = -300 to 300.

    python3 tools/ui/make_reward_pages.py          # rewrites the files
    python3 tools/ui/make_reward_pages.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

T_OK, T_GIVE_UP, T_CHOOSE = 71010, 71022, 71025
T_TAKE_OR_LEAVE, T_NEW_SKILL, T_REPLACE, T_COOLDOWN = 71350, 71351, 71352, 71353

SLOTS = 8


def touch_blocker():
    """An invisible cover over the screen: the press that closes an information panel lands on it
    and reaches nothing below (the page closes itself on any press)."""
    return node("blocker", fill(), [image(color="#00000000", raycast=True)])


# ----------------------------------------------------------------------------- reward list

ROW = (200, 230)


def reward_row():
    """Parts by child index: 0 selection frame, 1 and 4 choose-one decorations, 2 the plate, 3 the icon
    holder (its first child the icon), 5 the name, 6 the amount, 7 the hero-skill marker."""
    w, h = ROW
    return node("item", rect(size=ROW), [image("UI/row_frame.svg", raycast=True, sliced=22), {"type": "EventTrigger"}], [
        node("select", fill(-8), [image("UI/selected_marker.svg", sliced=30)], active=False),
        picture("star", rect((-w / 2 + 26, h / 2 - 26), (34, 34)), "Icon/UI/star.svg"),
        picture("plate", rect((0, 52), (104, 104)), "UI/card_frame.svg"),
        node("iconHolder", rect((0, 52), (80, 80)), children=[picture("icon", fill(), None)]),
        node("rule", rect((0, -6), (w - 50, 3)), [image(color="#c9b88f80")]),
        # room for a long name on two lines at the smallest readable size
        label("name", rect((0, -34), (w - 20, 52)), size=24, color=CREAM, bold=True, wrap=False, best_fit=True),
        label("amount", rect((0, -94), (w - 20, 34)), size=28, color=GOLD, bold=True, outline=2, wrap=False),
        picture("skillMark", rect((w / 2 - 26, h / 2 - 26), (36, 36)), "Icon/UI/card.svg"),
    ], active=False)


def reward_list_page():
    children = [
        backdrop("c0"),
        panel("frame", rect((0, 0), (700, 1000)), "UI/panel.svg", children=[
            label("title", rect((0, 430), (620, 80)), "Choose one", T_CHOOSE, size=54, color=GOLD, bold=True,
                  outline=5, wrap=False, best_fit=True),
            # shown instead of the title when every reward is taken (the page shows one of the two)
            dict(label("desc", rect((0, 430), (620, 90)), "Tap a reward to take it.", T_TAKE_OR_LEAVE, size=30,
                       color=CREAM, best_fit=True), active=False),
            picture("box", rect((0, 250), (220, 220)), "Icon/UI/chest.svg"),
            node("listRoot", rect((0, -110), (660, 2 * ROW[1] + 20)),
                 [{"type": "Layout", "kind": "grid", "cellSize": list(ROW), "spacing": [20, 20],
                   "constraint": "columns", "constraintCount": 3, "childAlignment": "upperCenter"}]),
            button("btn_ok", rect((0, -410), (300, 100)), "UI/button_green.svg", "OK", T_OK,
                   caption_color="#0f2a0a", active=False),
        ]),
        reward_row(),
    ]
    bindings = {"listRoot": "frame/listRoot", "title": "frame/title", "desc": "frame/desc", "item": "item",
                "btn_ok": "frame/btn_ok", "box": "frame/box"}
    return page("PageRewardList", "PageRewardList", children, bindings,
                {"minShowTimeLen": 0, "boxTex": ["Icon/UI/chest.svg", "Icon/UI/chest_open.svg"]})


# ----------------------------------------------------------------------------- skill replacement

def slot(i):
    return node("slot%d" % i, rect(size=(120, 120)), [image(raycast=True, aspect=True), {"type": "Button"}],
                [node("frame", fill(-10), [image("UI/card_frame.svg")])])


def replace_skill_page():
    children = [
        backdrop("c8"),
        panel("frame", rect((0, 0), (660, 860)), "UI/panel.svg", children=[
            label("title", rect((0, 360), (600, 70)), "New skill", T_NEW_SKILL, size=50, color=GOLD, bold=True,
                  outline=5, wrap=False, best_fit=True),
            picture("plate", rect((0, 220), (170, 170)), "UI/card_frame.svg"),
            label("skillDesc", rect((0, 100), (600, 50)), size=34, color=CREAM, bold=True, wrap=False,
                  best_fit=True),
            node("rule", rect((0, 62), (560, 4)), [image(color="#c9b88f80")]),
            label("caption", rect((0, 20), (600, 60)), "Choose the skill to replace.", T_REPLACE, size=26, color="#c9b88f",
                  best_fit=True),
            node("skillList", rect((0, -140), (600, 270)),
                 [{"type": "Layout", "kind": "grid", "cellSize": [120, 120], "spacing": [26, 26],
                   "constraint": "columns", "constraintCount": 4, "childAlignment": "upperCenter"}],
                 [slot(i) for i in range(SLOTS)]),
            button("btn_cancel", rect((0, -350), (300, 96)), "UI/button_red.svg", "Give up", T_GIVE_UP,
                   caption_color="#2a0a0a"),
        ]),
        # Last, so that it flies above the slots.
        picture("needReplaceSkill", rect((0, 220), (130, 130)), None),
    ]
    bindings = {"needReplaceSkill": "needReplaceSkill", "skillDesc": "frame/skillDesc",
                "skillList": "frame/skillList", "btn_cancel": "frame/btn_cancel"}
    return page("PageRewardReplaceSkill", "PageRewardReplaceSkill", children, bindings, {"minShowTimeLen": 0})


# ----------------------------------------------------------------------------- monster information

PANEL_W = 320
STATS_H = 210  # the panel's height without ability rows
STAT_W = PANEL_W / 2 - 8  # two stats a row
ABILITY_H = 130  # a name and four lines of its text at the smallest readable size


def stat(name, x, y, icon):
    return node(name + "Stat", rect((x, y), (STAT_W, 36)), children=[
        picture("icon", rect((-STAT_W / 2 + 15, 0), (28, 28)), icon),
        label(name, rect((15, 0), (STAT_W - 30, 36)), size=22, color=CREAM, bold=True, align="middleLeft",
              wrap=False, best_fit=True),
    ])


def ability_row():
    return node("ability", rect(size=(PANEL_W - 30, ABILITY_H)), children=[
        picture("bullet", rect((-(PANEL_W - 30) / 2 + 12, 49), (16, 16)), "Icon/UI/star.svg"),
        label("name", rect((12, 49), (PANEL_W - 60, 28)), size=20, color=GOLD, bold=True, align="middleLeft",
              wrap=False, best_fit=True),
        label("desc", rect((12, -16), (PANEL_W - 60, 98)), size=20, color=CREAM, align="upperLeft", best_fit=True),
    ])


def marker(name, side):
    """A ring on the monster's cell, with the panel's parent beside it."""
    return node(name, rect(size=(116, 116)), [image("UI/select_ring.svg")], [
        node(name + "Root", rect((side * (50 + PANEL_W / 2), 50), (PANEL_W, 10))),
    ], active=False)


def monster_info_page():
    content = node("content", rect(size=(PANEL_W, 10), pivot=(0.5, 1)), children=[
        node("bk", rect(size=(PANEL_W, STATS_H), anchor=(0.5, 1), pivot=(0.5, 1)),
             [image("UI/panel_info.svg", sliced=20)]),
        picture("iconPlate", rect((-95, -60), (96, 96)), "UI/card_frame.svg"),
        picture("icon", rect((-95, -60), (78, 78)), None),
        label("nameInfo", rect((45, -60), (180, 90)), size=28, color=GOLD, bold=True, align="middleLeft",
              best_fit=True),
        stat("damage", -PANEL_W / 4, -132, "Icon/UI/attack.svg"),
        stat("hp", PANEL_W / 4, -132, "Icon/UI/hp.svg"),
        stat("defence", -PANEL_W / 4, -172, "Icon/UI/defence.svg"),
        stat("speed", PANEL_W / 4, -172, "Icon/UI/steps.svg"),
        node("skillRoot", rect((0, -STATS_H + 6), (PANEL_W - 30, 10), pivot=(0.5, 1)),
             [{"type": "Layout", "kind": "vertical", "spacing": 0, "childAlignment": "upperCenter"}],
             [ability_row()]),
    ])
    children = [
        touch_blocker(),
        node("bottomPos", rect((0, -650), (10, 10))),
        marker("left", -1),
        marker("right", 1),
        content,
    ]
    bindings = {"bottomPos": "bottomPos", "left": "left", "right": "right", "leftRoot": "left/leftRoot",
                "rightRoot": "right/rightRoot", "content": "content", "bk": "content/bk",
                "nameInfo": "content/nameInfo", "damage": "content/damageStat/damage",
                "speed": "content/speedStat/speed", "hp": "content/hpStat/hp",
                "defence": "content/defenceStat/defence", "icon": "content/icon", "skillRoot": "content/skillRoot"}
    return page("PageMonstorInfo", "PageMonstorInfo", children, bindings, {"minShowTimeLen": 0})


# ----------------------------------------------------------------------------- card information

CARD_PANEL = (260, 240)


def top_band(r, top=True):
    """The rectangle stretched across its parent's width, fixed to its top (or bottom) edge."""
    edge = 1 if top else 0
    r = dict(r)
    r.pop("anchor", None)
    r["anchorMin"], r["anchorMax"] = [0, edge], [1, edge]
    return r


def skill_info_page():
    w, h = CARD_PANEL
    panel_node = node("panel", rect((0, 60), CARD_PANEL, pivot=(0.5, 0)), [image("UI/panel_info.svg", sliced=20)], [
        # a long name on two lines at the smallest readable size
        label("nameInfo", top_band(rect((0, -32), (-30, 50))), size=26,
              color=GOLD, bold=True, wrap=False, best_fit=True),
        node("cdLine", top_band(rect((0, -76), (-30, 30))), children=[
            label("caption", rect((10, 0), (120, 30), pivot=(1, 0.5)), "Cooldown", T_COOLDOWN, size=20,
                  color="#c9b88f", align="middleRight", wrap=False, best_fit=True),
            picture("icon", rect((30, 0), (26, 26)), "Icon/UI/cooldown.svg"),
            label("cd", rect((50, 0), (60, 30), pivot=(0, 0.5)), size=22, color=CREAM, bold=True,
                  align="middleLeft", wrap=False),
        ]),
        label("Desc", top_band(rect((0, 12), (-30, h - 112), pivot=(0.5, 0)), top=False),
              size=20, color=CREAM, align="upperCenter", best_fit=True),
    ])
    children = [
        touch_blocker(),
        node("root", rect(size=(10, 10)), children=[panel_node]),
    ]
    bindings = {"root": "root", "nameInfo": "root/panel/nameInfo", "cd": "root/panel/cdLine/cd",
                "Desc": "root/panel/Desc"}
    return page("PageSkillInfo", "PageSkillInfo", children, bindings, {"minShowTimeLen": 0})


# ----------------------------------------------------------------------------- output

def main():
    files = {
        "Scenes/RunPages/PageRewardList.prefab": reward_list_page(),
        "Scenes/RunPages/PageRewardReplaceSkill.prefab": replace_skill_page(),
        "Scenes/RunPages/PageMonstorInfo.prefab": monster_info_page(),
        "Scenes/RunPages/PageSkillInfo.prefab": skill_info_page(),
    }
    return write_all(files)


if __name__ == "__main__":
    sys.exit(main())
