#!/usr/bin/env python3
"""Writes the node trees of the shops and the chapter choice (JSON, see docs/resources.md): the in-run
shop under resources/Scenes/RunPages/, the chapter trader and the chapter selection under
resources/Scenes/Menus/.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up).

    python3 tools/ui/make_shop_pages.py          # rewrites the files
    python3 tools/ui/make_shop_pages.py --check  # fails when a file is out of date
"""
import os
import re
import sys

from prefab_files import ROOT, write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

# Text ids of the menu texts.
T_SHOP, T_BUY, T_RESTOCK, T_MERCHANT, T_CHAPTERS = 71018, 71019, 71020, 71049, 71450

WARE = (196, 232)
GOLD_ICON = "Icon/UI/gold.svg"


# ----------------------------------------------------------------------------- the shops

def ware_button(i):
    """One ware: child 0 its highlight, 1 its icon, 2 the icon's plate, 3 its price, 4 its currency."""
    w, h = WARE
    return node("ware%d" % i, rect(size=WARE), [image("UI/panel_dark.svg", raycast=True, sliced=20),
                                                {"type": "Button"}], [
        node("highlight", fill(-8), [image("UI/selected_marker.svg", sliced=30)], active=False),
        picture("icon", rect((0, 30), (112, 112)), None),
        node("plate", rect((0, 30), (136, 136)), [image("UI/card_frame.svg")]),
        label("price", rect((32, -h / 2 + 34), (110, 44)), "0", size=32, color=GOLD, bold=True, outline=3,
              align="middleLeft", wrap=False),
        picture("currency", rect((-48, -h / 2 + 34), (40, 40)), GOLD_ICON),
    ])


def wares_panel(name, active=True, children=()):
    """The six ware buttons, the description of the selected one and the buy button."""
    grid_w = 3 * WARE[0] + 2 * 16
    return node(name, fill(), active=active, children=[
        node("buttons", rect((0, 90), (grid_w, 2 * WARE[1] + 16)),
             [{"type": "Layout", "kind": "grid", "cellSize": list(WARE), "spacing": [16, 16],
               "constraint": "columns", "constraintCount": 3, "childAlignment": "upperCenter"}],
             [ware_button(i) for i in range(6)]),
        panel("descPanel", rect((0, -245), (620, 150)), "UI/panel_parchment.svg", raycast=False, children=[
            label("desc", fill(18), size=28, color=INK, best_fit=True)]),
        button("btn_buy", rect((0, -400), (320, 104)), "UI/button_green.svg", "Buy", T_BUY,
               caption_color="#0f2a0a", icon=GOLD_ICON),
    ] + list(children))


def shop_frame(title, title_id, children):
    """The dark cover and the shop's frame with its title and close button."""
    return [
        backdrop("c8"),
        panel("frame", rect((0, 0), (700, 1000)), "UI/panel.svg", children=[
            picture("shopIcon", rect((-250, 435), (72, 72)), "Icon/UI/shop.svg"),
            label("title", rect((0, 435), (360, 80)), title, title_id, size=54, color=GOLD, bold=True,
                  outline=5, wrap=False, best_fit=True),
            round_button("btn_close", (290, 435), "Icon/UI/close.svg", size=84),
        ] + children),
    ]


def amount(name, x, icon):
    """An icon and its number beside it."""
    return [picture(name + "Icon", rect((x - 45, 0), (44, 44)), icon),
            label(name + "Text", rect((x + 45, 0), (130, 44)), "0", size=32, color=CREAM, bold=True,
                  align="middleLeft", wrap=False)]


def wallet(with_revive):
    """The run's gold, and the player's revive points in the run."""
    kids = amount("gold", -125, GOLD_ICON) + amount("revive", 85, "Icon/UI/revive.svg") if with_revive else \
        amount("gold", -20, GOLD_ICON)
    return panel("wallet", rect((0, 355), (420 if with_revive else 240, 64)), "UI/panel_dark.svg", border=20,
                 raycast=False, children=kids)


