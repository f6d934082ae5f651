#!/usr/bin/env python3
"""Draws the game's own interface and effect pictures as small SVG files.

Writes resources/UI/*.svg (frames, covers, backgrounds, buttons, bars, digits, logo, tutorial finger...) and
resources/Effect/Art/*.svg (effect sprites). Everything is plain vector shapes that SDL2_image's SVG loader
(nanosvg) draws: paths, rectangles, circles, ellipses, linear and radial gradients, opacity and transforms; no
text, filters, masks, patterns or <use>. Random details (cracks, bricks) come from a fixed seed, so a run always
writes the same files.

Usage: python3 tools/art/make_art.py [--check]   (--check writes nothing and exits 1 when a file is stale)
Files under resources/UI and resources/Effect/Art that the script no longer draws are removed.
"""

import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIRS = ("resources/UI", "resources/Effect/Art")
PAGE_W, PAGE_H = 750, 1334

# The dungeon palette.
INK = "#0d0a08"
STONE_HI, STONE, STONE_LO = "#6e655c", "#514840", "#38312b"
GOLD_HI, GOLD, GOLD_LO = "#ffe6a3", "#d9a441", "#7a4d16"

ARTS = {}


def art(path):
    """Registers a drawing function for a resource path."""
    def register(draw):
        ARTS[path] = draw
        return draw
    return register


def n(v):
    """A number as short SVG text."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def svg(w, h, body, defs=""):
    defs_text = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(h)}" '
            f'viewBox="0 0 {n(w)} {n(h)}">{defs_text}{body}</svg>\n')


def stops(items):
    out = []
    for item in items:
        offset, color = item[0], item[1]
        opacity = f' stop-opacity="{n(item[2])}"' if len(item) > 2 else ""
        out.append(f'<stop offset="{n(offset)}" stop-color="{color}"{opacity}/>')
    return "".join(out)


def lin(gid, items, x1=0, y1=0, x2=0, y2=1, box=True):
    """A linear gradient; by default top to bottom over the shape's own box."""
    if box:  # nanosvg reads box coordinates only as percentages
        units, x1, y1, x2, y2 = "objectBoundingBox", *(f"{n(v * 100)}%" for v in (x1, y1, x2, y2))
    else:
        units, x1, y1, x2, y2 = "userSpaceOnUse", *(n(v) for v in (x1, y1, x2, y2))
    return (f'<linearGradient id="{gid}" gradientUnits="{units}" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{stops(items)}</linearGradient>')


def rad(gid, cx, cy, r, items):
    """A radial gradient in the picture's own units."""
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}">'
            f'{stops(items)}</radialGradient>')


def rad_box(gid, items):
    """A radial gradient from the centre to the edge of the shape it fills."""
    return (f'<radialGradient id="{gid}" gradientUnits="objectBoundingBox" cx="50%" cy="50%" r="50%">'
            f'{stops(items)}</radialGradient>')


def attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    out = f' fill="{fill or "none"}"'
    if stroke:
        out += f' stroke="{stroke}" stroke-width="{n(sw or 1)}"'
    if opacity is not None:
        out += f' opacity="{n(opacity)}"'
    return out + extra


def rect(x, y, w, h, r=0, **kw):
    rr = f' rx="{n(r)}" ry="{n(r)}"' if r else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{rr}{attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}"{attrs(**kw)}/>'


def poly(points, close=True):
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points)
    return d + (" Z" if close else "")


def round_line(**kw):
    return attrs(**kw, extra=' stroke-linecap="round" stroke-linejoin="round"')


def star_points(cx, cy, outer, inner, count=5, turn=-math.pi / 2):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / count
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def blob(cx, cy, r, rng, lumps=9, spread=0.35):
    """A closed, lumpy round shape (splashes, puffs) as smooth quadratic curves."""
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps + rng.uniform(-0.2, 0.2)
        rr = r * (1 + rng.uniform(-spread, spread))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % lumps][0]) / 2, (pts[i][1] + pts[(i + 1) % lumps][1]) / 2)
            for i in range(lumps)]
    d = f"M{n(mids[-1][0])} {n(mids[-1][1])}"
    for i in range(lumps):
        d += f" Q{n(pts[i][0])} {n(pts[i][1])} {n(mids[i][0])} {n(mids[i][1])}"
    return d + " Z"


# ---------------------------------------------------------------------------------------------------------------
# A stroke font for the digits, the marks on the board and the title. Glyphs live in a 100-high box and are
# drawn as thick round strokes: a dark outline stroke under a coloured one.

GLYPHS = {
    "1": (60, "M18 24 L34 12 L34 88"),
    "2": (60, "M12 30 C12 10 50 8 50 30 C50 50 14 60 12 88 L50 88"),
    "3": (60, "M12 14 L48 14 L28 42 C50 40 54 62 48 76 C40 94 16 92 10 80"),
    "4": (60, "M42 88 L42 12 L10 64 L54 64"),
    "5": (60, "M48 12 L18 12 L14 46 C26 38 50 40 50 64 C50 92 18 94 10 80"),
    "6": (60, "M46 14 C20 12 12 40 12 62 C12 82 22 90 32 90 C44 90 50 80 50 66 "
              "C50 52 42 44 31 44 C22 44 14 50 12 60"),
    "7": (60, "M10 12 L50 12 L24 88"),
    "8": (60, "M30 50 C14 50 13 40 13 31 C13 20 20 12 30 12 C40 12 47 20 47 31 C47 40 46 50 30 50 "
              "C14 50 10 60 10 69 C10 80 18 90 30 90 C42 90 50 80 50 69 C50 60 46 50 30 50 Z"),
    "?": (60, "M12 30 C12 14 22 10 31 10 C42 10 50 18 50 30 C50 46 31 46 31 62 M31 86 L31 86.2"),
    "!": (60, "M30 12 L30 60 M30 86 L30 86.2"),
    "x": (60, "M12 16 L48 84 M48 16 L12 84"),
    "D": (72, "M12 10 L12 90 L32 90 C58 90 64 70 64 50 C64 30 58 10 32 10 Z"),
    "U": (76, "M12 10 L12 58 C12 82 24 90 38 90 C52 90 64 82 64 58 L64 10"),
    "N": (76, "M12 90 L12 10 L64 90 L64 10"),
    "G": (74, "M62 22 C56 14 48 10 38 10 C20 10 10 28 10 50 C10 72 20 90 38 90 C52 90 62 82 62 64 "
              "L62 54 L40 54"),
    "E": (66, "M58 10 L12 10 L12 90 L58 90 M12 50 L46 50"),
    "O": (78, "M38 10 C18 10 10 30 10 50 C10 70 18 90 38 90 C58 90 66 70 66 50 C66 30 58 10 38 10 Z"),
}


