#!/usr/bin/env python3
"""Writes the node trees of the chapter story's map screens under resources/Scenes/Menus/ (JSON, see
docs/resources.md): the story map page with its level view template (four node slots), its link line
template, the dark mask and the hero's bars, and the skills overlay with the bag button.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up). The map's top bar
moves 100 units up when the page opens, so it is placed 100 units lower here.

    python3 tools/ui/make_story_pages.py          # rewrites the files
    python3 tools/ui/make_story_pages.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

ICON = "Icon/UI/"
# Text ids of the menu texts.
T_SKILLS = 71047

SLOTS = 4              # node slots per level
SLOT_SPACING = 172     # between the slots' centres
LEVEL_HEIGHT = 250     # one level's band on the map
NODE_SIZE = 130        # a node's picture while it cannot be entered
SKILL_SLOTS = 8
TOP_DROP = 100         # the top bar rises by this much when the page opens

NODE_TEXTURES = {
    "tex_battle": ICON + "node_battle.svg", "tex_battleMid": ICON + "node_battle_mid.svg",
    "tex_battleBoss": ICON + "node_battle_boss.svg", "tex_gift": ICON + "node_gift.svg",
    "tex_shop": ICON + "node_shop.svg", "tex_dialog": ICON + "node_dialog.svg",
    "tex_fire": ICON + "node_fire.svg", "tex_finished": ICON + "node_finished.svg",
}


# ----------------------------------------------------------------------------- the map

def node_view(slot):
    x = (slot - (SLOTS - 1) / 2) * SLOT_SPACING
    return node("node%d" % slot, rect((x, 0), (SLOT_SPACING, LEVEL_HEIGHT)), [{"type": "MapNodeView"}], [
        # The plate, sized and placed by the view; the node's own picture on it.
        node("image", rect(size=(NODE_SIZE, NODE_SIZE)), [image("UI/map_node.svg", raycast=True), {"type": "Button"}],
             [node("icon", fill(NODE_SIZE * 0.14), [image(NODE_TEXTURES["tex_battle"], aspect=True)])]),
    ])


def level_view():
    """The template of one level: placed on the map by the page, one band per level from the bottom."""
    return node("level", rect(size=(750, LEVEL_HEIGHT), anchor=(0.5, 0)), [{"type": "MapLevelView"}],
                [node_view(slot) for slot in range(SLOTS)])


def map_content():
    # The page sizes the content to the chapter (levels x 250 + 1000) and scrolls it by its anchored y.
    return node("content", rect(size=(750, 1334), anchor=(0.5, 1), pivot=(0.5, 1)), children=[
        # Reaches below the first level, where the map scrolls to at the chapter's start.
        node("parchment", rect((0, -LEVEL_HEIGHT * 2), (0, LEVEL_HEIGHT * 4), stretch=True),
             [image("UI/panel_parchment.svg", sliced=24)]),
        node("lines", fill(), children=[
            node("line", fill(), [{"type": "Line", "width": 9, "startColor": "#5a3618b0"}], active=False),
        ]),
        node("map", fill(), children=[level_view()]),
    ])


# ----------------------------------------------------------------------------- the top bar

def hero_bar(name, y, fill_sprite, width=340, height=30):
    """A bar frame whose fill the page scales in x from its left edge."""
    return node(name + "Bar", rect((-10, y), (width, height)), [image("UI/bar_frame.svg", sliced=14)], [
        node(name, rect((4, 0), (width - 8, height - 8), anchor=(0, 0.5), pivot=(0, 0.5)),
             [image(fill_sprite, sliced=10)]),
    ])


# How far the top band reaches below the top bar's middle: past its lowest parts (the buttons end at 169).
BAND_BELOW = 182
BAND_ABOVE = 40


def top_bar():
    h = 190
    return node("top", rect((0, -TOP_DROP), (750, h), anchor=(0.5, 1), pivot=(0.5, 1)), children=[
        # Opaque, from the screen's top to below the buttons and the level badge (the parts sit around the
        # bar's middle): the map's nodes pass under it and cannot be pressed there.
        # It also reaches above the bar, over the gap a long screen leaves above it.
        panel("band", rect((0, BAND_ABOVE), (0, BAND_ABOVE + h / 2 + BAND_BELOW), anchor_min=(0, 1), anchor_max=(1, 1),
                           pivot=(0.5, 1)),
              "UI/panel_info.svg", border=20),
        picture("plate", rect((-300, -h / 2), (128, 128)), "UI/portrait_frame.svg"),
        picture("playHeadIcon", rect((-300, -h / 2), (100, 100)), None),
        picture("lvBadge", rect((-252, -h / 2 - 44), (54, 54)), "UI/badge.svg"),
        label("lv", rect((-252, -h / 2 - 42), (54, 40)), "1", size=26, color="#ffffff", bold=True, outline=3,
              wrap=False),
        label("playName", rect((-10, -44), (340, 44)), size=32, color=GOLD, bold=True, align="middleLeft",
              wrap=False, best_fit=True),
        hero_bar("hpPro", -98, "UI/bar_fill_hp.svg"),
        label("hpText", rect((-10, -98), (340, 30)), "0/0", size=22, color="#ffffff", bold=True, outline=2,
              wrap=False),
        hero_bar("expPro", -140, "UI/bar_fill_exp.svg", height=22),
        picture("goldIcon", rect((218, -44), (44, 44)), ICON + "gold.svg"),
        label("gold", rect((290, -44), (100, 44)), "0", size=30, color=CREAM, bold=True, align="middleLeft",
              wrap=False, best_fit=True),
        round_button("btn_back", (198, -128), ICON + "back.svg", size=82),
        round_button("btn_setting", (290, -128), ICON + "settings.svg", size=82),
    ])


# ----------------------------------------------------------------------------- the attribute panel

ATTRIBUTES = [("attack", "attack.svg"), ("hprestore", "hp_restore.svg"), ("stepRestore", "step_restore.svg"),
              ("defenceRestore", "defence_restore.svg"), ("avoidRate", "avoid.svg"), ("critRate", "crit.svg"),
              ("critRateMagic", "magic_crit.svg")]


def attribute_row(i, name, icon):
    column, row = i % 2, i // 2
    x, y = -135 + 270 * column, 200 - 84 * row
    return node(name + "Row", rect((x, y), (250, 70)), [image("UI/row_frame.svg", sliced=22)], [
        picture("icon", rect((-86, 0), (50, 50)), ICON + icon),
        label(name, rect((30, 0), (160, 50)), size=30, color=CREAM, bold=True, align="middleLeft", wrap=False,
              best_fit=True),
    ])


def attribute_panel():
    # Any touch on the panel or around it closes it.
    return node("attribute", fill(), [image(color="#000000a0", raycast=True), {"type": "Button"}], active=False,
                children=[
        panel("frame", rect((0, 20), (600, 600)), "UI/panel.svg", children=[
            *[attribute_row(i, name, icon) for i, (name, icon) in enumerate(ATTRIBUTES)],
            label("skillsCaption", rect((0, -150), (520, 40)), "Skills", T_SKILLS, size=28, color="#c9b88f",
                  bold=True, wrap=False),
            node("skills", rect((0, -220), (560, 70)),
                 [{"type": "Layout", "kind": "horizontal", "spacing": 8, "childAlignment": "middleCenter"}],
                 [node("skill%d" % i, rect(size=(62, 62)), [image(aspect=True)]) for i in range(SKILL_SLOTS)]),
        ]),
    ])


# ----------------------------------------------------------------------------- the pages

def story_map_page():
    children = [
        node("bg", fill(), [image("UI/bg_menu.svg", raycast=True)]),
        # A drag anywhere on the map scrolls it by hand.
        # It clips the map to the page: on a long screen nothing of it shows in the bars around the canvas.
        node("view", fill(), [image(color="#00000000", raycast=True), {"type": "RectMask"}],
             children=[map_content()]),
        # Dark over the map but for a soft hole on the nodes that can be entered; it takes every touch
        # until the map has scrolled into place.
        node("MapMask", fill(), [{"type": "Mask", "color": "#000000", "softEdge": 90, "raycast": True}]),
        node("warringImg", fill(), [image("UI/warning_heavy.svg")], active=False),
        top_bar(),
        # The tips rope opens and closes with the map, at the right edge beside the settings button.
        node("TipsRope", fill(), prefab="Scenes/Common/TipsRope.prefab"),
        round_button("btn_attribute", (300, -600), ICON + "hero.svg", size=104),
        attribute_panel(),
    ]
    bindings = {
        "top": "top", "map": "view/content/map", "MapMask": "MapMask", "playName": "top/playName",
        "playHeadIcon": "top/playHeadIcon", "hpPro": "top/hpProBar/hpPro", "expPro": "top/expProBar/expPro",
        "hpText": "top/hpText", "lv": "top/lv", "goldIcon": "top/goldIcon", "gold": "top/gold",
        "btn_back": "top/btn_back", "btn_setting": "top/btn_setting", "btn_attribute": "btn_attribute",
        "attribute": "attribute", "skills": "attribute/frame/skills", "warringImg": "warringImg",
        "lineRendererTemplete": "view/content/lines/line",
    }
    for name, _ in ATTRIBUTES:
        bindings[name] = "attribute/frame/%sRow/%s" % (name, name)
    props = dict(NODE_TEXTURES)
    props["warring2"] = "UI/warning_heavy.svg"
    return page("PageStoryMap", "PageStoryMap", children, bindings, props)


def skill_slot(i):
    return node("slot%d" % i, rect(size=(64, 64)), [image("UI/skill_slot.svg", sliced=12)],
                [node("image", fill(6), [image(aspect=True)])])


def story_map_skills_page():
    # Only its buttons and the open list take touches: the map under it stays playable.
    width = SKILL_SLOTS * 70 + 24
    children = [
        node("skillList", rect((20, 130), (width, 92), anchor=(0, 0), pivot=(0, 0)),
             [image("UI/panel_dark.svg", raycast=True, sliced=20),
              {"type": "Layout", "kind": "horizontal", "padding": [12, 12, 14, 14], "spacing": 6,
               "childAlignment": "middleCenter"}],
             [skill_slot(i) for i in range(SKILL_SLOTS)], active=False),
        round_button("btnOpenList", (-300, -600), ICON + "bag.svg", size=104),
        round_button("btnCloseList", (-300, -600), ICON + "close.svg", size=104, active=False),
    ]
    bindings = {"skillList": "skillList", "btnOpenList": "btnOpenList", "btnCloseList": "btnCloseList"}
    return page("PageStoryMapSkills", "PageStoryMapSkills", children, bindings)


# ----------------------------------------------------------------------------- output

def main():
    files = {
        "Scenes/Menus/PageStoryMap.prefab": story_map_page(),
        "Scenes/Menus/PageStoryMapSkills.prefab": story_map_skills_page(),
    }
    return write_all(files)


if __name__ == "__main__":
    sys.exit(main())
