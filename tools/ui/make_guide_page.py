#!/usr/bin/env python3
"""Writes the node tree of the forced tutorial page (JSON, see docs/resources.md):
resources/Scenes/RunPages/PageForceGuid.prefab.

The page is a dark mask over the screen with holes the code cuts, three fingers (a tapping one, a
pressing one and one the code moves for a drag) under "finger", and the explanation panel with its
typed text and the mark that invites a tap.

    python3 tools/ui/make_guide_page.py          # rewrites the file
    python3 tools/ui/make_guide_page.py --check  # fails when it is out of date
"""
import sys

from prefab_files import write_all

from ui_blocks import *  # noqa: F401,F403 (the shared building blocks)

# The finger picture is 120 by 160 with its tip at (53, 4) from the top left; the hand turns and grows
# about the tip, which sits on the finger node's origin.
HAND_SIZE = (90, 120)
TIP_PIVOT = (53 / 120, 1 - 4 / 160)


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys, "smooth": True}


def finger(name, states=None):
    """A hand whose tip is the node's origin, with a ring that spreads from the tip. `states`: the
    animation tracks of the hand and the ring (looping)."""
    comps = []
    if states:
        length, tracks = states
        comps.append({"type": "Animator", "default": "play",
                      "states": {"play": {"loop": True, "length": length, "tracks": tracks}}})
    ring = node("ring", rect(size=(120, 120)), [image("UI/finger_ring.svg", color="#fff2c0ff")])
    hand = node("hand", rect(size=HAND_SIZE, pivot=TIP_PIVOT),
                [image("UI/finger.svg", aspect=True)])
    return node(name, rect(size=(10, 10)), comps, [ring, hand], active=False)


# A tap: the hand comes down, the ring spreads, the hand lifts.
TAP = (1.0, [track("hand", "scale", [[0, 1.15], [0.3, 0.95], [0.45, 1.0], [1.0, 1.15]]),
             track("ring", "scale", [[0, 0.2], [0.3, 0.25], [0.85, 1.25]]),
             track("ring", "alpha", [[0, 0], [0.3, 0.95], [0.85, 0], [1.0, 0]])])
# A long press: the hand comes down and stays while the ring slowly grows.
LONG_TOUCH = (1.6, [track("hand", "scale", [[0, 1.15], [0.3, 0.95], [1.3, 0.95], [1.6, 1.15]]),
                    track("ring", "scale", [[0, 0.2], [0.3, 0.3], [1.3, 1.1]]),
                    track("ring", "alpha", [[0, 0], [0.3, 0.9], [1.2, 0.9], [1.45, 0], [1.6, 0]])])


def guide_page():
    desc_panel = panel("descRoot", rect((0, -300), (660, 210)), "UI/panel_parchment.svg", raycast=False, children=[
        label("desc", rect((0, 12), (600, 160)), size=30, color=INK, align="upperLeft", best_fit=True),
        node("next", rect((280, -80), (44, 44)), [image("UI/next_mark.svg", aspect=True),
                                                  {"type": "Animator", "default": "bob", "states": {"bob": {
                                                      "loop": True, "length": 0.8,
                                                      "tracks": [track("", "posY", [[0, -76], [0.4, -86],
                                                                                    [0.8, -76]])]}}}],
             active=False),
    ], active=False)
    children = [
        node("maskImage", fill(), [{"type": "Mask", "color": "#00000080", "raycast": True, "softEdge": 20},
                                   {"type": "MaskImage", "lockRayCast": True}]),
        desc_panel,
        node("finger", fill(), children=[
            finger("fingerClick", TAP),
            finger("fingerLongTouch", LONG_TOUCH),
            finger("fingerDrag"),
        ]),
    ]
    bindings = {"maskImage": "maskImage", "finger": "finger", "fingerClick": "finger/fingerClick",
                "fingerLongTouch": "finger/fingerLongTouch", "fingerDrag": "finger/fingerDrag",
                "descRoot": "descRoot", "desc": "descRoot/desc", "next": "descRoot/next"}
    return page("PageForceGuid", "PageForceGuid", children, bindings)


def main():
    return write_all({"Scenes/RunPages/PageForceGuid.prefab": guide_page()})


if __name__ == "__main__":
    sys.exit(main())