def scale_path(d, dx, dy, s):
    """Moves and scales an absolute path made of M, L, C, Q and Z commands."""
    out, coords = [], []
    for token in d.replace(",", " ").split():
        if token[0].isalpha():
            out.append(token[0])
            token = token[1:]
            if not token:
                continue
        coords.append(float(token))
        if len(coords) == 2:
            out.append(f"{n(dx + coords[0] * s)} {n(dy + coords[1] * s)}")
            coords = []
    return " ".join(out).replace("M ", "M").replace("L ", "L").replace("C ", "C").replace("Q ", "Q")


def text_width(text, height, gap=0.0):
    return sum(GLYPHS[c][0] for c in text) * height / 100 + gap * height / 100 * (len(text) - 1)


def stroke_text(text, x, y, height, color, weight=14, outline=INK, outline_extra=8, gap=0.0):
    """Draws text with the stroke font; x, y is the top-left corner, weight is in glyph units."""
    s = height / 100
    ds, cx = [], x
    for c in text:
        advance, d = GLYPHS[c]
        ds.append(scale_path(d, cx, y, s))
        cx += (advance + gap) * s
    d = " ".join(ds)
    body = ""
    if outline:
        body += f'<path d="{d}"{round_line(stroke=outline, sw=(weight + outline_extra) * s)}/>'
    body += f'<path d="{d}"{round_line(stroke=color, sw=weight * s)}/>'
    return body


# ---------------------------------------------------------------------------------------------------------------
# Board

def stone_tile(size, top, bottom, seed, cracks, highlight):
    rng = random.Random(seed)
    defs = lin("s", [(0, top), (1, bottom)])
    body = rect(3, 3, size - 6, size - 6, 9, fill="url(#s)", stroke=INK, sw=3)
    body += path(f"M9 {size - 12} L9 12 Q9 9 12 9 L{size - 12} 9", stroke=highlight, sw=2.5, opacity=0.55)
    body += path(f"M{size - 9} 14 L{size - 9} {size - 12} Q{size - 9} {size - 9} {size - 12} {size - 9} "
                 f"L14 {size - 9}", stroke=INK, sw=2.5, opacity=0.5)
    for _ in range(cracks):
        x, y = rng.uniform(18, size - 18), rng.uniform(18, size - 18)
        pts = [(x, y)]
        for _ in range(rng.randint(2, 4)):
            x += rng.uniform(-12, 12)
            y += rng.uniform(-12, 12)
            pts.append((min(max(x, 12), size - 12), min(max(y, 12), size - 12)))
        body += path(poly(pts, close=False), stroke=INK, sw=1.6, opacity=0.55)
    for _ in range(14):
        body += circle(rng.uniform(14, size - 14), rng.uniform(14, size - 14), rng.uniform(0.8, 2.2),
                       fill=rng.choice((INK, highlight)), opacity=0.25)
    return svg(size, size, body, defs)


@art("resources/UI/cell_cover.svg")
def cell_cover():
    """A closed cell that can be opened: a raised, lit stone."""
    return stone_tile(100, STONE_HI, STONE, 11, 2, "#b3a796")


@art("resources/UI/cell_cover_locked.svg")
def cell_cover_locked():
    """A closed cell that cannot be opened yet: a dim, sunken stone."""
    return stone_tile(100, "#3d3631", "#2a2420", 12, 3, "#6a5f55")


@art("resources/UI/cell_floor.svg")
def cell_floor():
    """An open cell: worn dark flagstone, recessed."""
    defs = lin("f", [(0, "#1b1714"), (1, "#2a241f")])
    body = rect(2, 2, 96, 96, 8, fill="url(#f)", stroke="#0a0806", sw=2)
    body += rect(8, 8, 84, 84, 6, stroke="#3b332c", sw=1.5, opacity=0.6)
    body += path("M20 70 L34 62 L40 68 M62 24 L70 34", stroke="#0a0806", sw=1.5, opacity=0.6)
    return svg(100, 100, body, defs)


@art("resources/UI/board_bg.svg")
def board_bg():
    """The frame and recessed floor under the 7 x 8 grid (cells of 100 with a 20 border)."""
    w, h = 740, 840
    defs = lin("frame", [(0, "#4a3b2c"), (1, "#2b2118")]) + lin("pit", [(0, "#0c0a09"), (1, "#17130f")])
    defs += lin("rim", [(0, GOLD_HI), (0.5, GOLD), (1, GOLD_LO)])
    body = rect(2, 2, w - 4, h - 4, 26, fill="url(#frame)", stroke=INK, sw=4)
    body += rect(8, 8, w - 16, h - 16, 21, stroke="url(#rim)", sw=3, opacity=0.8)
    body += rect(18, 18, w - 36, h - 36, 12, fill="url(#pit)", stroke=INK, sw=3)
    for cx, cy in ((13, 13), (w - 13, 13), (13, h - 13), (w - 13, h - 13)):
        body += circle(cx, cy, 6, fill=GOLD, stroke=INK, sw=2)
    return svg(w, h, body, defs)


@art("resources/UI/cell_highlight.svg")
def cell_highlight():
    """The glow around a cell or slot that can be chosen."""
    body = "".join(rect(6 - i * 1.5, 6 - i * 1.5, 96 + i * 3, 96 + i * 3, 11 + i * 1.5, stroke="#ffd36a", sw=3,
                        opacity=0.5 - i * 0.12) for i in range(1, 4))
    body += rect(6, 6, 96, 96, 11, stroke="#ffe7a6", sw=3.5)
    return svg(108, 108, body)


@art("resources/UI/cell_disable.svg")
def cell_disable():
    """The shade over a guarded cell."""
    body = rect(2, 2, 96, 96, 9, fill="#000000", opacity=0.55)
    body += path("M20 80 L80 20", stroke="#000000", sw=6, opacity=0.35)
    return svg(100, 100, body)


@art("resources/UI/cell_tag.svg")
def cell_tag():
    """The player's mark on a closed cell: a little red pennant."""
    body = f'<path d="M16 6 L16 58"{round_line(stroke=INK, sw=7)}/>'
    body += f'<path d="M16 6 L16 58"{round_line(stroke="#c9b48e", sw=3.5)}/>'
    body += path("M18 8 L54 20 L18 34 Z", fill="#c8202a", stroke=INK, sw=3, extra=' stroke-linejoin="round"')
    return svg(64, 64, body)


