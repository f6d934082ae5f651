#!/usr/bin/env python3
"""Writes the two designer screens (JSON scenes, see docs/resources.md) that `dungeon --editor map|talent`
opens: resources/Scenes/Editor/MapEditor.scene (a cell editor per board cell, an id field and the editing
buttons) and resources/Scenes/Editor/TalentEditor.scene (one hero's talent nodes at a time).

    python3 tools/ui/make_editor_scenes.py          # rewrites the files
    python3 tools/ui/make_editor_scenes.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all
from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

COLUMNS, ROWS, CELL = 7, 8, 96


def screen(name, component, children, bindings, props=None):
    canvas = node("Canvas", None, [{"type": "Canvas", "sortOrder": 0}], [
        node("bg", fill(), [image("UI/bg_menu.svg")]),
        *children])
    root = node(name, None, [{"type": component}], [canvas], bindings=bindings, props=props)
    return root


def small_button(name, pos, caption, size=(150, 64)):
    return button(name, rect(pos, size), caption=caption, caption_size=26)


def cell_editor(i):
    x, y = i % COLUMNS, i // COLUMNS
    pos = ((x - (COLUMNS - 1) / 2) * CELL, ((ROWS - 1) / 2 - y) * CELL)
    return node("cell%d" % i, rect(pos, (CELL - 4, CELL - 4)),
                [image("UI/cell_floor.svg", raycast=True), {"type": "ViewCellEditor"}], [
                    node("img", fill(10), [image(aspect=True)], active=False),
                    node("carry", rect((28, -28), (40, 40)), [image(aspect=True)], active=False),
                    node("top", fill(), [image("UI/cell_cover.svg", color="#ffffffa0")]),
                    node("coord", rect((0, 32), (CELL, 28)), [text("", size=18, color=GOLD, bold=True, outline=2)]),
                ])


def map_editor():
    board = node("cellRoot", rect((0, 60), (COLUMNS * CELL, ROWS * CELL)), children=[
        cell_editor(i) for i in range(COLUMNS * ROWS)])
    edit_buttons = [("btn_set", "Set"), ("btn_setCarry", "Carry"), ("btn_clear", "Clear"),
                    ("btn_open", "Open"), ("btn_close", "Close")]
    btns = node("btns", rect((0, 0), (160, 5 * 68)), children=[
        small_button(n, (120, 136 - 68 * k), c) for k, (n, c) in enumerate(edit_buttons)], active=False)
    tool_buttons = [("btn_clearAll", "Clear all"), ("btn_openAll", "Open all"), ("btn_closeAll", "Close all"),
                    ("btn_read", "Read"), ("btn_save", "Save")]
    toolbar = node("toolbar", rect((0, -520), (750, 70)), children=[
        small_button(n, (-300 + 150 * k, 0), c, (140, 64)) for k, (n, c) in enumerate(tool_buttons)])
    field = node("input", rect((0, 500), (360, 70)),
                 [image("UI/panel.svg", raycast=True, sliced=24), {"type": "InputField", "characterLimit": 8}],
                 [node("text", fill(12), [text("", size=34, color=CREAM, bold=True)])])
    title = label("title", rect((0, 590), (700, 60)), "Map editor: type an id, tap a cell, choose", size=28,
                  color=GOLD, bold=True)
    flag = node("selectedFlag", rect((0, 0), (CELL, CELL)), [image("UI/cell_highlight.svg")])
    bindings = {"cellRoot": "Canvas/cellRoot", "input": "Canvas/input", "selectedFlag": "Canvas/selectedFlag",
                "btns": "Canvas/btns"}
    for k, (n, _) in enumerate(edit_buttons):
        bindings[n] = "Canvas/btns/" + n
    for n, _ in tool_buttons:
        bindings[n] = "Canvas/toolbar/" + n
    return screen("MapEditor", "MapEditor", [title, field, board, flag, btns, toolbar], bindings,
                  props={"fileName": "MapData"})


def talent_editor():
    node_template = node("nodeTemplate", rect((0, 0), (110, 110)),
                         [image("UI/button_round.svg", raycast=True), {"type": "TalentNodeEditor"}],
                         [node("label", fill(), [text("0", size=40, color=INK, bold=True)])])
    children = [
        label("title", rect((0, 590), (700, 60)), "Talent lines: drag with the right button", size=28,
              color=GOLD, bold=True),
        label("heroLabel", rect((0, 520), (300, 60)), "", size=36, color=CREAM, bold=True),
        node("lineLayer", rect((0, 0), (700, 800))),
        node("groups", rect((0, 0), (700, 800))),
        node_template,
        node("toolbar", rect((0, -520), (750, 70)), children=[
            small_button("btn_prev", (-270, 0), "Previous", (160, 64)),
            small_button("btn_next", (-90, 0), "Next", (160, 64)),
            small_button("btn_clear", (90, 0), "Clear", (160, 64)),
            small_button("btn_save", (270, 0), "Save", (160, 64))]),
    ]
    bindings = {"groups": "Canvas/groups", "lineLayer": "Canvas/lineLayer", "nodeTemplate": "Canvas/nodeTemplate",
                "heroLabel": "Canvas/heroLabel"}
    for n in ("btn_prev", "btn_next", "btn_clear", "btn_save"):
        bindings[n] = "Canvas/toolbar/" + n
    return screen("TalentEditor", "TalentEditor", children, bindings)


def main():
    return write_all({
        "Scenes/Editor/MapEditor.scene": map_editor(),
        "Scenes/Editor/TalentEditor.scene": talent_editor(),
    })


if __name__ == "__main__":
    sys.exit(main())
