#!/usr/bin/env python3
"""Writes the node trees (JSON, see docs/resources.md) of the settings page and the user guide
under resources/Scenes/Menus/, and of the tips rope, resources/Scenes/Common/TipsRope.prefab,
which hangs inside the game page and the story map.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up).

    python3 tools/ui/make_setting_pages.py          # rewrites the files
    python3 tools/ui/make_setting_pages.py --check  # fails when a file is out of date
"""
import os
import sys

from prefab_files import write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from texts_fixed import GUIDE_PAGES, TIPS  # noqa: E402

T_SETTINGS, T_MUSIC, T_SOUND, T_CLOSE = 71005, 71006, 71007, 71012
T_SAVE_AND_QUIT, T_QUIT_WITHOUT_SAVING, T_GUIDE = 71033, 71034, 71039


# ----------------------------------------------------------------------------- settings page

def switch_row(name, y, icon, caption, caption_id):
    """An icon, a caption and a switch whose knob sits at x = 50 (on) or -50 (off)."""
    return [
        picture(name + "Icon", rect((-230, y), (72, 72)), icon),
        label(name + "Caption", rect((-45, y), (250, 64)), caption, caption_id, size=32, color=CREAM, bold=True,
              align="middleLeft", wrap=False, best_fit=True),
        node(name + "Switch", rect((190, y), (180, 76)), [image("UI/switch_off.svg", raycast=True),
                                                          {"type": "Button"}],
             [node("knob", rect((50, 0), (76, 76)), [image("UI/switch_knob_lit.svg")])]),
    ]


def setting_page():
    children = [
        backdrop("c0"),
        panel("frame", rect((0, 30), (620, 820)), "UI/panel.svg", children=[
            label("title", rect((0, 340), (480, 80)), "Settings", T_SETTINGS, size=56, color=GOLD, bold=True,
                  outline=5, wrap=False, best_fit=True),
            round_button("btn_close", (250, 348), "Icon/UI/close.svg", size=84),
            *switch_row("music", 200, "Icon/UI/music.svg", "Music", T_MUSIC),
            *switch_row("effect", 80, "Icon/UI/sound_on.svg", "Sound effects", T_SOUND),
            node("rule", rect((0, 0), (520, 4)), [image(color="#8f6d3e")]),
            # The guide always; the ways out of a story only while one is played.
            node("buttons", rect((0, -200), (460, 340)),
                 [{"type": "Layout", "kind": "vertical", "spacing": 14, "childAlignment": "upperCenter"}], [
                button("btn_guide", rect(size=(460, 100)), "UI/button.svg", "Guide", T_GUIDE, caption_size=34,
                       icon="Icon/UI/help.svg"),
                button("btn_back", rect(size=(460, 100)), "UI/button_blue.svg", "Save and quit", T_SAVE_AND_QUIT,
                       caption_size=34, caption_color="#0d1f3a", icon="Icon/UI/exit.svg"),
                button("btn_escape", rect(size=(460, 100)), "UI/button_red.svg", "Quit without saving",
                       T_QUIT_WITHOUT_SAVING, caption_size=30, caption_color="#2a0a0a", icon="Icon/UI/skull.svg"),
            ]),
        ]),
    ]
    f = "frame/"
    bindings = {"musicOn": f + "musicSwitch/knob", "effectOn": f + "effectSwitch/knob",
                "musicSwitch": f + "musicSwitch", "effectSwitch": f + "effectSwitch",
                "btn_guide": f + "buttons/btn_guide", "btn_back": f + "buttons/btn_back",
                "btn_escape": f + "buttons/btn_escape", "btn_close": f + "btn_close"}
    return page("PageSetting", "PageSetting", children, bindings, {"audioPlayer": "music/UI_Button.mp3"})


# ----------------------------------------------------------------------------- user guide

GUIDE_W, GUIDE_H = 600, 700