@art("resources/UI/selected_marker.svg")
def selected_marker():
    """Corner brackets around the selected card."""
    body = ""
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x0, y0 = 6 + sx * 96, 6 + sy * 96
        dx, dy = (1 if sx == 0 else -1) * 22, (1 if sy == 0 else -1) * 22
        d = f"M{x0} {y0 + dy} L{x0} {y0} L{x0 + dx} {y0}"
        body += f'<path d="{d}"{round_line(stroke=INK, sw=9)}/><path d="{d}"{round_line(stroke="#8ff0ff", sw=5)}/>'
    return svg(108, 108, body)


@art("resources/UI/active_tag.svg")
def active_tag():
    """The corner mark of a skill that is switched on."""
    defs = lin("g", [(0, "#c6ff9a"), (1, "#2f9a2a")])
    body = circle(16, 16, 12, fill="url(#g)", stroke=INK, sw=3)
    body += f'<path d="M10 16 L15 21 L23 11"{round_line(stroke=INK, sw=3.5)}/>'
    return svg(32, 32, body, defs)


def digit_art(char, color):
    return lambda: svg(64, 64, stroke_text(char, 32 - text_width(char, 48) / 2, 8, 48, color, weight=15))


NUMBER_COLORS = {"1": "#7fc4ff", "2": "#8ee07a", "3": "#ff7a6a", "4": "#d39bff",
                 "5": "#ffb45a", "6": "#6ee8e0", "7": "#f2f2f2", "8": "#ffd84a"}
for _digit, _color in NUMBER_COLORS.items():
    art(f"resources/UI/number_{_digit}.svg")(digit_art(_digit, _color))
art("resources/UI/number_hidden.svg")(digit_art("?", "#c9c1b5"))
art("resources/UI/number_shaken.svg")(digit_art("!", "#ff9a3c"))
art("resources/UI/number_blocked.svg")(digit_art("x", "#9a9a9a"))


# ---------------------------------------------------------------------------------------------------------------
# Frames, slots, panels (panels are plain rounded rectangles: 9-slice them with borders of 24)

def bronze_frame(size, inner_fill, inner_opacity, studs):
    defs = lin("rim", [(0, GOLD_HI), (0.45, GOLD), (1, GOLD_LO)])
    body = rect(3, 3, size - 6, size - 6, 14, fill=inner_fill, opacity=inner_opacity)
    body += rect(3, 3, size - 6, size - 6, 14, stroke=INK, sw=6)
    body += rect(4.5, 4.5, size - 9, size - 9, 13, stroke="url(#rim)", sw=3.5)
    if studs:
        for cx, cy in ((11, 11), (size - 11, 11), (11, size - 11), (size - 11, size - 11)):
            body += circle(cx, cy, 3.5, fill=GOLD_HI, stroke=INK, sw=1.5)
    return body, defs


@art("resources/UI/card_frame.svg")
def card_frame():
    """The frame around a card shown in a cell or a list."""
    body, defs = bronze_frame(104, "#000000", 0.25, True)
    return svg(104, 104, body, defs)


@art("resources/UI/skill_slot.svg")
def skill_slot():
    """An empty skill slot: a socket with a bronze rim."""
    body, defs = bronze_frame(100, INK, 0.0, False)
    defs += rad("well", 50, 44, 52, [(0, "#2c2520"), (1, "#0f0c0a")])
    body = rect(8, 8, 84, 84, 10, fill="url(#well)") + body
    body += rect(12, 12, 76, 76, 8, stroke="#000000", sw=2, opacity=0.5)
    return svg(100, 100, body, defs)


@art("resources/UI/cooldown_cover.svg")
def cooldown_cover():
    """The dark cover over a card or slot that is cooling down."""
    return svg(100, 100, rect(4, 4, 92, 92, 12, fill="#000000", opacity=0.62))


def panel(w, h, r, top, bottom, rim, rim_width, inner_line):
    defs = lin("p", [(0, top), (1, bottom)]) + lin("rim", [(0, rim[0]), (1, rim[1])])
    body = rect(2, 2, w - 4, h - 4, r, fill="url(#p)", stroke=INK, sw=4)
    body += rect(2 + rim_width / 2 + 2, 2 + rim_width / 2 + 2, w - rim_width - 8, h - rim_width - 8,
                 r - 3, stroke="url(#rim)", sw=rim_width)
    if inner_line:
        body += rect(12, 12, w - 24, h - 24, max(r - 8, 4), stroke=inner_line, sw=1.5, opacity=0.5)
    return svg(w, h, body, defs)


@art("resources/UI/panel.svg")
def panel_default():
    """The common dark wooden panel (9-slice, borders 24)."""
    return panel(96, 96, 18, "#3b2f25", "#211a14", (GOLD, GOLD_LO), 3, "#8a6a3a")


@art("resources/UI/panel_stone.svg")
def panel_stone():
    """A grey stone panel for lists and info boxes (9-slice, borders 24)."""
    return panel(96, 96, 14, "#4a443e", "#2c2824", ("#9a9086", "#4e4741"), 2.5, "#7a7068")


@art("resources/UI/panel_dark.svg")
def panel_dark():
    """A see-through black panel for tips and descriptions (9-slice, borders 24)."""
    defs = lin("p", [(0, "#000000", 0.78), (1, "#000000", 0.62)])
    body = rect(2, 2, 92, 92, 16, fill="url(#p)", stroke="#8a7656", sw=2)
    return svg(96, 96, body, defs)


@art("resources/UI/panel_info.svg")
def panel_info():
    """The information panels' opaque dark panel: nothing of the board shows through (9-slice, borders 24)."""
    defs = lin("p", [(0, "#1d1813"), (1, "#0e0b09")])
    body = rect(2, 2, 92, 92, 16, fill="url(#p)", stroke="#8a7656", sw=2)
    return svg(96, 96, body, defs)


@art("resources/UI/panel_parchment.svg")
def panel_parchment():
    """A light parchment panel for dialogs and reading (9-slice, borders 24)."""
    return panel(96, 96, 14, "#efe0bd", "#cdb585", ("#8a5a28", "#5a3614"), 3, "#9c7c4c")