def gate_panel():
    """Shut after a purchase: a rewarded advert or 30 gold opens the shop again."""
    return node("AdsNode", fill(), active=False, children=[
        picture("lock", rect((0, 150), (180, 180)), "Icon/UI/lock.svg"),
        label("adsDesc", rect((0, -20), (580, 120)), size=32, color=CREAM, best_fit=True),
        button("btn_ads", rect((0, -160), (420, 104)), "UI/button_blue.svg", "Restock", T_RESTOCK,
               caption_color="#0d1f3a", icon="Icon/UI/advert.svg"),
        button("btn_refresh", rect((0, -290), (420, 104)), "UI/button_green.svg", "30", 0,
               caption_color="#0f2a0a", icon=GOLD_ICON),
    ])


def game_shop_page():
    f = "frame/"
    children = shop_frame("Shop", T_SHOP, [
        wallet(True),
        wares_panel("listNode", children=[
            picture("skillSlot", rect((0, 0), (112, 112)), "Icon/UI/slot.svg", active=False)]),
        gate_panel(),
        node("input", rect(size=(10, 10)), active=False),
    ])
    bindings = {
        "listNode": f + "listNode", "AdsNode": f + "AdsNode", "goldIcon": f + "wallet/goldIcon",
        "reviveIcon": f + "wallet/reviveIcon", "goldText": f + "wallet/goldText",
        "reviveText": f + "wallet/reviveText", "buttons": f + "listNode/buttons",
        "skillSlot": f + "listNode/skillSlot", "desc": f + "listNode/descPanel/desc",
        "btn_buy": f + "listNode/btn_buy", "adsDesc": f + "AdsNode/adsDesc", "btn_ads": f + "AdsNode/btn_ads",
        "btn_refresh": f + "AdsNode/btn_refresh", "btn_close": f + "btn_close", "input": f + "input",
    }
    return page("PageGameShop", "PageGameShop", children, bindings)


def chapter_shop_page():
    f = "frame/"
    children = shop_frame("Merchant", T_MERCHANT, [wallet(False), wares_panel("list")])
    bindings = {"buttons": f + "list/buttons", "desc": f + "list/descPanel/desc", "btn_buy": f + "list/btn_buy",
                "btn_close": f + "btn_close", "goldText": f + "wallet/goldText"}
    return page("PageChapterShop", "PageChapterShop", children, bindings)


# ----------------------------------------------------------------------------- chapter selection

def chapter_count():
    with open(os.path.join(ROOT, "Config", "Chapter.xml"), encoding="utf-8") as f:
        return len(re.findall(r"<row\b", f.read()))


def chapter_select_page():
    count = chapter_count()
    chapter = node("chapter", rect(size=(480, 120)), [image("UI/button.svg", raycast=True, sliced=28),
                                                      {"type": "Button"}], [
        label("label", rect((40, 4), (356, 100)), size=46, color=INK, bold=True, wrap=False, best_fit=True),
        picture("icon", rect((-180, 2), (72, 72)), "Icon/UI/chapter.svg"),
    ])
    children = [
        node("bg", fill(), [image("UI/bg_menu.svg", raycast=True)]),
        round_button("btn_back", (-315, 598), "Icon/UI/back.svg"),
        label("title", rect((0, 470), (600, 100)), "Choose a chapter", T_CHAPTERS, size=64, color=GOLD, bold=True, outline=6,
              wrap=False, best_fit=True),
        node("chaptersRoot", rect((0, 30), (520, 760)),
             [{"type": "Layout", "kind": "vertical", "spacing": 36, "childAlignment": "upperCenter"}],
             [dict(chapter, name="chapter%d" % (i + 1)) for i in range(count)]),
    ]
    bindings = {"chaptersRoot": "chaptersRoot", "btn_back": "btn_back"}
    return page("PageChapterSelect", "PageChapterSelect", children, bindings)


# ----------------------------------------------------------------------------- output

def main():
    files = {
        "Scenes/RunPages/PageGameShop.prefab": game_shop_page(),
        "Scenes/Menus/PageChapterShop.prefab": chapter_shop_page(),
        "Scenes/Menus/PageChapterSelect.prefab": chapter_select_page(),
    }
    return write_all(files)


if __name__ == "__main__":
    sys.exit(main())
