#!/usr/bin/env python3
"""Writes the node trees of the progress pages (JSON, see docs/resources.md) under resources/Scenes/Menus/:
the hero talent tree, the achievement list and the ranking list.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up).

    python3 tools/ui/make_progress_pages.py          # rewrites the files
    python3 tools/ui/make_progress_pages.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

# Text ids of the menu texts.
T_TALENTS, T_ACHIEVEMENTS, T_RANKING = 71014, 71015, 71016
T_TALENT_POINTS, T_LEARN, T_RESET = 71028, 71029, 71030
T_LOADING = 71500
T_NO_SCORES, T_BEST_DEPTHS = 71602, 71604

TALENT_NODE = 120
TIER_SCALES = [1.1, 0.9, 0.95, 1.0]


def span(left=0, bottom=0, right=0, top=0):
    """Stretched over the parent with the given insets (a negative top reaches below the top edge)."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [(left - right) / 2, (bottom + top) / 2],
            "size": [-(left + right), top - bottom]}


def title_bar(caption, caption_id, back_name):
    return [
        round_button(back_name, (-315, 598), "Icon/UI/back.svg"),
        label("title", rect((0, 598), (420, 80)), caption, caption_id, size=52, color=GOLD, bold=True, outline=4,
              wrap=False, best_fit=True),
    ]


# ----------------------------------------------------------------------------- talent page

def talent_node():
    """A node view: child 0 the frame (open or closed), child 1 the talent's icon."""
    return node("defaultTalent", rect(size=(TALENT_NODE, TALENT_NODE)), [image(color="#00000000", raycast=True),
                                                                          {"type": "Button"}], [
        node("frame", fill(), [image("UI/talent_frame_open.svg")]),
        node("icon", fill(22), [image(aspect=True)]),
    ])


def talent_page():
    tree = node("tree", rect((0, 140), (720, 740)), children=[
        node("lineRoot", fill()),
        node("lineDefault", rect(size=(10, 64), pivot=(0.5, 0)), [image("UI/talent_link.svg")], active=False),
        node("talentRoot", fill()),
        talent_node(),
        node("selectImg", rect(size=(240, 240)), [image("UI/select_ring.svg")]),
    ])
    children = [
        node("bg", fill(), [image("UI/bg_menu.svg", raycast=True)]),
        *title_bar("Talents", T_TALENTS, "btn_back"),
        panel("points", rect((262, 598), (196, 70)), "UI/panel_dark.svg", border=20, raycast=False, children=[
            picture("icon", rect((-58, 0), (44, 44)), "Icon/UI/talent.svg"),
            label("canUsePoint", rect((24, 0), (110, 44)), "0", size=34, color=GOLD, bold=True, align="middleLeft",
                  wrap=False),
        ]),
        panel("treeFrame", rect((0, 140), (720, 760)), "UI/panel_stone.svg", raycast=False),
        tree,
        panel("detail", rect((0, -390), (704, 240)), "UI/panel_parchment.svg", raycast=False, children=[
            label("talentName", rect((0, 78), (640, 50)), size=34, color="#5a2d0c", bold=True, wrap=False,
                  best_fit=True),
            label("talentDesc", rect((0, 4), (640, 90)), size=28, color=INK, best_fit=True),
            label("needpoint", rect((0, -74), (640, 40)), size=26, color="#7a4a12", bold=True, wrap=False,
                  best_fit=True),
        ]),
        node("buttons", rect((0, -585), (704, 116)),
             [{"type": "Layout", "kind": "horizontal", "spacing": 40, "childAlignment": "middleCenter"}], [
            button("btn_reset", rect(size=(300, 104)), "UI/button_red.svg", "Reset", T_RESET,
                   caption_color="#2a0a0a", icon="Icon/UI/reset.svg"),
            button("btn_learn", rect(size=(300, 104)), "UI/button_green.svg", "Learn", T_LEARN,
                   caption_color="#0f2a0a", icon="Icon/UI/unlock.svg"),
        ]),
    ]
    bindings = {"lineRoot": "tree/lineRoot", "lineDefault": "tree/lineDefault", "talentRoot": "tree/talentRoot",
                "defaultTalent": "tree/defaultTalent", "selectImg": "tree/selectImg",
                "canUsePoint": "points/canUsePoint", "talentName": "detail/talentName",
                "talentDesc": "detail/talentDesc", "needpoint": "detail/needpoint",
                "btn_back": "btn_back", "btn_reset": "buttons/btn_reset", "btn_learn": "buttons/btn_learn"}
    props = {"opended": "UI/talent_frame_open.svg", "closeed": "UI/talent_frame_closed.svg",
             "sizeList": TIER_SCALES}
    return page("PageHeroTalent", "PageHeroTalent", children, bindings, props)


# ----------------------------------------------------------------------------- lists

def scroll_list(r, item, row_space):
    """A vertical scroll view clipped to its rectangle, its content holding the item template."""
    return node("scrollList", r, [image(color="#00000000", raycast=True), {"type": "RectMask"},
                                  {"type": "ScrollRect", "content": "content", "horizontal": False},
                                  {"type": "ScrollList", "item": "content/item", "rowSpace": row_space}],
                [node("content", rect(size=(700, 0), anchor=(0, 1), pivot=(0, 1)), children=[item])])