@art("resources/UI/msgbox_frame.svg")
def msgbox_frame():
    """The message box: a double-rimmed panel with a title band (9-slice, borders 48; title band 0..78)."""
    w, h = 600, 400
    defs = lin("p", [(0, "#3a2e24"), (1, "#1c1511")]) + lin("rim", [(0, GOLD_HI), (0.5, GOLD), (1, GOLD_LO)])
    defs += lin("band", [(0, "#5a4430"), (1, "#3a2a1d")])
    body = rect(3, 3, w - 6, h - 6, 28, fill="url(#p)", stroke=INK, sw=6)
    body += rect(10, 10, w - 20, h - 20, 22, stroke="url(#rim)", sw=4)
    body += rect(20, 20, w - 40, h - 40, 14, stroke="#8a6a3a", sw=1.5, opacity=0.6)
    body += path(f"M22 78 L{w - 22} 78 L{w - 22} 34 Q{w - 22} 22 {w - 34} 22 L34 22 Q22 22 22 34 Z",
                 fill="url(#band)")
    body += path(f"M22 78 L{w - 22} 78", stroke="url(#rim)", sw=2.5)
    for cx, cy in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        body += path(poly([(cx, cy - 12), (cx + 12, cy), (cx, cy + 12), (cx - 12, cy)]),
                     fill=GOLD, stroke=INK, sw=2.5)
    return svg(w, h, body, defs)


@art("resources/UI/row_frame.svg")
def row_frame():
    """A row of a reward or shop list (9-slice, borders 24)."""
    return panel(560, 110, 16, "#2f2620", "#1d1713", ("#8a6a3a", "#4a3520"), 2, None)


@art("resources/UI/portrait_frame.svg")
def portrait_frame():
    """The ring around the hero's portrait on the game page."""
    defs = lin("rim", [(0, GOLD_HI), (0.5, GOLD), (1, GOLD_LO)])
    body = circle(80, 80, 74, stroke=INK, sw=12) + circle(80, 80, 74, stroke="url(#rim)", sw=7)
    body += circle(80, 80, 68, stroke="#000000", sw=2, opacity=0.5)
    return svg(160, 160, body, defs)


@art("resources/UI/badge.svg")
def badge():
    """The hero's proficiency badge (a shield; the level is drawn over it)."""
    defs = lin("b", [(0, "#5a7aa8"), (1, "#26324a")]) + lin("rim", [(0, GOLD_HI), (1, GOLD_LO)])
    d = "M48 6 L86 18 L86 48 C86 70 70 84 48 92 C26 84 10 70 10 48 L10 18 Z"
    body = path(d, fill="url(#b)", stroke=INK, sw=7, extra=' stroke-linejoin="round"')
    body += path(d, stroke="url(#rim)", sw=3.5, extra=' stroke-linejoin="round"')
    return svg(96, 96, body, defs)


# ---------------------------------------------------------------------------------------------------------------
# Buttons (9-slice, borders 30) and switches

BUTTONS = {
    "": ("#ffd98a", "#d08a2a", "#8a4e12"),      # amber: the main action
    "_green": ("#b8f08a", "#4a9a2e", "#21551a"),  # confirm, buy
    "_red": ("#ffa08a", "#c0392b", "#6a1610"),    # decline, escape
    "_blue": ("#a8d4ff", "#3a6ec0", "#1a3566"),   # secondary
}


def button(w, h, colors, pressed, round_shape=False):
    hi, mid, lo = colors
    r = h / 2 - 2 if round_shape else 20
    drop = 4 if pressed else 0
    top, bottom = (mid, lo) if pressed else (hi, mid)
    defs = lin("b", [(0, top), (1, bottom)])
    body = rect(4, 8, w - 8, h - 10, r, fill=lo, stroke=INK, sw=4)
    body += rect(4, 4 + drop, w - 8, h - 12, r, fill="url(#b)", stroke=INK, sw=4)
    if not pressed:
        body += rect(14, 9, w - 28, (h - 12) * 0.32, (h - 12) * 0.16, fill="#ffffff", opacity=0.28)
    return svg(w, h, body, defs)


for _suffix, _colors in BUTTONS.items():
    art(f"resources/UI/button{_suffix}.svg")(lambda c=_colors: button(240, 88, c, False))
    art(f"resources/UI/button{_suffix}_pressed.svg")(lambda c=_colors: button(240, 88, c, True))
art("resources/UI/button_round.svg")(lambda: button(96, 96, ("#8a7a6a", "#4e433a", "#2a231e"), False, True))
art("resources/UI/button_round_pressed.svg")(lambda: button(96, 96, ("#8a7a6a", "#4e433a", "#2a231e"), True, True))


def switch_track(on):
    color = ("#9be07a", "#2f7a22") if on else ("#5a524a", "#2e2824")
    defs = lin("t", [(0, color[1]), (1, color[0])])
    return svg(160, 64, rect(4, 8, 152, 48, 24, fill="url(#t)", stroke=INK, sw=4), defs)


art("resources/UI/switch_on.svg")(lambda: switch_track(True))
art("resources/UI/switch_off.svg")(lambda: switch_track(False))


@art("resources/UI/switch_knob.svg")
def switch_knob():
    defs = lin("k", [(0, "#ffffff"), (1, "#b8ada0")])
    return svg(64, 64, circle(32, 32, 27, fill="url(#k)", stroke=INK, sw=4), defs)


@art("resources/UI/switch_knob_lit.svg")
def switch_knob_lit():
    """The knob of a switch that is on (its greyed copy shows off)."""
    defs = lin("k", [(0, "#d6ffb8"), (1, "#3f9a2e")])
    return svg(64, 64, circle(32, 32, 27, fill="url(#k)", stroke=INK, sw=4), defs)


# ---------------------------------------------------------------------------------------------------------------
# Bars: a frame of 400 x 40 and fills of 392 x 32 that sit 4 inside it (9-slice, borders 16)

@art("resources/UI/bar_frame.svg")
def bar_frame():
    defs = lin("t", [(0, "#060504"), (1, "#1f1a16")]) + lin("rim", [(0, GOLD), (1, GOLD_LO)])
    body = rect(1.5, 1.5, 397, 37, 18.5, fill="url(#t)", stroke=INK, sw=3)
    body += rect(3, 3, 394, 34, 17, stroke="url(#rim)", sw=2)
    return svg(400, 40, body, defs)


def bar_fill(hi, mid, lo):
    defs = lin("f", [(0, hi), (0.45, mid), (1, lo)])
    body = rect(0, 0, 392, 32, 16, fill="url(#f)")
    body += rect(10, 4, 372, 8, 4, fill="#ffffff", opacity=0.3)
    return svg(392, 32, body, defs)


