#!/usr/bin/env python3
"""Writes the node trees of the in-run screens under resources/Scenes/Run/ (JSON, see
docs/resources.md): the cell view, the scene page with its 7 by 8 board, the game page (the
heads-up bands above and below the board) and the common panel.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up). Both pages
move themselves 100 units up when they open, so their contents are placed 100 units lower here.

    python3 tools/ui/make_run_scene.py          # rewrites the files
    python3 tools/ui/make_run_scene.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all
from ui_blocks import image, node, rect

BOLD = "Font/DejaVuSans-Bold.ttf"
REGULAR = "Font/DejaVuSans.ttf"
ICON = "Icon/UI/"
COLUMNS, ROWS, CELL = 7, 8, 100
# Where the board's centre sits in the pages' own space (the pages open 100 units higher).
BOARD_Y = -110
TOP_BAND, BOTTOM_BAND = 232, 214
# The board's frame around the cells.
BOARD_MARGIN = 20
# The description bar, between two buttons on each side.
DESC_WIDTH = 470


# ----------------------------------------------------------------------------- building blocks

def raw(texture=None, color=None, raycast=False):
    c = {"type": "RawImage", "raycast": raycast}
    if texture:
        c["texture"] = texture
    if color:
        c["color"] = color
    return c


def text(value, size, color="#fff4dc", align="middleCenter", outline=3, font=BOLD, wrap=False, raycast=False,
         best_fit=False):
    c = {"type": "Text", "text": value, "font": font, "size": size, "color": color, "align": align, "wrap": wrap}
    if raycast:
        c["raycast"] = True
    if best_fit:
        c["bestFit"] = True
        c["minSize"] = max(12, size // 2)
    if outline:
        c["outline"] = {"width": outline, "color": "#140b06"}
    return c


# Texts of words (not only numbers) switch to the Chinese font in Chinese.
LOCALIZED = {"type": "LocalizedFont", "languageId": 0}

# The touch area of a status widget: its handler explains the value in the description bar.
TOUCH = {"type": "EventTrigger"}


def pulse(path, low, high, seconds, loop=True, prop="scale"):
    return {"loop": loop, "length": seconds,
            "tracks": [{"path": path, "property": prop, "keys": [[0, low], [seconds / 2, high], [seconds, low]],
                        "smooth": True}]}


# ----------------------------------------------------------------------------- the cell view

def view_cell():
    # HP along the bottom edge (its icon, then the number) and defence along the top edge at the right
    # (the number, then its icon), the icon of the card a monster carries in the top-left corner: each
    # number has its own place, wide enough for four digits at the smallest readable size (20), in the
    # regular face, whose digits are narrower than the bold ones.
    def stat(name, icon, pos, size, label, width, after):
        return node(name, rect(pos, (size, size)), [image(ICON + icon, aspect=True)],
                    [node(label, rect((size / 2 + 2 if after else -size / 2 - 2, 0), (width, 26),
                                      pivot=(0 if after else 1, 0.5)),
                          [text("0", 20, align="middleLeft" if after else "middleRight", outline=3, font=REGULAR)])])
    content = node("contentCanvas", rect(size=(100, 100)), [{"type": "Canvas", "overrideSorting": False}], [
        node("contentImg", rect(size=(78, 78)), [raw()]),
        node("skillRoot", rect(size=(100, 100)), children=[
            node("cd", rect(size=(86, 86)), [raw("UI/cooldown_cover.svg")],
                 [node("cdText", rect(size=(80, 60)), [text("0", 38, "#ffffff")])]),
            node("leftCnt", rect((22, -34), (56, 28)), [text("", 20, align="middleRight")], active=False),
            node("activeSkillTag", rect(size=(100, 100)), [image("UI/selected_marker.svg")], active=False),
        ]),
        node("monstorRoot", rect(size=(100, 100)), children=[
            node("monstorCarrySkill", rect((-38, 38), (24, 24)), [raw()], active=False),
            stat("blood", "hp.svg", (-40, -38), 20, "monstorBloodText", 76, True),
            stat("defence", "defence.svg", (41, 38), 18, "monstorDefenceText", 54, False),
        ]),
    ], active=False)
    names = ["tagImg", "topImg", "contentImg", "contentCanvas", "monstorNum", "skillRoot", "activeSkillTag", "cd",
             "cdText", "leftCnt", "monstorRoot", "monstorCarrySkill", "monstorBloodText", "monstorDefenceText",
             "hightLight", "disable"]
    paths = {"tagImg": "tagImg", "topImg": "topImg", "contentCanvas": "contentCanvas",
             "contentImg": "contentCanvas/contentImg", "monstorNum": "monstorNum",
             "skillRoot": "contentCanvas/skillRoot", "activeSkillTag": "contentCanvas/skillRoot/activeSkillTag",
             "cd": "contentCanvas/skillRoot/cd", "cdText": "contentCanvas/skillRoot/cd/cdText",
             "leftCnt": "contentCanvas/skillRoot/leftCnt", "monstorRoot": "contentCanvas/monstorRoot",
             "monstorCarrySkill": "contentCanvas/monstorRoot/monstorCarrySkill",
             "monstorBloodText": "contentCanvas/monstorRoot/blood/monstorBloodText",
             "monstorDefenceText": "contentCanvas/monstorRoot/defence/monstorDefenceText",
             "hightLight": "hightLight", "disable": "disable"}
    return node("ViewCell", rect(size=(CELL, CELL)), [
        {"type": "ViewCell"},
        image("UI/cell_floor.svg", raycast=True),
        # Sounds once as a card is picked up off the board.
        {"type": "AudioPlayer", "audio": "music/UI_DragSkill.mp3"},
        {"type": "Animator", "states": {"select_skill": pulse("contentCanvas/contentImg", 1.0, 1.12, 0.8)}},
    ], [
        node("topImg", rect(size=(CELL, CELL)), [raw("UI/cell_cover.svg")]),
        node("tagImg", rect((26, 26), (40, 40)), [image("UI/cell_tag.svg", aspect=True)], active=False),
        content,
        node("disable", rect(size=(CELL, CELL)), [image("UI/cell_disable.svg")], active=False),
        node("monstorNum", rect(size=(58, 58)), [raw()], active=False),
        node("hightLight", rect(size=(CELL, CELL)), [image("UI/cell_highlight.svg")], active=False),
    ], bindings={n: paths[n] for n in names})


# ----------------------------------------------------------------------------- the scene page

def board_frame(margin=BOARD_MARGIN):
    """The board picture's four edges around the cells, each a strip of the picture at its own size (the
    cells cover the middle, so it is never drawn)."""
    w, h = COLUMNS * CELL + 2 * margin, ROWS * CELL + 2 * margin
    mx, my = margin / w, margin / h
    strips = [("top", (0, h / 2 - margin / 2), (w, margin), [0, 1 - my, 1, my]),
              ("bottom", (0, -h / 2 + margin / 2), (w, margin), [0, 0, 1, my]),
              ("left", (-w / 2 + margin / 2, 0), (margin, h - 2 * margin), [0, my, mx, 1 - 2 * my]),
              ("right", (w / 2 - margin / 2, 0), (margin, h - 2 * margin), [1 - mx, my, mx, 1 - 2 * my])]
    return [node("board_" + name, rect((x, BOARD_Y + y), size),
                 [{"type": "RawImage", "texture": "UI/board_bg.svg", "uv": uv, "raycast": False}])
            for name, (x, y), size, uv in strips]


def page_scene():
    cells = []
    for row in range(ROWS):
        for col in range(COLUMNS):
            x = (col - (COLUMNS - 1) / 2) * CELL
            y = ((ROWS - 1) / 2 - row) * CELL
            cells.append(node("cell_%d_%d" % (col, row), rect((x, y), (CELL, CELL)), prefab="Scenes/Run/ViewCell.prefab"))
    digits = ["UI/number_hidden.svg"] + ["UI/number_%d.svg" % n for n in range(1, 9)] + \
             ["UI/number_shaken.svg", "UI/number_blocked.svg"]
    return node("PageScene", rect(stretch=True), [{"type": "PageScene"}], [
        # the backdrop at its own size, shown while the page zooms (the board and the bands cover it
        # otherwise); the page keeps it still and whole
        node("bg", rect(stretch=True), [image("UI/bg_run.svg")]),
        node("shakeRoot", rect(stretch=True), children=[
            *board_frame(),
            node("cellsRoot", rect((0, BOARD_Y), (COLUMNS * CELL, ROWS * CELL)), children=cells),
            node("door", rect((0, BOARD_Y + ROWS * CELL / 2 + 40), (10, 10))),
            node("EffectScene", rect(stretch=True)),
        ]),
    ], active=False, bindings={"backdrop": "bg", "cellsRoot": "shakeRoot/cellsRoot", "shakeRoot": "shakeRoot", "door": "shakeRoot/door",
                               "effectScene": "shakeRoot/EffectScene"},
       props={"minShowTimeLen": 0, "topCanOpen": "UI/cell_cover.svg", "topCannotOpen": "UI/cell_cover_locked.svg",
              "numberTexture": digits, "startScale": 0.6, "fadeTimeLen": 0.5, "slowyScaleTo": 0.85,
              "slowyScaleTimeLen": 2, "slowyScaleEase": "linear", "fastScaleTimeLen": 1,
              "fastScaleEase": "inOutSine", "nextRoomScaleTo": 1.5, "nextRoomTime": 2,
              "NextRoomScaleCurve": [[0, 0], [0.6, 0.25], [1, 1]], "NextRoomFadeCurve": [[0, 0], [0.7, 0.4], [1, 1]]})


# ----------------------------------------------------------------------------- the game page

# The band's right end stays clear of the tips rope that hangs over it (x from 330 on, its handle
# included): the bars end at 305, so that the step handle's warning pulse stops short of it too,
# and the last attribute's text ends at 322.
BAR_WIDTH, BAR_X = 450, 80
# The attribute row along the band's bottom: icons of 20 from x -370, each value's box as wide as
# its longest text ("99-999", "9999", "99.9%"), 4 units before the next icon; the last ends at 322.
ATTRIBUTE_LEFT, ATTRIBUTE_ICON, ATTRIBUTE_GAP = -370, 20, 4
ATTRIBUTE_TEXT = {"attack": 74, "defend": 54, "cure": 54, "stepAppend": 54, "defendRestore": 54,
                  "avoidRate": 66, "critRate": 66, "magicCritRate": 66}


def bar(name, y, icon, fill, label, with_trail=False, handle=None):
    """A labelled bar of the top band: an icon, the slider and its text."""
    width = BAR_WIDTH
    kids = []
    if with_trail:
        # the trailing damage bar and the regain bar lie behind the fill; code sets their widths
        kids.append(node("bloodOffset", rect(size=(width - 8, 20), anchor=(0, 0.5), pivot=(0, 0.5), pos=(4, 0)),
                         [image("UI/bar_fill_trail.svg", sliced=8)]))
        kids.append(node("bloodVirtual", rect(size=(0, 20), anchor=(0, 0.5), pivot=(0, 0.5), pos=(4, 0)),
                         [image("UI/bar_fill_regain.svg", sliced=8, color="#ffffffb0")], active=False))
    kids.append(node("area", rect(stretch=True, size=(-8, -10)), children=[
        node("Fill", rect(stretch=True), [image(fill, sliced=8)])]))
    slider = {"type": "Slider", "fill": "area/Fill", "value": 1}
    if handle:
        kids.append(node("handleArea", rect(stretch=True, size=(-8, 0)), children=[handle]))
        slider["handle"] = "handleArea/Handle"
    kids.append(node(label, rect(stretch=True), [text("0/0", 24)]))
    return [
        node(name + "Icon", rect((-180, y), (40, 40), anchor=(0.5, 1)), [raw(ICON + icon)]),
        node(name, rect((BAR_X, y), (width, 30), anchor=(0.5, 1)),
             [image("UI/bar_frame.svg", sliced=8, raycast=True), slider, TOUCH], kids),
    ]


def counter(name, icon, x, value="0", parent=None, touch=False, width=150):
    """An icon and its number; with touch the whole box explains the value."""
    box = [image(color="#00000000", raycast=True), TOUCH] if touch else []
    return node(parent or (name + "Box"), rect((x, -160), (width, 36), anchor=(0.5, 1)), box, [
        node(name + "Icon", rect((-56, 0), (34, 34)), [raw(ICON + icon)]),
        node(name, rect((-34, 0), (width - 50, 34), pivot=(0, 0.5)),
             [text(value, 26, align="middleLeft", best_fit=True)]),
    ])


def attributes(attrs):
    """Each attribute's icon with its value beside it; a touch on either explains it. Each value's box
    holds its longest text at the smallest readable size (20) in the regular face (its digits are
    narrower than the bold ones), and ends before the next icon."""
    boxes, left = [], ATTRIBUTE_LEFT
    for name, icon in attrs:
        width = ATTRIBUTE_TEXT[name]
        x = left + ATTRIBUTE_ICON / 2
        boxes.append(node(name + "Box", rect((x, -206), (ATTRIBUTE_ICON, ATTRIBUTE_ICON), anchor=(0.5, 1)),
                          [image(ICON + icon, aspect=True, raycast=True), TOUCH], [
            node(name, rect((ATTRIBUTE_ICON / 2 + 2, 0), (width, 30), pivot=(0, 0.5)),
                 [text("0", 20, align="middleLeft", raycast=True, font=REGULAR)])]))
        left += ATTRIBUTE_ICON + 2 + width + ATTRIBUTE_GAP
    return boxes


# The bands are plain colour (a stretched picture would be scaled in every frame) with a gilt edge
# towards the board.
BAND = "#2a231e"


def band_edge(y):
    """A thin gilt line along the band's edge at y (the band's top is 0, its bottom -height)."""
    anchor = (0.5, 1) if y < 0 else (0.5, 0)
    return node("edge", rect((0, y), (0, 4), anchor_min=(0, anchor[1]), anchor_max=(1, anchor[1])),
                [image(color="#8f6d3e")])


def page_game():
    handle = node("Handle", rect(size=(38, 38)), [raw(ICON + "steps.svg"),
                  {"type": "Animator", "default": "turn",
                   "states": {"turn": {"loop": True, "length": 1,
                                       "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [1, -360]]}]}}}],
                  [node("warning", rect(size=(44, 44)), [image(ICON + "steps.svg", "#ff5040"),
                   {"type": "Animator", "states": {"stepWarring": pulse("", 1.0, 1.6, 0.6, loop=False),
                                                   "stepWarringLoop": pulse("", 1.0, 1.5, 0.6)}}], active=False)])
    attrs = [("attack", "attack.svg"), ("defend", "defence.svg"), ("cure", "hp_restore.svg"),
             ("stepAppend", "step_restore.svg"), ("defendRestore", "defence_restore.svg"), ("avoidRate", "avoid.svg"),
             ("critRate", "crit.svg"), ("magicCritRate", "magic_crit.svg")]
    top = node("top", rect((0, -100), (0, TOP_BAND), anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
               [image(color=BAND)], [
        band_edge(-TOP_BAND),
        node("portrait", rect((-298, -86), (140, 140), anchor=(0.5, 1)), [image("UI/portrait_frame.svg")], [
            node("headBg", rect(size=(122, 122)), [raw()]),
            node("head", rect(size=(122, 122)), [raw()]),
            node("reviveIcon", rect((52, 52), (38, 38)), [raw(ICON + "revive.svg", raycast=True), TOUCH], active=False),
            node("levelBadge", rect((50, -50), (52, 52)), [image("UI/badge.svg", raycast=True), TOUCH],
                 [node("level", rect(size=(52, 52)), [text("1", 24)])]),
        ]),
        node("heroName", rect((-298, -176), (150, 30), anchor=(0.5, 1)), [text("", 22, "#ffe2a8", best_fit=True),
                                                                           LOCALIZED]),
        *bar("blood", -30, "hp.svg", "UI/bar_fill_hp.svg", "bloodText", with_trail=True),
        *bar("step", -72, "steps.svg", "UI/bar_fill_steps.svg", "stepLeft", handle=handle),
        *bar("exp", -114, "exp.svg", "UI/bar_fill_exp.svg", "expText"),
        counter("gold", "gold.svg", -120, touch=True),
        counter("gem", "gem.svg", 20),
        counter("reivie", "revive.svg", 160),
        counter("roomIdx", "stairs.svg", 284, "1", parent="room", touch=True, width=110),
        *attributes(attrs),
    ])
    slots = [node("slot%d" % i, rect((-308 + 88 * i, 0), (82, 82)), prefab="Scenes/Run/ViewSkill.prefab")
             for i in range(8)]
    bottom = node("bottom", rect((0, -100), (0, BOTTOM_BAND), anchor_min=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                  [image(color=BAND)], [
        band_edge(BOTTOM_BAND),
        node("descBar", rect((0, 176), (DESC_WIDTH, 54), anchor=(0.5, 0)),
             [image("UI/panel_dark.svg", sliced=12), {"type": "RectMask"}], [
            node("attributeTips_Icon", rect((-DESC_WIDTH / 2 + 28, 0), (40, 40)), [raw()], active=False),
            node("desc", rect(size=(700, 50)), [text("", 26), LOCALIZED, {"type": "Animator", "default": "glow",
                 "states": {"glow": pulse("", 1.0, 0.7, 1.4, prop="alpha")}}]),
        ], active=False),
        node("skillsRoot", rect((0, 86), (704, 84), anchor=(0.5, 0)), children=slots),
        # beside the description bar: settings and help on the left, the task and the advert on the right
        *[node(name, rect((x, 176), (60, 60), anchor=(0.5, 0)), [image("UI/button_round.svg", raycast=True),
                                                                  {"type": "Button"}],
               [node("icon", rect((0, 2), (36, 36)), [image(ICON + icon, aspect=True)])])
          for name, icon, x in [("btn_setting", "settings.svg", -340), ("btn_help", "help.svg", -276),
                                ("btn_task", "task.svg", 276), ("btn_ads", "advert.svg", 340)]],
        node("taskPos", rect((120, 330), (10, 10), anchor=(0.5, 0))),
        # the advert's reward notice, over the board's corner above the button
        node("adsTips", rect((282, 250), (170, 56), anchor=(0.5, 0)), [image("UI/panel_dark.svg", sliced=12)], [
            node("icon", rect((-46, 0), (38, 38)), [raw(ICON + "gold.svg")]),
            node("amount", rect((22, 0), (90, 40)), [text("+30", 30, "#ffe08a")]),
        ], active=False),
    ])
    # the task panel over a shade that takes every touch around it and closes it
    subwnd = node("subwnd", rect(stretch=True), [image(color="#00000080", raycast=True), {"type": "Button"}],
                  active=False)
    task = node("taskInfo", rect(size=(440, 150)), [image("UI/panel_parchment.svg", sliced=20)], [
        node("taskInfoDesc", rect(stretch=True, size=(-48, -32)), [text("", 26, "#3a2414", outline=0, wrap=True, best_fit=True), LOCALIZED]),
    ], active=False)
    # the achievement banner, under the top band
    banner = node("achievement", rect((0, -TOP_BAND - 160), (560, 112), anchor=(0.5, 1)),
                  [image("UI/panel.svg", sliced=24)], [
        node("badge", rect((-226, 0), (64, 64)), [raw(ICON + "trophy.svg")]),
        node("achievementTitle", rect((36, 24), (440, 50)), [text("", 26, "#ffd98a", align="middleLeft", best_fit=True), LOCALIZED]),
        node("achievementPro", rect((36, -28), (440, 34)), [text("", 24, align="middleLeft", best_fit=True), LOCALIZED]),
    ], active=False)
    warning = node("warringImg", rect((0, 667), (750, 1334), pivot=(0.5, 1)), [image("UI/warning_light.svg")],
                   active=False)
    b = {"top": "top", "bottom": "bottom", "heroName": "top/heroName", "headBg": "top/portrait/headBg",
         "head": "top/portrait/head", "reviveIcon": "top/portrait/reviveIcon", "level": "top/portrait/levelBadge/level",
         "bloodIcon": "top/bloodIcon", "blood": "top/blood", "bloodText": "top/blood/bloodText",
         "bloodOffset": "top/blood/bloodOffset", "bloodVirtual": "top/blood/bloodVirtual",
         "step": "top/step", "stepLeft": "top/step/stepLeft", "exp": "top/exp", "expText": "top/exp/expText",
         "expIcon": "top/expIcon", "gold": "top/goldBox/gold", "goldIcon": "top/goldBox/goldIcon",
         "gem": "top/gemBox/gem", "reivie": "top/reivieBox/reivie", "roomIdx": "top/room/roomIdx",
         "attackIcon": "top/attackBox", "skillsRoot": "bottom/skillsRoot", "warringImg": "warringImg",
         "desc": "bottom/descBar/desc", "attributeTips_Icon": "bottom/descBar/attributeTips_Icon",
         "btn_ads": "bottom/btn_ads", "adsTips": "bottom/adsTips", "btn_setting": "bottom/btn_setting",
         "btn_help": "bottom/btn_help", "btn_task": "bottom/btn_task", "taskPos": "bottom/taskPos",
         "taskInfo": "taskInfo", "taskInfoDesc": "taskInfo/taskInfoDesc", "subwnd": "subwnd",
         "achievement": "achievement", "achievementTitle": "achievement/achievementTitle",
         "achievementPro": "achievement/achievementPro",
         # the touch areas of the status widgets
         "touchHP": "top/blood", "touchStep": "top/step", "touchExp": "top/exp", "touchGold": "top/goldBox",
         "touchExpLevel": "top/portrait/levelBadge", "touchRevive": "top/portrait/reviveIcon",
         "touchRoomDepth": "top/room"}
    touches = {"attack": "Attack", "defend": "Defence", "cure": "HpRestore", "stepAppend": "StepRestore",
               "defendRestore": "DefenceRestore", "avoidRate": "Avoid", "critRate": "Crit", "magicCritRate": "MagicCrit"}
    for n, _ in attrs:
        b[n] = "top/%sBox/%s" % (n, n)
        b["touch" + touches[n]] = "top/%sBox" % n
    # Plain colour from the board's frame (overlapping its outer edge a little) to the screen's edges,
    # behind the bands: no strip of the black screen shows between a band and the board, however long the
    # screen. The page opens 100 units up, so the lower one reaches 100 units below the page.
    board_top = BOARD_Y + ROWS * CELL / 2 + BOARD_MARGIN - 2
    board_bottom = BOARD_Y - ROWS * CELL / 2 - BOARD_MARGIN + 2
    fills = [node("topFill", rect(size=(0, -board_top), anchor_min=(0, 0.5), anchor_max=(1, 1), pivot=(0.5, 1)),
                  [image(color=BAND)]),
             node("bottomFill", rect((0, -100), (0, board_bottom + 100), anchor_min=(0, 0), anchor_max=(1, 0.5),
                                     pivot=(0.5, 0)), [image(color=BAND)])]
    return node("PageGame", rect(stretch=True), [{"type": "PageGame"}],
                [*fills, warning, top, bottom, banner, subwnd, task,
                 node("TipsRope", rect((0, -100), stretch=True), prefab="Scenes/Common/TipsRope.prefab")],
                active=False,
                bindings=b, props={"minShowTimeLen": 0, "warring1": "UI/warning_light.svg",
                                   "warring2": "UI/warning_heavy.svg", "warringVal1": 0.4, "warringVal2": 0.2,
                                   "warringSizeMaxX": 750, "warringSizeMaxY": 1334, "StepWarring2": 5,
                                   "lockTexture": "Icon/UI/lock.svg"})


# ----------------------------------------------------------------------------- the experience flight

def exp_effect():
    """The orb that flies along its curve (the follower moves it) and the hit that flashes where it lands."""
    orb = node("orb", rect(size=(46, 46)), [image("Effect/Art/exp_orb.svg"), {"type": "SplineFollower", "speed": 1100},
                                             {"type": "Animator", "default": "glow",
                                              "states": {"glow": pulse("", 0.9, 1.15, 0.4)}}])
    hit = node("hit", rect(size=(96, 96)), [image("Effect/Art/ring_burst.svg", color="#ffe9a0"),
                                            {"type": "CanvasGroup", "blocksRaycasts": False},
                                            {"type": "Animator", "default": "flash", "states": {"flash": {
                                                "loop": False, "length": 0.5, "tracks": [
                                                    {"path": "", "property": "scale", "keys": [[0, 0.4], [0.2, 1.2], [0.5, 1.4]]},
                                                    {"path": "", "property": "alpha", "keys": [[0, 1], [0.25, 1], [0.5, 0]]}]}}}],
               active=False)
    return node("ExpEffect", rect(size=(10, 10)), [{"type": "ExpEffect", "expFly": "orb", "expHit": "hit",
                                                    "layerType": "UITop"}], [orb, hit], active=False)


# ----------------------------------------------------------------------------- the house advert's card

def advert_card():
    """Over everything while the house advert plays: the game's notice, the countdown and the close button."""
    panel = node("panel", rect((0, 40), (600, 640)), [image("UI/panel.svg", raycast=True, sliced=24)], [
        node("logo", rect((0, 150), (420, 240)), [image("UI/logo.svg", aspect=True)]),
        # The texts wrap inside the card and shrink to their boxes, in either language.
        node("title", rect((0, -20), (540, 90)), [text("", 36, "#ffd98a", outline=4, wrap=True, best_fit=True),
                                                  LOCALIZED]),
        node("countdown", rect((0, -130), (540, 110)), [text("", 32, wrap=True, best_fit=True), LOCALIZED]),
        node("note", rect((0, -225), (540, 70)), [text("", 24, "#d8c8a8", outline=2, wrap=True, best_fit=True),
                                                 LOCALIZED]),
        node("close", rect((250, 270), (84, 84)), [image("UI/button_round.svg", raycast=True), {"type": "Button"}],
             [node("icon", rect((0, 2), (46, 46)), [image(ICON + "close.svg", aspect=True)])]),
    ])
    return node("AdvertCard", rect(stretch=True), [{"type": "Canvas", "sortOrder": 60}], [
        node("shade", rect(stretch=True), [image(color="#000000e8", raycast=True)]), panel,
    ], bindings={"title": "panel/title", "countdown": "panel/countdown", "note": "panel/note", "close": "panel/close"})


# ----------------------------------------------------------------------------- the common panel

def common_panel():
    return node("CommonPanel", rect(stretch=True), [{"type": "CommonPanel"}], [
        node("gameTitle", rect((0, 160), (520, 120)), [image("UI/panel_dark.svg", sliced=16, color="#000000a0")],
             [node("titleTxt", rect(stretch=True), [text("", 64, "#ffd98a", outline=5, best_fit=True), LOCALIZED])],
             active=False),
        node("fade", rect(stretch=True), [image(color="#000000")], active=False),
    ], bindings={"gameTitle": "gameTitle", "titleTxt": "gameTitle/titleTxt"})


FILES = {
    "Scenes/Run/ViewCell.prefab": view_cell(),
    "Scenes/Run/PageScene.prefab": page_scene(),
    "Scenes/Run/PageGame.prefab": page_game(),
    "Scenes/Run/CommonPanel.prefab": common_panel(),
    "Effect/ExpEffect.prefab": exp_effect(),
    "Scenes/Shell/AdvertCard.prefab": advert_card(),
}



if __name__ == "__main__":
    sys.exit(write_all(FILES))