def achievement_item():
    """Child 0 the icon, 1 the three stars, 2 the name, 3 the progress, 4 the done mark."""
    return node("item", rect(size=(700, 132), anchor=(0, 1), pivot=(0, 1)),
                [image("UI/row_frame.svg", sliced=22)], [
        picture("icon", rect((-282, 0), (96, 96)), None),
        node("stars", rect((244, 30), (150, 44)), children=[
            node("star%d" % i, rect(((i - 1) * 48, 0), (44, 44)), [image("UI/star_on.svg", aspect=True)])
            for i in range(3)]),
        label("name", rect((-20, 32), (380, 50)), size=30, color=GOLD, bold=True, align="middleLeft",
              wrap=False, best_fit=True),
        label("desc", rect((40, -28), (500, 56)), size=24, color=CREAM, align="middleLeft", best_fit=True),
        picture("done", rect((290, -30), (56, 56)), "Icon/UI/ok.svg", color="#7fe07a", active=False),
    ], active=False)


def achievement_page():
    children = [
        node("bg", fill(), [image("UI/bg_menu.svg", raycast=True)]),
        *title_bar("Achievements", T_ACHIEVEMENTS, "btn_close"),
        round_button("btn_reset", (315, 598), "Icon/UI/reset.svg"),
        panel("progress", rect((0, 505), (240, 64)), "UI/panel_dark.svg", border=20, raycast=False, children=[
            picture("icon", rect((-70, 0), (44, 44)), "Icon/UI/trophy.svg"),
            label("proValue", rect((22, 0), (140, 44)), "0/0", size=32, color=CREAM, bold=True, wrap=False),
        ]),
        scroll_list(span(25, 70, 25, -220), achievement_item(), 12),
    ]
    bindings = {"scrollList": "scrollList", "proValue": "progress/proValue", "btn_close": "btn_close",
                "btn_reset": "btn_reset"}
    return opening_sound(page("PageAchievement", "PageAchievement", children, bindings))


def hidden(n):
    n["active"] = False
    return n


def opening_sound(page_node, sound="music/UI_Tab.mp3"):
    """The page sounds each time it opens (a sound player that plays when it is enabled)."""
    page_node["components"].append({"type": "AudioPlayer", "audio": sound, "autoPlay": True})
    return page_node


def rank_item():
    """Child 0 the place badge (its child the place), 1 the crest, 2 the name, 3 the score, 4 a board's heading,
    5 the mark of the player's own score."""
    return node("item", rect(size=(700, 100), anchor=(0, 1), pivot=(0, 1)),
                [image("UI/row_frame.svg", sliced=22)], [
        node("place", rect((-290, 0), (76, 76)), [image("UI/badge.svg", aspect=True)], [
            label("number", fill(), size=30, color="#ffffff", bold=True, outline=3, wrap=False)]),
        picture("crest", rect((-200, 0), (60, 60)), "Icon/UI/trophy.svg"),
        # the longest name (sixteen letters, no space) on one line at the smallest readable size: the
        # regular face, from the crest to the score
        label("name", rect((0, 0), (330, 50)), size=30, color=CREAM, align="middleLeft", wrap=False,
              best_fit=True),
        label("score", rect((250, 0), (160, 50)), size=30, color=GOLD, bold=True, align="middleRight",
              wrap=False),
        hidden(label("board", rect((0, 0), (640, 60)), size=36, color=GOLD, bold=True, outline=3, wrap=False,
                     best_fit=True)),
        node("mine", rect((-338, 0), (10, 80)), [image(color=GOLD)], active=False),
    ], active=False)


def rank_page():
    spin = {"type": "Animator", "default": "turn",
            "states": {"turn": {"loop": True, "length": 1.6,
                                "tracks": [{"path": "", "property": "rotation",
                                            "keys": [[0, 0], [0.5, 0], [0.8, -180], [1.3, -180], [1.6, -360]],
                                            "smooth": True}]}}}
    children = [
        node("bg", fill(), [image("UI/bg_menu.svg", raycast=True)]),
        *title_bar("Ranking", T_RANKING, "btn_close"),
        label("subtitle", rect((0, 520), (640, 50)), "Best depth on each difficulty", T_BEST_DEPTHS, size=30,
              color=CREAM, wrap=False, best_fit=True),
        scroll_list(span(25, 70, 25, -240), rank_item(), 10),
        hidden(label("empty", rect((0, 40), (600, 60)), "No scores yet", T_NO_SCORES, size=36, color=CREAM,
                     bold=True, wrap=False, best_fit=True)),
        node("loading", rect((0, 40), (400, 260)), active=False, children=[
            node("mark", rect((0, 50), (120, 120)), [image("Icon/Talent/hourglass.svg", color=GOLD, aspect=True),
                                                     spin]),
            label("text", rect((0, -70), (400, 56)), "Loading...", T_LOADING, size=34, color=CREAM, bold=True,
                  wrap=False),
        ]),
    ]
    bindings = {"scrollList": "scrollList", "loading": "loading", "empty": "empty", "btn_close": "btn_close"}
    return opening_sound(page("PageRank", "PageRank", children, bindings))


# ----------------------------------------------------------------------------- output

def main():
    files = {
        "Scenes/Menus/PageHeroTalent.prefab": talent_page(),
        "Scenes/Menus/PageAchievement.prefab": achievement_page(),
        "Scenes/Menus/PageRank.prefab": rank_page(),
    }
    return write_all(files)


if __name__ == "__main__":
    sys.exit(main())