art("resources/UI/bar_fill_hp.svg")(lambda: bar_fill("#ff8a7a", "#d22a2a", "#6e0c0c"))
art("resources/UI/bar_fill_steps.svg")(lambda: bar_fill("#b4f58a", "#3fae2e", "#175a12"))
art("resources/UI/bar_fill_exp.svg")(lambda: bar_fill("#9fd8ff", "#2f7ee0", "#123a7a"))
art("resources/UI/bar_fill_trail.svg")(lambda: bar_fill("#ffffff", "#f3e2c2", "#b8a382"))
art("resources/UI/bar_fill_regain.svg")(lambda: bar_fill("#d8ffc8", "#8fe07a", "#4a9a3a"))


# ---------------------------------------------------------------------------------------------------------------
# Stars, dots, marks

def star(lit):
    colors = [(0, GOLD_HI), (1, "#d08a10")] if lit else [(0, "#5a544e"), (1, "#2e2a26")]
    defs = lin("s", colors)
    d = poly(star_points(32, 34, 28, 12.5))
    body = path(d, fill="url(#s)", stroke=INK, sw=4, extra=' stroke-linejoin="round"')
    if lit:
        body += path(poly(star_points(28, 28, 9, 4)), fill="#ffffff", opacity=0.45)
    return svg(64, 64, body, defs)


art("resources/UI/star_on.svg")(lambda: star(True))
art("resources/UI/star_off.svg")(lambda: star(False))
art("resources/UI/dot_on.svg")(lambda: svg(24, 24, circle(12, 12, 8, fill=GOLD_HI, stroke=INK, sw=3)))
art("resources/UI/dot_off.svg")(lambda: svg(24, 24, circle(12, 12, 7, fill="#4a433c", stroke=INK, sw=3)))


@art("resources/UI/next_mark.svg")
def next_mark():
    """The bouncing 'more text' mark of the tutorial panel."""
    return svg(48, 48, path(poly([(8, 14), (40, 14), (24, 38)]), fill=GOLD_HI, stroke=INK, sw=4,
                            extra=' stroke-linejoin="round"'))


# ---------------------------------------------------------------------------------------------------------------
# Story map and talent tree

@art("resources/UI/map_node.svg")
def map_node():
    """The stone plate under a story-map node icon (130; drawn at 195 when it can be entered)."""
    defs = rad("p", 65, 56, 70, [(0, "#6a5f55"), (1, "#2e2823")]) + lin("rim", [(0, GOLD_HI), (1, GOLD_LO)])
    body = circle(65, 65, 60, fill="url(#p)", stroke=INK, sw=6) + circle(65, 65, 56, stroke="url(#rim)", sw=3)
    return svg(130, 130, body, defs)


@art("resources/UI/map_link.svg")
def map_link():
    """A piece of the dotted path between map nodes (repeat it along the link)."""
    return svg(10, 40, rect(1, 4, 8, 20, 4, fill="#c9b48e", stroke=INK, sw=1.5))


@art("resources/UI/soft_hole.svg")
def soft_hole():
    """Black with a soft transparent hole: the map mask and the tutorial spotlight."""
    defs = rad("h", 128, 128, 128, [(0.55, "#000000", 0), (1, "#000000", 0.85)])
    return svg(256, 256, rect(0, 0, 256, 256, fill="url(#h)"), defs)


def talent_frame(open_):
    rim = [(0, GOLD_HI), (1, GOLD_LO)] if open_ else [(0, "#8a8178"), (1, "#3a342f")]
    defs = lin("rim", rim) + rad("in", 60, 52, 60, [(0, "#3a3029" if open_ else "#1e1a17"), (1, "#120e0b")])
    body = circle(60, 60, 52, fill="url(#in)", stroke=INK, sw=8) + circle(60, 60, 52, stroke="url(#rim)", sw=4.5)
    return svg(120, 120, body, defs)


art("resources/UI/talent_frame_open.svg")(lambda: talent_frame(True))
art("resources/UI/talent_frame_closed.svg")(lambda: talent_frame(False))


@art("resources/UI/select_ring.svg")
def select_ring():
    defs = rad("g", 70, 70, 70, [(0.72, "#8ff0ff", 0), (0.84, "#8ff0ff", 0.95), (1, "#8ff0ff", 0)])
    return svg(140, 140, circle(70, 70, 70, fill="url(#g)"), defs)


@art("resources/UI/talent_link.svg")
def talent_link():
    defs = lin("l", [(0, "#6a5a48"), (0.5, "#c9a86a"), (1, "#6a5a48")], x2=1, y2=0)
    return svg(10, 64, rect(0, 0, 10, 64, 3, fill="url(#l)"), defs)


# ---------------------------------------------------------------------------------------------------------------
# Tips rope

@art("resources/UI/rope.svg")
def rope():
    """A braided rope piece, 24 x 200 (repeats vertically)."""
    body = rect(6, 0, 12, 200, fill="#a07a46", stroke=INK, sw=2)
    for y in range(-10, 200, 14):
        body += path(f"M6 {y} L18 {y + 12}", stroke="#5a3e1c", sw=3)
    return svg(24, 200, body)


@art("resources/UI/rope_handle.svg")
def rope_handle():
    defs = lin("h", [(0, "#c8a06a"), (1, "#6a4a22")])
    body = rect(8, 0, 32, 14, 4, fill="#4a3418", stroke=INK, sw=2)
    body += path("M24 12 C44 12 44 62 24 62 C4 62 4 12 24 12 Z M24 24 C14 24 14 50 24 50 C34 50 34 24 24 24 Z",
                 fill="url(#h)", stroke=INK, sw=3, extra=' fill-rule="evenodd"')
    return svg(48, 64, body, defs)


# ---------------------------------------------------------------------------------------------------------------
# Tutorial finger

FINGER = ("M42 16 C42 2 64 2 64 16 L64 66 C66 58 80 58 80 66 L80 74 C82 66 96 66 96 76 L96 84 "
          "C98 76 112 78 112 88 L112 120 C112 142 98 156 76 156 L64 156 C46 156 36 148 28 134 L10 104 "
          "C4 94 18 84 28 92 L42 106 Z")


@art("resources/UI/finger.svg")
def finger():
    """A pointing hand; the fingertip (the touch point) is at (53, 4)."""
    defs = lin("skin", [(0, "#ffe9d2"), (1, "#e0b48c")])
    body = path(FINGER, fill="url(#skin)", stroke=INK, sw=6, extra=' stroke-linejoin="round"')
    body += path("M64 66 L64 92 M80 74 L80 96 M96 84 L96 102", stroke="#a9805e", sw=2.5,
                 extra=' stroke-linecap="round"')
    body += path("M47 16 C47 8 59 8 59 16 L59 26 L47 26 Z", fill="#ffffff", opacity=0.6)
    return svg(120, 160, body, defs)


