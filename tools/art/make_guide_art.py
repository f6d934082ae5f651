#!/usr/bin/env python3
"""Draws the user guide's pictures, resources/UserGuid/guide_page1.svg .. guide_page6.svg (600 x 700):
small scenes of the board built from the game's own cell, number, finger and bar pictures and its
icons, one per guide text (tap to uncover, the numbers, fighting, skills, keys and the door, steps).

The pictures are plain SVG that SDL2_image's loader (nanosvg) draws: the borrowed pictures are
inlined as transformed groups with their gradient ids made unique.

Usage: python3 tools/art/make_guide_art.py [--check]   (written and checked with the pictures of make_art.py)
"""
import os
import re
import sys

import make_art

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")
OUT = "resources/UserGuid"
W, H = 600, 700
CELL = 120
GOLD, INK, RED, GREEN = "#ffd98a", "#0d0a08", "#ff6a50", "#9be07a"


def n(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


class Picture:
    """One guide picture: shapes and inlined resource pictures, with their definitions gathered."""

    def __init__(self):
        self.defs, self.body, self.uses = [], [], 0

    def embed(self, rel, x, y, w, h, opacity=1.0):
        """The picture at resources/<rel> drawn into the box (x, y, w, h)."""
        text = open(os.path.join(RES, rel), encoding="utf-8").read()
        vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
        inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip())
        self.uses += 1
        prefix = "u%d_" % self.uses
        inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), inner)
        inner = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), inner)
        for d in re.findall(r"<defs>(.*?)</defs>", inner, re.S):
            self.defs.append(d)
        inner = re.sub(r"<defs>.*?</defs>", "", inner, flags=re.S)
        sx, sy = w / vb[2], h / vb[3]
        fade = ' opacity="%s"' % n(opacity) if opacity < 1 else ""
        self.body.append('<g transform="translate(%s %s) scale(%s %s) translate(%s %s)"%s>%s</g>' % (
            n(x), n(y), f"{sx:.4f}", f"{sy:.4f}", n(-vb[0]), n(-vb[1]), fade, inner))

    def add(self, shape):
        self.body.append(shape)

    def svg(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (W, H, W, H, defs, "".join(self.body)))


# ----------------------------------------------------------------------------- scene pieces

def backdrop(p):
    p.defs.append('<linearGradient id="bg" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
                  '<stop offset="0" stop-color="#2b241f"/><stop offset="1" stop-color="#14100d"/></linearGradient>' % H)
    p.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#bg)"/>' % (W, H))


def board(p, cols, rows, top, cells):
    """A piece of the board centred across the picture, its top at `top`; cells[(c, r)] is a
    list of what lies there: "cover", "floor", "number_N", an icon path, "ring"."""
    left = (W - cols * CELL) / 2
    p.embed("UI/board_bg.svg", left - 14, top - 14, cols * CELL + 28, rows * CELL + 28)
    for r in range(rows):
        for c in range(cols):
            x, y = left + c * CELL, top + r * CELL
            for part in cells.get((c, r), ["floor"]):
                if part in ("cover", "floor"):
                    p.embed("UI/cell_%s.svg" % part, x + 2, y + 2, CELL - 4, CELL - 4)
                elif part.startswith("number_"):
                    p.embed("UI/%s.svg" % part, x + 20, y + 20, CELL - 40, CELL - 40)
                elif part == "ring":
                    p.embed("UI/cell_highlight.svg", x - 2, y - 2, CELL + 4, CELL + 4)
                else:
                    p.embed(part, x + 16, y + 16, CELL - 32, CELL - 32)
    return lambda c, r: (left + (c + 0.5) * CELL, top + (r + 0.5) * CELL)


def finger(p, tip):
    """The tutorial finger with its tip at the point (the picture's tip is near its top middle)."""
    x, y = tip
    p.embed("UI/finger_ring.svg", x - 40, y - 40, 80, 80)
    p.embed("UI/finger.svg", x - 54, y - 8, 120, 160)


