"""Building blocks of the generated page trees (JSON, see docs/resources.md): rectangles, nodes, images,
texts, buttons, panels, bars and stars in the game's menu look. Shared by the page generators in this folder.

The layout is made for the 750 by 1334 portrait canvas (origin at the centre, y up).
"""
BOLD = "Font/DejaVuSans-Bold.ttf"
GOLD = "#ffd98a"
CREAM = "#f3e6c8"
INK = "#3a1e06"
DARK_OUTLINE = "#140b05"


def rect(pos=(0, 0), size=(100, 100), anchor=None, anchor_min=None, anchor_max=None, pivot=None, stretch=False):
    r = {}
    if stretch:
        r["stretch"] = True
    if anchor is not None:
        r["anchor"] = list(anchor)
    if anchor_min is not None:
        r["anchorMin"] = list(anchor_min)
    if anchor_max is not None:
        r["anchorMax"] = list(anchor_max)
    if pivot is not None:
        r["pivot"] = list(pivot)
    if pos != (0, 0):
        r["pos"] = list(pos)
    if not stretch or size != (100, 100):
        r["size"] = list(size) if not stretch or size != (100, 100) else [0, 0]
    return r


def fill(inset=0):
    """Stretched over the parent, `inset` units in from every side."""
    return rect(size=(-2 * inset, -2 * inset), stretch=True) if inset else {"stretch": True}


def node(name, r=None, comps=(), children=(), active=True, bindings=None, props=None, prefab=None):
    """A node; with a prefab path the node is that template, its own fields laid over it."""
    n = {"prefab": prefab} if prefab else {}
    n["name"] = name
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    if bindings:
        n["bindings"] = bindings
    if props:
        n["props"] = props
    return n


def image(sprite=None, color=None, raycast=False, sliced=None, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c["raycast"] = raycast
    if sliced:
        c["imageType"] = "sliced"
        c["border"] = [sliced] * 4
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value="", size=30, color=CREAM, align="middleCenter", bold=False, outline=None, wrap=True,
         best_fit=False):
    c = {"type": "Text", "text": value, "size": size, "color": color, "align": align, "wrap": wrap}
    if bold:
        c["font"] = BOLD
    if outline:
        c["outline"] = {"width": outline, "color": DARK_OUTLINE}
    if best_fit:
        c["bestFit"] = True
        c["minSize"] = max(12, size // 2)
    return c


def localized(language_id=0):
    """Switches to the Chinese font in Chinese and, with an id, fills the text."""
    return {"type": "LocalizedFont", "languageId": language_id}


def label(name, r, value="", language_id=0, **style):
    return node(name, r, [text(value, **style), localized(language_id)])


def picture(name, r, sprite, color=None, active=True):
    return node(name, r, [image(sprite, color=color, aspect=True)], active=active)


def button(name, r, sprite="UI/button.svg", caption=None, caption_id=0, caption_size=40, caption_color=INK,
           icon=None, active=True, children=()):
    kids = []
    if icon:
        kids.append(picture("icon", rect((-r["size"][0] / 2 + 52, 2), (56, 56)), icon))
    if caption is not None:
        # beside an icon the caption begins 4 units after it (the icon ends 80 units into the button)
        shift = 36 if icon else 0
        kids.append(label("label", rect((shift, 4), (r["size"][0] - 2 * shift - 24, r["size"][1] - 8)), caption,
                          caption_id, size=caption_size, color=caption_color, bold=True, best_fit=True,
                          wrap=False))
    kids.extend(children)
    return node(name, r, [image(sprite, raycast=True, sliced=28), {"type": "Button"}], kids, active=active)


def round_button(name, pos, icon, size=96, active=True):
    return node(name, rect(pos, (size, size)), [image("UI/button_round.svg", raycast=True), {"type": "Button"}],
                [picture("icon", rect((0, 2), (size * 0.56, size * 0.56)), icon)], active=active)


def panel(name, r, sprite="UI/panel.svg", children=(), border=24, active=True, raycast=True):
    return node(name, r, [image(sprite, raycast=raycast, sliced=border)], children, active=active)


def backdrop(alpha="c0"):
    """A dark cover over the screen that takes every touch."""
    return node("backdrop", fill(), [image(color="#000000" + alpha, raycast=True)])


def bar(name, r, fill_sprite="UI/bar_fill_exp.svg"):
    """A bar with a value from 0 to 1: the frame and the fill that the value stretches."""
    return node(name, r, [image("UI/bar_frame.svg", sliced=14), {"type": "Slider", "fill": "area/fill"}],
                [node("area", fill(4), children=[node("fill", fill(), [image(fill_sprite, sliced=12)])])])


def stars(name, pos, size=44, gap=6, lit_after=False, active=True):
    """Three stars (the proficiency stars); each is an unlit star with its lit picture as child 0."""
    step = size + gap
    return node(name, rect(pos, (3 * step, size)), children=[
        node("star%d" % i, rect(((i - 1) * step, 0), (size, size)), [image("UI/star_off.svg", aspect=True)],
             [node("lit", fill(), [image("UI/star_on.svg", aspect=True)])])
        for i in range(3)], active=active)


def page(name, component, children, bindings, props=None):
    return node(name, fill(), [{"type": component}], children, active=False, bindings=bindings, props=props)