@art("resources/UI/finger_ring.svg")
def finger_ring():
    """The ring that spreads from the fingertip on a tap."""
    defs = rad("r", 64, 64, 64, [(0.6, "#ffffff", 0), (0.8, "#ffffff", 0.9), (1, "#ffffff", 0)])
    return svg(128, 128, circle(64, 64, 64, fill="url(#r)"), defs)


# ---------------------------------------------------------------------------------------------------------------
# Title

@art("resources/UI/logo.svg")
def logo():
    """The 'DUNGEON' title with a sword under it, 660 x 240."""
    w, h, letter = 660, 240, 120
    text = "DUNGEON"
    tw = text_width(text, letter, gap=6)
    x0 = (w - tw) / 2
    defs = lin("gold", [(0, "#fff3c4"), (0.5, GOLD), (1, "#8a4e12")], y1=40, y2=160, box=False)
    defs += lin("blade", [(0, "#ffffff"), (1, "#8a96a6")], y1=176, y2=208, box=False)
    defs += rad("glow", w / 2, 110, 330, [(0, "#ff9a3c", 0.35), (1, "#ff9a3c", 0)])
    body = ellipse(w / 2, 110, 330, 110, fill="url(#glow)")
    # the sword lies under the letters
    body += path("M70 192 L520 184 L560 192 L520 200 Z", fill="url(#blade)", stroke=INK, sw=5,
                 extra=' stroke-linejoin="round"')
    body += rect(40, 182, 36, 20, 6, fill="#6a3a1a", stroke=INK, sw=4)
    body += rect(74, 166, 14, 52, 5, fill=GOLD, stroke=INK, sw=4)
    body += circle(30, 192, 11, fill=GOLD, stroke=INK, sw=4)
    body += stroke_text(text, x0 + 4, 46, letter, "#000000", weight=16, outline="#000000", outline_extra=12,
                        gap=6).replace("<path", '<path opacity="0.5"')
    body += stroke_text(text, x0, 40, letter, "url(#gold)", weight=16, outline_extra=12, gap=6)
    return svg(w, h, body, defs)


# ---------------------------------------------------------------------------------------------------------------
# Page backgrounds, 750 x 1334. Bricks are 46 high so a background repeats cleanly in height (29 rows).