def arrow(p, a, b, color=GOLD, bend=0.0):
    """A thick curved arrow from a to b (bend: sideways pull of the curve, in units)."""
    (x1, y1), (x2, y2) = a, b
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2
    dx, dy = x2 - x1, y2 - y1
    length = max(1.0, (dx * dx + dy * dy) ** 0.5)
    cx, cy = mx - dy / length * bend, my + dx / length * bend
    # the head points along the curve's end tangent
    tx, ty = x2 - cx, y2 - cy
    tl = max(1.0, (tx * tx + ty * ty) ** 0.5)
    ux, uy = tx / tl, ty / tl
    bx, by = x2 - ux * 26, y2 - uy * 26
    head = "M%s %s L%s %s L%s %s Z" % (n(x2), n(y2), n(bx - uy * 16), n(by + ux * 16), n(bx + uy * 16), n(by - ux * 16))
    curve = "M%s %s Q%s %s %s %s" % (n(x1), n(y1), n(cx), n(cy), n(bx), n(by))
    for stroke, width in ((INK, 14), (color, 8)):
        p.add('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round"/>' % (curve, stroke, width))
    p.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (head, color, INK))


def badge(p, icon, x, y, size=84, ring=GOLD):
    """An icon on a round plate."""
    p.add('<circle cx="%s" cy="%s" r="%s" fill="#1b1512" stroke="%s" stroke-width="5"/>' % (n(x), n(y), n(size / 2 + 8), ring))
    p.embed(icon, x - size / 2, y - size / 2, size, size)


def sparkles(p, x, y, color=GOLD):
    for dx, dy, r in ((-40, -26, 6), (34, -38, 8), (46, 10, 5), (-30, 30, 5)):
        p.add('<circle cx="%s" cy="%s" r="%d" fill="%s" opacity="0.85"/>' % (n(x + dx), n(y + dy), r, color))


# ----------------------------------------------------------------------------- the pages

def page_uncover():
    """Tap a covered tile next to an open one; it gives experience."""
    p = Picture()
    backdrop(p)
    cells = {(c, r): ["cover"] for c in range(4) for r in range(4)}
    for c, r in ((0, 3), (1, 3), (0, 2), (1, 2), (2, 3)):
        cells[(c, r)] = ["floor"]
    cells[(1, 2)] = ["floor", "number_1"]
    cells[(2, 2)] = ["cover", "ring"]
    at = board(p, 4, 4, 150, cells)
    tip = at(2, 2)
    badge(p, "Icon/UI/exp.svg", tip[0] + 150, 90, 70, GREEN)
    arrow(p, (tip[0] + 20, tip[1] - 40), (tip[0] + 130, 150), GREEN, bend=-40)
    sparkles(p, *tip)
    finger(p, (tip[0] + 6, tip[1] + 10))
    return p.svg()


def page_numbers():
    """The number on a tile counts the monsters and traps around it."""
    p = Picture()
    backdrop(p)
    cells = {(c, r): ["floor", "ring"] for c in range(3) for r in range(3)}
    cells[(1, 1)] = ["floor", "number_2"]
    cells[(0, 0)] = ["floor", "ring", "Icon/Monster/goblin.svg"]
    cells[(2, 2)] = ["floor", "ring", "Icon/Prop/spikes.svg"]
    cells[(2, 0)] = ["cover", "ring"]
    cells[(0, 2)] = ["cover", "ring"]
    at = board(p, 3, 3, 170, cells)
    centre = at(1, 1)
    for target in (at(0, 0), at(2, 2)):
        p.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="6" stroke-dasharray="14 10" '
              'stroke-linecap="round" opacity="0.9"/>' % (n(centre[0]), n(centre[1]), n(target[0]), n(target[1]), GOLD))
    p.embed("UI/number_2.svg", centre[0] - 40, centre[1] - 40, 80, 80)
    badge(p, "Icon/Monster/goblin.svg", 170, 590, 64, RED)
    p.embed("UI/number_1.svg", 222, 566, 48, 48)
    badge(p, "Icon/Prop/spikes.svg", 380, 590, 64, RED)
    p.embed("UI/number_1.svg", 432, 566, 48, 48)
    return p.svg()