def guide_page():
    count = len(GUIDE_PAGES)
    pictures = [node("page%d" % (i + 1), rect((i * GUIDE_W, 0), (GUIDE_W, GUIDE_H)), [image()])
                for i in range(count)]
    dot_step = 40
    dots = [node("dot%d" % i, rect(((i - (count - 1) / 2) * dot_step, 0), (26, 26)), [image("UI/dot_off.svg")])
            for i in range(count)]
    children = [
        backdrop("d8"),
        panel("frame", rect((0, 10), (690, 1150)), "UI/panel_stone.svg", children=[
            label("title", rect((0, 515), (560, 80)), "Guide", T_GUIDE, size=54, color=GOLD, bold=True, outline=5,
                  wrap=False, best_fit=True),
            # The strip of pictures slides inside its window; drags anywhere on the window turn pages.
            node("window", rect((0, 105), (GUIDE_W, GUIDE_H)),
                 [image(color="#00000000", raycast=True), {"type": "RectMask"}],
                 [node("content", rect(size=(GUIDE_W, GUIDE_H)), children=pictures)]),
            node("windowFrame", rect((0, 105), (GUIDE_W + 16, GUIDE_H + 16)), [image("UI/card_frame.svg", sliced=24)]),
            label("desc", rect((0, -335), (610, 150)), size=32, color=CREAM, best_fit=True),
            node("dots", rect((0, -435), (count * dot_step, 30)), children=dots),
            round_button("btn_pre", (-250, -505), "Icon/UI/back.svg", size=96),
            round_button("btn_next", (250, -505), "Icon/UI/next.svg", size=96),
            button("btn_close", rect((0, -505), (260, 96)), "UI/button_green.svg", "Close", T_CLOSE,
                   caption_size=36, caption_color="#0f2a0a", active=False),
        ]),
    ]
    f = "frame/"
    bindings = {"content": f + "window/content", "dragArea": f + "window", "desc": f + "desc", "dots": f + "dots",
                "btn_pre": f + "btn_pre", "btn_next": f + "btn_next", "btn_close": f + "btn_close"}
    props = {"descId": GUIDE_PAGES, "active": "UI/dot_on.svg", "notActive": "UI/dot_off.svg"}
    return page("PageUserGuid", "PageUserGuid", children, bindings, props)


# ----------------------------------------------------------------------------- tips rope

ROPE_X, ROPE_LENGTH = 352, 320
# Where the scene hangs the rope on a long screen (the code moves it to 100 on other screens).
ROPE_Y_LONG = -50


def tips_rope():
    top = dict(anchor=(0.5, 1))
    children = [
        node("empty4Raycast", fill(), [image(color="#00000000", raycast=False)]),
        # Rests just above the screen's top edge; the pull drops it into view.
        panel("content", rect((0, 0), (660, 300), pivot=(0.5, 0), **top), "UI/panel_parchment.svg", raycast=True,
              children=[
            picture("icon", rect((-265, 10), (84, 84)), "Icon/UI/info.svg"),
            label("desc", rect((45, 0), (500, 240)), size=30, color=INK, bold=True, align="middleLeft",
                  best_fit=True),
        ]),
        node("rope", rect((ROPE_X, ROPE_Y_LONG), (24, ROPE_LENGTH), pivot=(0.5, 1), **top),
             [image("UI/rope.svg", raycast=True)],
             [node("handle", rect((0, 4), (44, 60), anchor=(0.5, 0), pivot=(0.5, 1)),
                   [image("UI/rope_handle.svg", raycast=True)])]),
    ]
    bindings = {"content": "content", "desc": "content/desc", "empty4Raycast": "empty4Raycast", "rope": "rope"}
    props = {"tipsList": "|".join(str(t) for t in TIPS)}
    # Clipped to the page it hangs over: the raised panel, resting above its top edge, stays out of
    # sight on a long screen too (where bars lie around the canvas).
    return node("TipsRope", fill(), [{"type": "TipsRope"}, {"type": "RectMask"}], children, bindings=bindings,
                props=props)


# ----------------------------------------------------------------------------- output

def main():
    files = {
        "Scenes/Menus/PageSetting.prefab": setting_page(),
        "Scenes/Menus/PageUserGuid.prefab": guide_page(),
        "Scenes/Common/TipsRope.prefab": tips_rope(),
    }
    return write_all(files)


if __name__ == "__main__":
    sys.exit(main())