def brick_wall(seed, tint, row_h=46, brick_w=94):
    rng = random.Random(seed)
    mortar, shades = [], ""
    for row in range(PAGE_H // row_h):
        y = row * row_h
        mortar.append(f"M0 {y} L{PAGE_W} {y}")
        x = -(brick_w / 2) * (row % 2)
        while x < PAGE_W:
            if x > 0:
                mortar.append(f"M{n(x)} {y} L{n(x)} {y + row_h}")
            if rng.random() < 0.35:
                shades += rect(max(x, 0) + 2, y + 2, min(brick_w, PAGE_W - max(x, 0)) - 4, row_h - 4, 3,
                               fill=rng.choice(("#000000", tint)), opacity=rng.uniform(0.06, 0.16))
            x += brick_w
    return shades + path(" ".join(mortar), stroke="#050403", sw=3, opacity=0.55)


def page(seed, top, bottom, tint, vignette, extra_defs="", extra_body=""):
    defs = lin("wall", [(0, top), (1, bottom)])
    defs += rad("vig", PAGE_W / 2, PAGE_H / 2, 820, [(0.45, "#000000", 0), (1, "#000000", vignette)])
    defs += extra_defs
    body = rect(0, 0, PAGE_W, PAGE_H, fill="url(#wall)") + brick_wall(seed, tint) + extra_body
    body += rect(0, 0, PAGE_W, PAGE_H, fill="url(#vig)")
    return svg(PAGE_W, PAGE_H, body, defs)


def torch(x, y):
    body = ellipse(x, y - 10, 90, 110, fill="url(#torch)")
    body += path(poly([(x - 10, y + 20), (x + 10, y + 20), (x + 6, y + 80), (x - 6, y + 80)]),
                 fill="#3a2614", stroke=INK, sw=3)
    body += rect(x - 16, y + 10, 32, 14, 4, fill="#5a5048", stroke=INK, sw=3)
    body += path(f"M{x} {y - 50} C{x + 22} {y - 20} {x + 18} {y + 8} {x} {y + 12} "
                 f"C{x - 18} {y + 8} {x - 22} {y - 20} {x} {y - 50} Z", fill="#ff9a2a", stroke="#7a2a0a", sw=2)
    body += path(f"M{x} {y - 26} C{x + 10} {y - 10} {x + 8} {y + 6} {x} {y + 8} "
                 f"C{x - 8} {y + 6} {x - 10} {y - 10} {x} {y - 26} Z", fill="#fff1a0")
    return body


@art("resources/UI/bg_start.svg")
def bg_start():
    """The start page: a wall with a lit archway and stairs going down, two torches."""
    cx, top, bottom, half = PAGE_W / 2, 560, 1180, 170
    defs = rad("door", cx, 900, 360, [(0, "#ffb35a", 0.55), (0.5, "#ff7a2a", 0.18), (1, "#ff7a2a", 0)])
    defs += lin("deep", [(0, "#1a0e08"), (1, "#000000")])
    defs += rad_box("torch", [(0, "#ffb35a", 0.5), (1, "#ff7a2a", 0)])
    arch = (f"M{cx - half} {bottom} L{cx - half} {top + half} A{half} {half} 0 0 1 {cx + half} {top + half} "
            f"L{cx + half} {bottom} Z")
    body = ellipse(cx, 900, 420, 440, fill="url(#door)")
    body += path(arch, fill="url(#deep)", stroke="#2a221c", sw=26)
    body += path(arch, stroke=INK, sw=6)
    for i in range(7):
        y = bottom - 30 - i * 42
        inset = 18 + i * 16
        body += rect(cx - half + inset, y, 2 * (half - inset), 26, 2, fill="#3a2a1e",
                     opacity=max(0.15, 0.9 - i * 0.12))
    body += rect(0, bottom, PAGE_W, PAGE_H - bottom, fill="#15110e")
    body += path(f"M0 {bottom} L{PAGE_W} {bottom}", stroke="#3a3029", sw=4)
    body += torch(120, 700) + torch(PAGE_W - 120, 700)
    return page(21, "#2f2a26", "#1a1613", "#8a7a6a", 0.8, defs, body)


@art("resources/UI/bg_run.svg")
def bg_run():
    """Behind the board during a run: a darker, quieter wall."""
    return page(22, "#221e1b", "#141110", "#6a5f55", 0.85)


@art("resources/UI/bg_menu.svg")
def bg_menu():
    """Menus, hero, talent and map pages: a cool grey-blue wall (repeats in height)."""
    return page(23, "#262a30", "#1a1c21", "#7a8694", 0.75)


@art("resources/UI/bg_death.svg")
def bg_death():
    """The death page: a wall under a red haze."""
    defs = rad("blood", PAGE_W / 2, PAGE_H * 0.4, 700, [(0, "#8a1010", 0.35), (1, "#3a0505", 0)])
    return page(24, "#241a19", "#120c0c", "#6a3a36", 0.9, defs,
                rect(0, 0, PAGE_W, PAGE_H, fill="url(#blood)"))


def warning(strength):
    """A red glow along the four edges of the page (low HP)."""
    color = "#d00000"
    fade = [(0, color, strength), (1, color, 0)]
    defs = (lin("l", fade, x2=1, y2=0) + lin("r", fade, x1=1, x2=0, y2=0) + lin("t", fade)
            + lin("b", fade, y1=1, y2=0))
    side, band = 150, 220
    body = (rect(0, 0, side, PAGE_H, fill="url(#l)") + rect(PAGE_W - side, 0, side, PAGE_H, fill="url(#r)")
            + rect(0, 0, PAGE_W, band, fill="url(#t)") + rect(0, PAGE_H - band, PAGE_W, band, fill="url(#b)"))
    return svg(PAGE_W, PAGE_H, body, defs)


art("resources/UI/warning_light.svg")(lambda: warning(0.45))
art("resources/UI/warning_heavy.svg")(lambda: warning(0.8))


# ---------------------------------------------------------------------------------------------------------------
# Effect sprites

def glow(gid, cx, cy, r, color, strength=1.0):
    return rad(gid, cx, cy, r, [(0, color, strength), (0.4, color, strength * 0.5), (1, color, 0)])


@art("resources/Effect/Art/dust_puff.svg")
def dust_puff():
    rng = random.Random(31)
    defs = rad("d", 64, 64, 64, [(0, "#b8a890", 0.85), (1, "#6a5a48", 0.2)])
    body = ""
    for cx, cy, r in ((64, 72, 30), (38, 78, 20), (90, 78, 22), (52, 52, 20), (80, 54, 18)):
        body += path(blob(cx, cy, r, rng, 8, 0.15), fill="url(#d)")
    return svg(128, 128, body, defs)


@art("resources/Effect/Art/sparkle.svg")
def sparkle():
    """A four-pointed glint: what a search finds."""
    defs = glow("g", 64, 64, 60, "#fff6c8", 0.9)
    body = circle(64, 64, 60, fill="url(#g)")
    body += path(poly(star_points(64, 64, 60, 8, 4)), fill="#ffffff")
    body += path(poly(star_points(98, 30, 16, 3, 4)), fill="#fff1a0")
    return svg(128, 128, body, defs)


@art("resources/Effect/Art/find_flash.svg")
def find_flash():
    """The flash over a cell whose content is revealed."""
    defs = glow("g", 64, 64, 64, "#fff3c0", 0.95)
    body = circle(64, 64, 64, fill="url(#g)")
    for i in range(8):
        a = i * math.pi / 4
        body += path(poly([(64 + 10 * math.cos(a + 1.4), 64 + 10 * math.sin(a + 1.4)),
                           (64 + 62 * math.cos(a), 64 + 62 * math.sin(a)),
                           (64 + 10 * math.cos(a - 1.4), 64 + 10 * math.sin(a - 1.4))]),
                     fill="#ffffff", opacity=0.55)
    return svg(128, 128, body, defs)


def slash(color, bulge):
    """A crescent cut from bottom left to top right; bulge sets how thick its middle is."""
    defs = lin("s", [(0, color, 0), (0.5, color, 1), (1, "#ffffff", 0.9)], x1=0, y1=1, x2=1, y2=0)
    d = f"M12 116 Q30 26 116 12 Q{n(30 + bulge)} {n(26 + bulge)} 12 116 Z"
    return svg(128, 128, path(d, fill="url(#s)"), defs)


art("resources/Effect/Art/slash.svg")(lambda: slash("#ffffff", 20))
art("resources/Effect/Art/slash_crit.svg")(lambda: slash("#ffd24a", 36))


@art("resources/Effect/Art/blood_splash.svg")
def blood_splash():
    rng = random.Random(41)
    defs = rad("b", 60, 58, 60, [(0, "#e0262a"), (1, "#6a0808")])
    body = path(blob(64, 64, 34, rng, 11, 0.3), fill="url(#b)")
    for _ in range(7):
        a, dist = rng.uniform(0, 2 * math.pi), rng.uniform(42, 56)
        body += circle(64 + dist * math.cos(a), 64 + dist * math.sin(a), rng.uniform(3, 7), fill="#b01414")
    return svg(128, 128, body, defs)


@art("resources/Effect/Art/heal_glow.svg")
def heal_glow():
    defs = glow("g", 64, 64, 64, "#7aff8a", 0.7)
    body = circle(64, 64, 64, fill="url(#g)")
    for cx, cy, s in ((64, 64, 22), (30, 40, 10), (98, 48, 12), (90, 94, 8)):
        d = (f"M{cx - s / 3} {cy - s} L{cx + s / 3} {cy - s} L{cx + s / 3} {cy - s / 3} L{cx + s} {cy - s / 3} "
             f"L{cx + s} {cy + s / 3} L{cx + s / 3} {cy + s / 3} L{cx + s / 3} {cy + s} L{cx - s / 3} {cy + s} "
             f"L{cx - s / 3} {cy + s / 3} L{cx - s} {cy + s / 3} L{cx - s} {cy - s / 3} L{cx - s / 3} {cy - s / 3} Z")
        body += path(d, fill="#eaffe0", stroke="#2f9a3a", sw=2)
    return svg(128, 128, body, defs)


@art("resources/Effect/Art/coin.svg")
def coin():
    defs = lin("c", [(0, GOLD_HI), (1, "#b0700e")]) + lin("i", [(0, "#c8860e"), (1, GOLD_HI)])
    body = circle(32, 32, 28, fill="url(#c)", stroke=INK, sw=4) + circle(32, 32, 19, fill="url(#i)")
    body += path(poly(star_points(32, 32, 11, 5, 4)), fill="#fff4c8", opacity=0.9)
    return svg(64, 64, body, defs)


@art("resources/Effect/Art/exp_orb.svg")
def exp_orb():
    defs = glow("g", 24, 24, 24, "#5ab4ff", 0.8) + rad("o", 20, 19, 12, [(0, "#ffffff"), (1, "#2a7ae0")])
    body = circle(24, 24, 24, fill="url(#g)") + circle(24, 24, 10, fill="url(#o)")
    return svg(48, 48, body, defs)


@art("resources/Effect/Art/levelup_burst.svg")
def levelup_burst():
    defs = glow("g", 128, 128, 128, "#ffe08a", 0.9)
    body = circle(128, 128, 128, fill="url(#g)")
    for i in range(16):
        a = i * math.pi / 8
        reach = 124 if i % 2 == 0 else 90
        body += path(poly([(128 + 12 * math.cos(a + 0.5), 128 + 12 * math.sin(a + 0.5)),
                           (128 + reach * math.cos(a), 128 + reach * math.sin(a)),
                           (128 + 12 * math.cos(a - 0.5), 128 + 12 * math.sin(a - 0.5))]),
                     fill="#fff6c8", opacity=0.7)
    body += path(poly([(128, 70), (176, 128), (148, 128), (148, 178), (108, 178), (108, 128), (80, 128)]),
                 fill=GOLD_HI, stroke=INK, sw=6, extra=' stroke-linejoin="round"')
    return svg(256, 256, body, defs)


@art("resources/Effect/Art/shield_flash.svg")
def shield_flash():
    defs = glow("g", 64, 64, 64, "#8fd8ff", 0.7)
    d = "M64 14 L104 28 L104 60 C104 86 86 104 64 114 C42 104 24 86 24 60 L24 28 Z"
    body = circle(64, 64, 64, fill="url(#g)")
    body += path(d, fill="#cfeeff", opacity=0.35) + path(d, stroke="#ffffff", sw=6, extra=' stroke-linejoin="round"')
    return svg(128, 128, body, defs)


@art("resources/Effect/Art/miss_swoosh.svg")
def miss_swoosh():
    """Motion lines of a blow that found nothing."""
    body = ""
    for i, (y, width) in enumerate(((40, 8), (64, 10), (88, 7))):
        d = f"M{18 + i * 6} {y + 10} C50 {y - 14} 82 {y - 14} {112 - i * 6} {y + 4}"
        body += f'<path d="{d}"{round_line(stroke="#ffffff", sw=width)} opacity="{n(0.9 - i * 0.2)}"/>'
    return svg(128, 128, body)


@art("resources/Effect/Art/lock.svg")
def lock():
    defs = lin("b", [(0, GOLD_HI), (1, "#9a6a16")])
    body = f'<path d="M30 46 L30 32 C30 10 66 10 66 32 L66 46"{round_line(stroke=INK, sw=16)}/>'
    body += f'<path d="M30 46 L30 32 C30 10 66 10 66 32 L66 46"{round_line(stroke="#b8c2cc", sw=9)}/>'
    body += rect(16, 44, 64, 46, 9, fill="url(#b)", stroke=INK, sw=5)
    body += circle(48, 62, 7, fill=INK) + rect(45, 62, 6, 16, 2, fill=INK)
    return svg(96, 96, body, defs)


@art("resources/Effect/Art/poison_bubble.svg")
def poison_bubble():
    defs = rad("p", 26, 24, 28, [(0, "#e8ffb0"), (0.5, "#7ad23a"), (1, "#2a6a12")])
    body = circle(32, 34, 24, fill="url(#p)", stroke="#123a08", sw=3)
    body += ellipse(24, 26, 7, 5, fill="#ffffff", opacity=0.6)
    return svg(64, 64, body, defs)


@art("resources/Effect/Art/attack_up.svg")
def attack_up():
    defs = lin("a", [(0, "#ffb08a"), (1, "#c0201a")])
    d = poly([(32, 4), (60, 34), (42, 34), (42, 60), (22, 60), (22, 34), (4, 34)])
    return svg(64, 64, path(d, fill="url(#a)", stroke=INK, sw=4, extra=' stroke-linejoin="round"'), defs)


@art("resources/Effect/Art/spark.svg")
def spark():
    """A small gold particle for trails."""
    defs = glow("g", 16, 16, 16, "#ffd86a", 1.0)
    return svg(32, 32, circle(16, 16, 16, fill="url(#g)") + circle(16, 16, 4, fill="#ffffff"), defs)


@art("resources/Effect/Art/ring_burst.svg")
def ring_burst():
    """A spreading ring: a slot or skill coming alive."""
    defs = rad("r", 64, 64, 64, [(0.7, "#ffe08a", 0), (0.86, "#ffe08a", 1), (1, "#ffe08a", 0)])
    return svg(128, 128, circle(64, 64, 64, fill="url(#r)"), defs)


@art("resources/Effect/Art/arrow_head.svg")
def arrow_head():
    """The head of the aiming arrow; it points right, its tip at (44, 24)."""
    d = poly([(44, 24), (8, 6), (16, 24), (8, 42)])
    return svg(48, 48, path(d, fill="#ffe08a", stroke=INK, sw=4, extra=' stroke-linejoin="round"'))


@art("resources/Effect/Art/arrow_dot.svg")
def arrow_dot():
    """A bead of the aiming arrow's body."""
    return svg(16, 16, circle(8, 8, 5.5, fill="#ffe08a", stroke=INK, sw=2.5))


@art("resources/Effect/Art/lightning.svg")
def lightning():
    defs = lin("l", [(0, "#ffffff"), (1, "#8fd8ff")])
    d = poly([(40, 2), (14, 62), (32, 62), (20, 126), (54, 50), (34, 50), (50, 2)])
    return svg(64, 128, path(d, fill="url(#l)", stroke="#1a4a8a", sw=3, extra=' stroke-linejoin="round"'), defs)


# ---------------------------------------------------------------------------------------------------------------

def existing(dirs):
    for d in dirs:
        full = os.path.join(ROOT, d)
        if os.path.isdir(full):
            for name in os.listdir(full):
                if name.endswith(".svg"):
                    yield os.path.join(d, name)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, draw in sorted(ARTS.items()):
        text = draw()
        full = os.path.join(ROOT, rel)
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
    removed = sorted(set(existing(OUT_DIRS)) - set(ARTS))
    if check:
        for rel in stale + removed:
            print(f"stale: {rel}")
        return 1 if stale or removed else 0
    for rel in removed:
        os.remove(os.path.join(ROOT, rel))
    print(f"{len(ARTS)} pictures: {len(stale)} written, {len(removed)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