def page_fight():
    """Tap a monster to attack it; a survivor strikes back."""
    p = Picture()
    backdrop(p)
    cells = {(c, r): ["floor"] for c in range(3) for r in range(2)}
    cells[(1, 0)] = ["floor", "ring", "Icon/Monster/orc-head.svg"]
    cells[(0, 0)] = ["cover"]
    cells[(2, 0)] = ["cover"]
    at = board(p, 3, 2, 110, cells)
    monster = at(1, 0)
    badge(p, "Icon/UI/attack.svg", monster[0] - 160, 470, 70, GOLD)
    arrow(p, (monster[0] - 150, 420), (monster[0] - 40, monster[1] + 40), GOLD, bend=-50)
    badge(p, "Icon/UI/hp.svg", monster[0] + 160, 470, 70, RED)
    arrow(p, (monster[0] + 40, monster[1] + 40), (monster[0] + 150, 420), RED, bend=-50)
    p.embed("UI/portrait_frame.svg", W / 2 - 80, 520, 160, 160)
    p.embed("Icon/Hero/" + sorted(f for f in os.listdir(os.path.join(RES, "Icon/Hero")) if f.endswith(".svg")
                                  and "_" not in f and "01" not in f)[0], W / 2 - 62, 538, 124, 124)
    finger(p, (monster[0] + 4, monster[1] + 8))
    return p.svg()


def page_skill():
    """Tap a skill to ready it, then tap a tile to use it there."""
    p = Picture()
    backdrop(p)
    cells = {(c, r): ["floor"] for c in range(4) for r in range(3)}
    cells[(2, 0)] = ["floor", "ring", "Icon/Monster/skeleton.svg"]
    cells[(0, 0)] = ["cover"]
    cells[(3, 2)] = ["cover"]
    at = board(p, 4, 3, 80, cells)
    slots_y = 520
    for i, icon in enumerate(("Icon/Skill/fireball.svg", "Icon/Skill/healing.svg", "Icon/Skill/ice-spear.svg")):
        x = W / 2 - 165 + i * 120
        p.embed("UI/skill_slot.svg", x, slots_y, 100, 100)
        p.embed(icon, x + 16, slots_y + 16, 68, 68)
        if i == 0:
            p.embed("UI/cell_highlight.svg", x - 6, slots_y - 6, 112, 112)
    start = (W / 2 - 115, slots_y - 10)
    target = at(2, 0)
    arrow(p, start, (target[0] - 10, target[1] + 50), GOLD, bend=70)
    finger(p, (W / 2 - 115, slots_y + 50))
    badge(p, "Icon/UI/info.svg", W - 80, 640, 54, GOLD)
    return p.svg()


def page_door():
    """Find the door and its keys; the door leads to the stairs."""
    p = Picture()
    backdrop(p)
    cells = {(c, r): ["floor"] for c in range(4) for r in range(3)}
    cells[(0, 2)] = ["floor", "ring", "Icon/Prop/key.svg"]
    cells[(3, 0)] = ["floor", "ring", "Icon/Prop/door.svg"]
    cells[(1, 0)] = ["cover"]
    cells[(2, 2)] = ["cover"]
    at = board(p, 4, 3, 110, cells)
    arrow(p, at(0, 2), (at(3, 0)[0] - 40, at(3, 0)[1] + 30), GOLD, bend=-60)
    badge(p, "Icon/Prop/stairs.svg", W / 2, 560, 100, GREEN)
    arrow(p, (at(3, 0)[0], at(3, 0)[1] + 60), (W / 2 + 70, 540), GREEN, bend=-30)
    return p.svg()


def page_steps():
    """Every action costs steps; when they run out the Time Reaper comes."""
    p = Picture()
    backdrop(p)
    p.embed("Icon/UI/steps.svg", 60, 96, 64, 64)
    p.embed("UI/bar_frame.svg", 140, 108, 400, 40)
    p.embed("UI/bar_fill_steps.svg", 144, 112, 60, 32)
    p.add('<path d="M200 200 L300 260 L400 200" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" '
          'stroke-linejoin="round" opacity="0.7"/>' % GOLD)
    p.add('<circle cx="300" cy="450" r="170" fill="#3a0c0a" opacity="0.55"/>')
    p.embed("Icon/Monster/grim-reaper.svg", 160, 300, 280, 280)
    p.embed("Icon/Monster/empty-hourglass.svg", 430, 500, 110, 110)
    p.embed("UI/warning_heavy.svg", 0, 0, W, H, 0.45)
    return p.svg()


PAGES = [page_uncover, page_numbers, page_fight, page_skill, page_door, page_steps]

for index, draw in enumerate(PAGES):
    make_art.art("%s/guide_page%d.svg" % (OUT, index + 1))(draw)

if __name__ == "__main__":
    sys.exit(make_art.main())
