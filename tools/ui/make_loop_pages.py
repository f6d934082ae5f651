#!/usr/bin/env python3
"""Writes the node trees of the pages around a run (JSON, see docs/resources.md): the start page and
the hero page under resources/Scenes/Menus/, the death, level-up and dialogue pages
under resources/Scenes/RunPages/, and the shared message box, Effect/MsgBox.prefab.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up).

    python3 tools/ui/make_loop_pages.py          # rewrites the files
    python3 tools/ui/make_loop_pages.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

# Text ids of the menu texts.
T_TITLE, T_ENDLESS, T_CHAPTER, T_CONTINUE, T_START = 71000, 71001, 71002, 71003, 71004
T_OK, T_CLOSE = 71010, 71012
T_REVIVE, T_GIVE_UP, T_GAME_OVER, T_LEVEL_UP, T_CHOOSE = 71021, 71022, 71023, 71024, 71025
T_DIFFICULTY, T_TALENT_POINTS, T_REVIVE_COINS, T_EXP_EARNED = 71027, 71028, 71032, 71054
T_CHAPTERS = 71450


# ----------------------------------------------------------------------------- start page

def start_page():
    children = [
        node("bg", fill(), [image("UI/bg_start.svg")]),
        label("title", rect((0, -190), (720, 200), anchor=(0.5, 1), pivot=(0.5, 1)), "Dungeon", T_TITLE,
              size=132, color=GOLD, bold=True, outline=6, wrap=False),
        button("btn_endless", rect((0, -170), (380, 112)), caption="Endless", caption_id=T_ENDLESS, caption_size=46),
        button("btn_chapter", rect((0, -320), (380, 112)), caption="Chapter", caption_id=T_CHAPTER, caption_size=46),
        node("tools", rect((0, -560), (700, 110)), [{"type": "Layout", "kind": "horizontal", "spacing": 28,
                                                    "childAlignment": "middleCenter"}], [
            round_button("btn_" + name, (0, 0), "Icon/UI/%s.svg" % icon) for name, icon in START_TOOLS]),
        # The credits: the icons' home page (the page opens only its fixed, allowed addresses).
        round_button("btn_url", (315, 612), "Icon/UI/info.svg", size=76),
    ]
    bindings = {"bg": "bg", "btn_endless": "btn_endless", "btn_chapter": "btn_chapter", "btn_url": "btn_url"}
    bindings.update({"btn_" + name: "tools/btn_" + name for name, _ in START_TOOLS})
    return page("PageStart", "PageStart", children, bindings, {"url": "https://game-icons.net/"})


# The start page's row of round buttons: (binding after "btn_", icon).
START_TOOLS = [("setting", "settings"), ("achievement", "achievement"), ("rank", "trophy"),
               ("leadBoard", "leaderboard"), ("share", "share")]


# ----------------------------------------------------------------------------- hero page

HERO_CARD = (224, 236)
HERO_COLUMNS = 3
HERO_COUNT = 6
SKILL_ICONS = 14
DIFFICULTIES = 5


def hero_card(i):
    w, h = HERO_CARD
    return node("hero%d" % (i + 1), rect(size=HERO_CARD), [image("UI/panel.svg", raycast=True, sliced=24),
                                                           {"type": "Button"}], [
        picture("plate", rect((0, 36), (128, 128)), "UI/portrait_frame.svg"),
        picture("icon", rect((0, 36), (102, 102)), None),
        label("name", rect((0, -46), (w - 20, 36)), size=28, color=CREAM, bold=True, wrap=False, best_fit=True),
        picture("lvbk", rect((-w / 2 + 30, h / 2 - 32), (50, 50)), None),
        label("lv", rect((-w / 2 + 30, h / 2 - 36), (50, 36)), size=24, color="#ffffff", bold=True, outline=3,
              wrap=False),
        stars("lvStar", (0, -78), size=26, gap=4),
        bar("exp", rect((0, -104), (w - 36, 22))),
        label("expval", rect((0, -104), (w - 36, 26)), size=20, color="#ffffff", outline=2, wrap=False),
        picture("lock", rect((w / 2 - 34, h / 2 - 36), (44, 44)), "Icon/UI/lock.svg", active=False),
        node("info", rect((w / 2 - 34, h / 2 - 36), (44, 44)), active=False),
        node("select", fill(-6), [image("UI/selected_marker.svg", sliced=30)], active=False),
    ])


def talent_button(pos):
    """The selected hero's talents; child 0 is the mark that pulses while the hero's points buy a talent."""
    pulse = {"loop": True, "length": 0.9, "tracks": [{"path": "mark", "property": "scale",
                                                      "keys": [[0, 1], [0.45, 1.3], [0.9, 1]], "smooth": True}]}
    return node("talent", rect(pos, (84, 84)), [image("UI/button_round.svg", raycast=True), {"type": "Button"},
                                                {"type": "Animator", "default": "pulse", "states": {"pulse": pulse}}], [
        picture("mark", rect((30, 30), (30, 30)), "UI/dot_on.svg", active=False),
        picture("icon", rect((0, 2), (48, 48)), "Icon/UI/talent.svg"),
    ])


def hero_page():
    grid_w = HERO_COLUMNS * HERO_CARD[0] + (HERO_COLUMNS - 1) * 14
    children = [
        node("bg", fill(), [image("UI/bg_menu.svg")]),
        # The top bar: back, the story, the player's coins and revive points.
        round_button("btn_back", (-315, 598), "Icon/UI/back.svg"),
        round_button("btn_leadBoard", (-210, 598), "Icon/UI/leaderboard.svg"),
        round_button("btn_achievement", (-105, 598), "Icon/UI/achievement.svg"),
        label("storyType", rect((55, 598), (220, 70)), size=48, color=GOLD, bold=True, outline=4, wrap=False,
              best_fit=True),
        panel("wallet", rect((262, 598), (196, 104)), "UI/panel_dark.svg", border=20, raycast=False, children=[
            picture("gemIcon", rect((-60, 24), (40, 40)), "Icon/UI/gem.svg"),
            label("gem", rect((22, 24), (110, 40)), "0", size=30, color=CREAM, bold=True, align="middleLeft",
                  wrap=False),
            picture("reviveIcon", rect((-60, -24), (40, 40)), "Icon/UI/revive.svg"),
            label("revive", rect((22, -24), (110, 40)), "0", size=30, color=CREAM, bold=True, align="middleLeft",
                  wrap=False),
            node("adsTips", rect((0, -80), (180, 40)), active=False, children=[
                label("adsPrice", fill(), size=24, color=GOLD, bold=True, wrap=False)]),
        ]),
        # One button per hero, hero 1001 first.
        node("heroRoot", rect((0, 305), (grid_w, 2 * HERO_CARD[1] + 14)),
             [{"type": "Layout", "kind": "grid", "cellSize": list(HERO_CARD), "spacing": [14, 14],
               "constraint": "columns", "constraintCount": HERO_COLUMNS, "childAlignment": "upperCenter"}],
             [hero_card(i) for i in range(HERO_COUNT)]),
        # The selected hero.
        panel("detail", rect((0, -90), (704, 250)), "UI/panel_parchment.svg", raycast=False, children=[
            label("desc", rect((-45, 82), (560, 68)), size=24, color=INK, best_fit=True),
            talent_button((300, 72)),
            label("title", rect((0, 34), (650, 30)), size=24, color="#7a4a12", bold=True, wrap=False),
            # Two rows of nine hold the longest list of starting skills inside the parchment's rim.
            node("itemsRoot", rect((0, -56), (650, 144)),
                 [{"type": "Layout", "kind": "grid", "cellSize": [56, 56], "spacing": [8, 8],
                   "constraint": "columns", "constraintCount": 9, "childAlignment": "upperCenter"}],
                 [node("skill%d" % i, rect(size=(56, 56)), [image(aspect=True)]) for i in range(SKILL_ICONS)]),
        ]),
        # The difficulty of an endless story.
        panel("difficulty", rect((0, -345), (704, 252)), "UI/panel.svg", raycast=False, children=[
            label("caption", rect((0, 94), (600, 36)), "Difficulty", T_DIFFICULTY, size=24, color="#c9b88f",
                  bold=True, wrap=False, best_fit=True),
            node("diffcutlyLevelRoot", rect((0, 26), (640, 96)),
                 [{"type": "Layout", "kind": "horizontal", "spacing": 40, "childAlignment": "middleCenter"}],
                 [node("level%d" % i, rect(size=(92, 92)), [image("UI/button_round.svg", raycast=True)],
                       [label("number", rect((0, 3), (80, 60)), str(i + 1), size=40, color=CREAM, bold=True,
                              outline=3, wrap=False)])
                  for i in range(DIFFICULTIES)]),
            # on the chosen level (the page moves it there)
            node("selectedDiffcutly", rect((-264, 26), (112, 112)), [image("UI/select_ring.svg")]),
            label("diffcutlyTitle", rect((0, -50), (640, 36)), size=30, color=GOLD, bold=True, wrap=False,
                  best_fit=True),
            # two lines of room: a long text wraps at the smallest readable size on a small window
            label("diffcutlyDesc", rect((0, -94), (640, 50)), size=22, color=CREAM, wrap=False, best_fit=True),
        ]),
        # The chapters of a chapter story, where the difficulty of an endless one is.
        button("btn_chapters", rect((0, -345), (420, 112)), "UI/button.svg", "Choose a chapter", T_CHAPTERS,
               icon="Icon/UI/chapter.svg", active=False),
        # Starting.
        node("buttons", rect((0, -562), (704, 116)),
             [{"type": "Layout", "kind": "horizontal", "spacing": 30, "childAlignment": "middleCenter"}], [
            button("continueBtn", rect(size=(320, 108)), "UI/button_blue.svg", "Continue", T_CONTINUE,
                   caption_color="#0d1f3a", active=False),
            button("startBtn", rect(size=(320, 108)), "UI/button_green.svg", "Start", T_START,
                   caption_color="#0f2a0a"),
            button("startOnceBtn", rect(size=(320, 108)), "UI/button_green.svg", "Start", T_START,
                   caption_color="#0f2a0a", active=False),
            button("freeOnceBtn", rect(size=(320, 108)), "UI/button_green.svg", "Start", T_START,
                   caption_color="#0f2a0a", active=False),
        ]),
    ]
    bindings = {
        "storyType": "storyType", "gem": "wallet/gem", "revive": "wallet/revive",
        "adsTips": "wallet/adsTips", "adsPrice": "wallet/adsTips/adsPrice",
        "startBtn": "buttons/startBtn", "startOnceBtn": "buttons/startOnceBtn",
        "freeOnceBtn": "buttons/freeOnceBtn", "continueBtn": "buttons/continueBtn",
        "heroRoot": "heroRoot", "itemsRoot": "detail/itemsRoot", "desc": "detail/desc", "title": "detail/title",
        "diffcutlyLevelRoot": "difficulty/diffcutlyLevelRoot", "selectedDiffcutly": "difficulty/selectedDiffcutly",
        "diffcutlyTitle": "difficulty/diffcutlyTitle", "diffcutlyDesc": "difficulty/diffcutlyDesc",
        "btn_back": "btn_back", "btn_leadBoard": "btn_leadBoard", "btn_achievement": "btn_achievement", "btn_chapters": "btn_chapters",
        "talent": "detail/talent",
    }
    return page("PageHero", "PageHero", children, bindings)


# ----------------------------------------------------------------------------- death page

def revive_panel():
    return node("reviveNode", fill(), active=False, children=[
        panel("frame", rect((0, 40), (640, 760)), "UI/panel_stone.svg", children=[
            label("continueDepth", rect((0, 310), (560, 50)), size=36, color=CREAM, bold=True, wrap=False),
            label("continueTitle", rect((0, 235), (580, 90)), size=72, color=GOLD, bold=True, outline=5,
                  wrap=False, best_fit=True),
            picture("reviveIcon", rect((0, 70), (210, 210)), "Icon/UI/revive.svg"),
            label("continueDesc", rect((0, -80), (560, 60)), size=34, color=CREAM, wrap=False, best_fit=True),
            button("btn_revive", rect((0, -180), (440, 110)), "UI/button_green.svg", "Revive", T_REVIVE,
                   caption_color="#0f2a0a", icon="Icon/UI/advert.svg"),
            button("btn_notRevive", rect((0, -290), (300, 84)), "UI/button_red.svg", "Give up", T_GIVE_UP,
                   caption_size=32, caption_color="#2a0a0a"),
        ]),
    ])


def game_over_panel():
    return node("gameOverNode", fill(), active=False, children=[
        label("title", rect((0, 540), (700, 110)), "Game over", T_GAME_OVER, size=84, color=GOLD, bold=True,
              outline=6, wrap=False, best_fit=True),
        picture("plate", rect((0, 330), (240, 240)), "UI/portrait_frame.svg"),
        picture("icon", rect((0, 330), (190, 190)), None),
        panel("summary", rect((0, 20), (640, 300)), "UI/panel_dark.svg", border=20, raycast=False, children=[
            label("difficutyDesc", rect((0, 110), (580, 48)), size=36, color=GOLD, bold=True, wrap=False),
            label("depthExpDesc", rect((0, 60), (580, 40)), size=30, color=CREAM, wrap=False, best_fit=True),
            label("expCaption", rect((0, 8), (580, 36)), "Experience earned", T_EXP_EARNED, size=26,
                  color="#c9b88f", wrap=False),
            node("depthExpAdd", rect((-40, -60), (360, 90)),
                 [text("", 76, GOLD, bold=True, outline=5, wrap=False), localized(),
                  {"type": "RollNumberText", "format": "+{0}"}]),
            label("vip", rect((200, -68), (200, 44)), size=28, color="#9fd6ff", bold=True, wrap=False),
        ]),
        panel("level", rect((0, -270), (640, 220)), "UI/panel.svg", raycast=False, children=[
            picture("levelIcon", rect((-228, 10), (130, 130)), None),
            label("LevelVal", rect((-228, -70), (130, 44)), size=34, color="#ffffff", bold=True, outline=3,
                  wrap=False),
            stars("starRoot", (70, 50), size=46, gap=8),
            bar("sliderExp", rect((70, -20), (380, 38))),
            label("ExpVal", rect((70, -20), (380, 38)), size=22, color="#ffffff", bold=True, outline=2,
                  wrap=False),
        ]),
        node("endButtons", rect((0, -510), (640, 120)),
             [{"type": "Layout", "kind": "horizontal", "spacing": 30, "childAlignment": "middleCenter"}], [
            button("btn_restart", rect(size=(380, 110)), "UI/button_green.svg", "Continue", T_CONTINUE,
                   caption_color="#0f2a0a", icon="Icon/UI/next.svg"),
            round_button("btn_share", (0, 0), "Icon/UI/share.svg", size=104),
            round_button("btn_storeReview", (0, 0), "Icon/UI/star.svg", size=104, active=False),
        ]),
        node("storeReviewTips", rect((0, -600), (600, 40)), active=False),
    ])


def hero_level_up_panel():
    return node("heroLvUpNode", fill(), active=False, children=[
        backdrop("b0"),
        panel("frame", rect((0, 30), (620, 760)), "UI/panel.svg", children=[
            label("title", rect((0, 320), (560, 90)), "Level up!", T_LEVEL_UP, size=64, color=GOLD, bold=True,
                  outline=5, wrap=False, best_fit=True),
            picture("heroLevelIcon", rect((0, 160), (190, 190)), None),
            label("heroDstLevel", rect((0, 50), (200, 60)), size=48, color="#ffffff", bold=True, outline=4,
                  wrap=False),
            stars("heroDstStarRoot", (0, 0), size=56, gap=10),
            label("lvFrom", rect((-90, -75), (120, 70)), size=52, color=CREAM, bold=True, wrap=False),
            picture("arrow", rect((0, -75), (60, 60)), "Icon/UI/next.svg"),
            label("lvTo", rect((90, -75), (120, 70)), size=52, color=GOLD, bold=True, wrap=False),
            picture("reviveIcon", rect((-220, -160), (56, 56)), "Icon/UI/revive.svg"),
            label("reviveCaption", rect((-20, -160), (300, 50)), "Revive coins", T_REVIVE_COINS, size=28,
                  color=CREAM, align="middleLeft", wrap=False, best_fit=True),
            node("reviveReward", rect((200, -160), (140, 56)),
                 [text("", 36, GOLD, bold=True, align="middleRight", wrap=False), localized(),
                  {"type": "RollNumberText", "format": "+{0}"}]),
            picture("talentIcon", rect((-220, -230), (56, 56)), "Icon/UI/talent.svg"),
            label("talentCaption", rect((-20, -230), (300, 50)), "Talent points", T_TALENT_POINTS, size=28,
                  color=CREAM, align="middleLeft", wrap=False, best_fit=True),
            label("talentPoint", rect((200, -230), (140, 56)), size=36, color=GOLD, bold=True, align="middleRight",
                  wrap=False),
            button("btn_herolvUp_ok", rect((0, -320), (300, 100)), "UI/button_green.svg", "OK", T_OK,
                   caption_color="#0f2a0a"),
        ]),
    ])


def die_page():
    children = [node("bg", fill(), [image("UI/bg_death.svg", raycast=True)]),
                revive_panel(), game_over_panel(), hero_level_up_panel()]
    over = "gameOverNode/"
    bindings = {
        "reviveNode": "reviveNode", "gameOverNode": "gameOverNode", "heroLvUpNode": "heroLvUpNode",
        "continueDepth": "reviveNode/frame/continueDepth", "continueTitle": "reviveNode/frame/continueTitle",
        "continueDesc": "reviveNode/frame/continueDesc", "btn_revive": "reviveNode/frame/btn_revive",
        "btn_notRevive": "reviveNode/frame/btn_notRevive",
        "icon": over + "icon", "difficutyDesc": over + "summary/difficutyDesc",
        "depthExpDesc": over + "summary/depthExpDesc", "depthExpAdd": over + "summary/depthExpAdd",
        "vip": over + "summary/vip", "levelIcon": over + "level/levelIcon", "LevelVal": over + "level/LevelVal",
        "starRoot": over + "level/starRoot", "sliderExp": over + "level/sliderExp", "ExpVal": over + "level/ExpVal",
        "btn_restart": over + "endButtons/btn_restart", "btn_share": over + "endButtons/btn_share",
        "btn_storeReview": over + "endButtons/btn_storeReview", "storeReviewTips": over + "storeReviewTips",
        "heroLevelIcon": "heroLvUpNode/frame/heroLevelIcon", "heroDstLevel": "heroLvUpNode/frame/heroDstLevel",
        "heroDstStarRoot": "heroLvUpNode/frame/heroDstStarRoot", "lvFrom": "heroLvUpNode/frame/lvFrom",
        "lvTo": "heroLvUpNode/frame/lvTo", "reviveReward": "heroLvUpNode/frame/reviveReward",
        "btn_herolvUp_ok": "heroLvUpNode/frame/btn_herolvUp_ok", "talentPoint": "heroLvUpNode/frame/talentPoint",
    }
    props = {"vip_exp_speed": 1.5, "starBaseDelay": 1.5, "starOneByOneDelay": 0.5, "starStaticDelay": 0.5,
             "expAudio": "music/UI_ExpRoll.mp3"}
    return page("PageDie", "PageDie", children, bindings, props)


# ----------------------------------------------------------------------------- level-up page

RAISE_ICONS = ["Icon/UI/attack.svg", "Icon/UI/hp.svg", "Icon/UI/hp_restore.svg", "Icon/UI/defence_restore.svg",
               "Icon/UI/step_restore.svg", "Icon/UI/slot.svg"]


def raise_button(i):
    return node("button%d" % i, rect((0, 110 - 150 * i), (580, 132)),
                [image("UI/row_frame.svg", raycast=True, sliced=22), {"type": "Button"}], [
        picture("plate", rect((-218, 0), (104, 104)), "UI/card_frame.svg"),
        picture("icon", rect((-218, 0), (76, 76)), None),
        label("text", rect((62, 0), (410, 100)), size=34, color=CREAM, bold=True, align="middleLeft",
              best_fit=True),
    ])


def level_up_page():
    children = [
        backdrop("b8"),
        panel("frame", rect((0, 0), (660, 800)), "UI/panel.svg", children=[
            picture("badge", rect((0, 290), (124, 124)), "UI/badge.svg"),
            label("level", rect((0, 294), (124, 80)), size=56, color="#ffffff", bold=True, outline=5, wrap=False),
            label("title", rect((0, 186), (600, 80)), "Level up!", T_LEVEL_UP, size=58, color=GOLD, bold=True,
                  outline=5, wrap=False, best_fit=True),
            label("subtitle", rect((0, 134), (600, 40)), "Choose one", T_CHOOSE, size=28, color=CREAM,
                  wrap=False),
            node("choices", rect((0, -80), (600, 460)), children=[raise_button(i) for i in range(3)]),
        ]),
    ]
    bindings = {"level": "frame/level"}
    for i in range(3):
        bindings["button%d" % i] = "frame/choices/button%d" % i
        bindings["text%d" % i] = "frame/choices/button%d/text" % i
        bindings["icon%d" % i] = "frame/choices/button%d/icon" % i
    return page("PageLevelUp", "PageLevelUp", children, bindings,
                {"minShowTimeLen": 0.5, "iconAll": RAISE_ICONS})


# ----------------------------------------------------------------------------- message box

def msg_box():
    children = [
        backdrop("a0"),
        node("frame", rect((0, 0), (640, 480)), [image("UI/msgbox_frame.svg", raycast=True)], [
            label("msgTitle", rect((0, 178), (560, 60)), size=40, color=GOLD, bold=True, outline=3, wrap=False,
                  best_fit=True),
            label("msgSubTitle", rect((0, 116), (560, 44)), size=28, color="#c9b88f", bold=True, wrap=False,
                  best_fit=True),
            label("msgContent", rect((0, 10), (540, 150)), size=30, color=CREAM, best_fit=True),
            button("btn_close", rect((-140, -168), (240, 92)), "UI/button_red.svg", "Close", T_CLOSE,
                   caption_size=34, caption_color="#2a0a0a"),
            button("btn_ok", rect((140, -168), (240, 92)), "UI/button_green.svg", "OK", T_OK, caption_size=34,
                   caption_color="#0f2a0a"),
        ]),
    ]
    bindings = {"msgTitle": "frame/msgTitle", "msgSubTitle": "frame/msgSubTitle", "msgContent": "frame/msgContent",
                "btn_ok": "frame/btn_ok", "btn_close": "frame/btn_close"}
    box = node("MsgBox", rect(size=(750, 1334)), [{"type": "PageMsgBox"}], children, active=False,
               bindings=bindings)
    return box


# ----------------------------------------------------------------------------- dialogue page

def dialog_page():
    choice = node("choice", rect(size=(580, 96)), [image("UI/button.svg", raycast=True, sliced=28), {"type": "Button"}],
                  [label("text", rect((0, 3), (540, 84)), size=28, color=INK, bold=True, best_fit=True)])
    reward = node("item", rect(size=(170, 100)), [image(aspect=True)], [
        # two lines of a long name, no wider than the step from one reward to the next
        label("text", rect((0, -82), (190, 52)), size=22, color=INK, bold=True, wrap=False, best_fit=True),
        node("decor", rect(size=(120, 120)), [image("UI/card_frame.svg")], active=False),
    ])
    children = [
        backdrop("b0"),
        panel("frame", rect((0, 20), (680, 960)), "UI/panel_parchment.svg", children=[
            label("title", rect((0, 405), (600, 70)), size=44, color="#5a2d0c", bold=True, wrap=False,
                  best_fit=True),
            node("rule", rect((0, 362), (560, 6)), [image(color="#7a4a1280")]),
            label("desc", rect((0, 190), (590, 320)), size=30, color=INK, best_fit=True),
            node("choiceList", rect((0, -170), (600, 400)),
                 [{"type": "Layout", "kind": "vertical", "spacing": 18, "childAlignment": "upperCenter"}], [choice]),
            node("rewards", rect((0, -60), (640, 180)),
                 [{"type": "Layout", "kind": "horizontal", "spacing": 24, "childAlignment": "middleCenter"}], [reward],
                 active=False),
            button("btn_ok", rect((0, -385), (300, 100)), "UI/button_green.svg", "OK", T_OK,
                   caption_color="#0f2a0a", active=False),
        ]),
    ]
    bindings = {"title": "frame/title", "desc": "frame/desc", "choiceList": "frame/choiceList",
                "btn_ok": "frame/btn_ok", "item": "frame/rewards/item"}
    return page("PageDialog", "PageDialog", children, bindings)


# ----------------------------------------------------------------------------- output

def main():
    files = {
        "Scenes/Menus/PageStart.prefab": start_page(),
        "Scenes/Menus/PageHero.prefab": hero_page(),
        "Scenes/RunPages/PageDie.prefab": die_page(),
        "Scenes/RunPages/PageLevelUp.prefab": level_up_page(),
        "Scenes/RunPages/PageDialog.prefab": dialog_page(),
        "Effect/MsgBox.prefab": msg_box(),
    }
    return write_all(files)


if __name__ == "__main__":
    sys.exit(main())
