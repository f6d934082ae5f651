#!/usr/bin/env python3
"""Writes the effect templates under resources/Effect/ (JSON node trees, see docs/resources.md).

Every effect has the same shape: a root with the EffectBase component and an Animator whose
default state plays when the effect is shown; its first child "body" carries the picture, and
the body's first child is the effect's text label (numbers, "Miss"), so that code can set it.

    python3 tools/ui/make_effects.py        # rewrites the files
    python3 tools/ui/make_effects.py --check  # fails when a file is out of date
"""
import sys

from prefab_files import write_all

ART = "Effect/Art/"
BOLD = "Font/DejaVuSans-Bold.ttf"


def image(sprite, color=None):
    c = {"type": "Image", "sprite": sprite, "raycast": False, "preserveAspect": True}
    if color:
        c["color"] = color
    return c


def text(value, size, color="#ffffff", outline="#1a0c08", wrap=False, best_fit=False):
    c = {"type": "Text", "text": value, "font": BOLD, "size": size, "color": color, "align": "middleCenter",
         "wrap": wrap, "outline": {"width": 3, "color": outline}}
    if best_fit:
        c["bestFit"] = True
        c["minSize"] = max(12, size // 2)
    return c


# Texts of words switch to the Chinese font in Chinese.
LOCALIZED = {"type": "LocalizedFont", "languageId": 0}


def track(path, prop, keys, smooth=False):
    t = {"path": path, "property": prop, "keys": keys}
    if smooth:
        t["smooth"] = True
    return t


def node(name, size, components=(), children=(), pos=(0, 0), active=True):
    n = {"name": name, "rect": {"pos": list(pos), "size": list(size)}, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def effect(name, length, body, tracks, loop=False, audio="", layer="gameScene", extra=()):
    """A root with the effect component and its animation; `body` is the first child."""
    state_len = length if length > 0 else max(k[0] for t in tracks for k in t["keys"])
    fx = {"type": "EffectBase", "effectLen": length, "layerType": layer}
    if audio:
        fx["audio"] = audio
    anim = {"type": "Animator", "default": "play",
            "states": {"play": {"loop": loop, "length": state_len, "tracks": tracks}}}
    return {"name": name, "active": False, "rect": {"size": [10, 10]}, "components": [fx, anim],
            "children": [body] + list(extra)}


def group(name, size, picture=None, label=None, children=(), pos=(0, 0)):
    """The body: a fading group with an optional picture, the label first among its children."""
    comps = [{"type": "CanvasGroup", "blocksRaycasts": False}]
    if picture:
        comps.append(picture)
    kids = ([label] if label else []) + list(children)
    return node(name, size, comps, kids, pos)


# ----------------------------------------------------------------------------- kinds

def number_pop(name, splash, color, size, length=0.9, layer="gameScene", rise=70, label="0"):
    """A number that pops out of a splash, rises and fades."""
    body = group("body", (110, 110), image(ART + splash, "#ffffffd8") if splash else None,
                 node("num", (200, 60), [text(label, size, color)]))
    return effect(name, length, body, [
        track("body", "scale", [[0, 0.4], [0.12, 1.25], [0.25, 1.0]]),
        track("body/num", "posY", [[0, 0], [length, rise]], smooth=True),
        track("body", "alpha", [[0, 1], [length * 0.65, 1], [length, 0]]),
    ], layer=layer)


def burst(name, picture, color=None, length=0.6, size=120, spin=0, grow=(0.3, 1.4), audio="", layer="gameScene",
          pointing_right=False, fade=True):
    """A picture that grows, (turns) and fades. A picture drawn pointing right (an arrow head) sits in a child
    turned to point up, the way code turns the body to face a flight; a projectile does not fade, so that it
    shows for the whole of a flight longer than its length."""
    if pointing_right:
        upright = node("picture", (size, size), [image(ART + picture, color)])
        upright["rect"]["rotation"] = 90
        body = group("body", (size, size), children=[upright])
    else:
        body = group("body", (size, size), image(ART + picture, color))
    tracks = [track("body", "scale", [[0, grow[0]], [length * 0.4, grow[1]], [length, grow[1] * 1.1]])]
    if fade:
        tracks.append(track("body", "alpha", [[0, 1], [length * 0.5, 1], [length, 0]]))
    if spin:
        tracks.append(track("body", "rotation", [[0, 0], [length, spin]]))
    return effect(name, length, body, tracks, audio=audio, layer=layer)


def dust(name, reverse=False):
    """Puffs of dust spreading from the cell's centre (gathering into it when reversed)."""
    puffs = [node("puff%d" % i, (70, 70), [image(ART + "dust_puff.svg")], pos=p)
             for i, p in enumerate([(-26, -18), (24, -14), (0, 22)])]
    body = group("body", (120, 120), image(ART + "dust_puff.svg"), None, puffs)
    grow = [[0, 0.5], [0.55, 1.5]] if not reverse else [[0, 1.5], [0.55, 0.5]]
    fade = [[0, 0.95], [0.2, 0.95], [0.55, 0]] if not reverse else [[0, 0], [0.2, 0.9], [0.55, 0]]
    tracks = [track("body", "scale", grow, smooth=True), track("body", "alpha", fade)]
    for i in range(3):
        tracks.append(track("body/puff%d" % i, "rotation", [[0, 0], [0.55, 40 if i % 2 else -40]]))
    return effect(name, 0.55, body, tracks)


def mark(name, picture, color, corner=(32, 32), size=40, spin=False):
    """A lasting mark on a cell's corner that pulses until it is stopped."""
    body = group("body", (size, size), image(ART + picture, color), pos=corner)
    tracks = [track("body", "scale", [[0, 0.85], [0.5, 1.1], [1.0, 0.85]], smooth=True),
              track("body", "alpha", [[0, 0.75], [0.5, 1], [1.0, 0.75]], smooth=True)]
    if spin:
        tracks.append(track("body", "rotation", [[0, 0], [1.0, -360]]))
    return effect(name, 0, body, tracks, loop=True)


def glow(name, picture, color, size=110, layer="gameScene"):
    """A lasting soft glow behind a cell or a widget."""
    body = group("body", (size, size), image(ART + picture, color))
    return effect(name, 0, body, [track("body", "alpha", [[0, 0.35], [0.6, 0.8], [1.2, 0.35]], smooth=True),
                                  track("body", "scale", [[0, 0.95], [0.6, 1.05], [1.2, 0.95]], smooth=True)],
                  loop=True, layer=layer)


def coin(name, picture, size=50, layer="UITop"):
    """A coin that keeps shining while code flies it; it ends when its flight hands it back."""
    body = group("body", (size, size), image(ART + picture))
    return effect(name, 0, body, [track("body", "scale", [[0, 1.0], [0.3, 0.85], [0.6, 1.0]], smooth=True),
                                  track("body", "rotation", [[0, -12], [0.3, 12], [0.6, -12]], smooth=True)],
                  loop=True, layer=layer)


def fly_tip():
    """A line of text on a dark band that rises and fades above everything."""
    # A long tip wraps on two lines and shrinks until it fits its band.
    label = node("text", (640, 64), [text("", 30, "#fff4d8", wrap=True, best_fit=True), LOCALIZED])
    body = group("body", (660, 76), {"type": "Image", "sprite": "UI/panel_dark.svg", "imageType": "sliced",
                                      "border": [12, 12, 12, 12], "color": "#ffffffe6", "raycast": False}, label)
    return effect("EffectFlyTips", 1.6, body, [
        track("body", "posY", [[0, 0], [1.6, 90]], smooth=True),
        track("body", "alpha", [[0, 0], [0.15, 1], [1.2, 1], [1.6, 0]]),
    ], layer="UITop")


def cooldown_anim(name, frames):
    """A frame-by-frame flash over a skill slot or the shield, played forwards or backwards by code; the
    end of the frames ends the effect."""
    body = node("body", (96, 96), [{"type": "Image", "sprite": ART + frames[0], "raycast": False,
                                    "preserveAspect": True},
                                   {"type": "SpriteAnimator", "frames": [ART + f for f in frames],
                                    "framerate": 16, "loop": False, "enabled": False}])
    return {"name": name, "active": False, "rect": {"size": [10, 10]},
            "components": [{"type": "EffectBase", "effectLen": 0, "layerType": "UITop"}], "children": [body]}


def aiming_arrow():
    """Small arrow marks that glide from the aimed card to the finger and grow on the way, and the head at
    the finger. The pictures point right; their nodes turn them to point up, the way code turns the marks."""
    def pointer(name, size, active=True):
        picture = node("picture", (size, size), [image(ART + "arrow_head.svg", "#ffffffe0")])
        picture["rect"]["rotation"] = 90
        return node(name, (10, 10), children=[picture], active=active)
    return {"name": "EffectArrowSpline", "active": False, "rect": {"size": [10, 10]},
            "components": [{"type": "EffectArrowSpline", "effectLen": 0, "layerType": "UITop", "dst": 0.5,
                            "markScale": 1}],
            "children": [pointer("arrow", 34), pointer("head", 66)]}


def lightning(name, length, anchors, count=2, wave=0.5):
    """Jagged bolts through anchors in the effect's own units (from above down to the effect's place),
    built anew every frame."""
    return {"name": name, "active": False, "rect": {"size": [10, 10]},
            "components": [{"type": "EffectLightning", "effectLen": length, "layerType": "gameScene",
                            "points": [list(a) for a in anchors], "waveFactor": wave, "count": count,
                            "worldSpace": False, "startWidth": 14, "endWidth": 5,
                            "startColor": "#f4fbffff", "endColor": "#8fd0ffd0"}]}


# ----------------------------------------------------------------------------- the catalogue

RED, WHITE, GOLD = "#ff4a3a", "#ffffff", "#ffd34a"
AUDIO = "music/"

EFFECTS = {
    # numbers and misses on the board and on the hero's bar
    "Effect/MonstorAttack.prefab": number_pop("MonstorAttack", "slash.svg", WHITE, 40),
    "Effect/MonstorBlood.prefab": number_pop("MonstorBlood", "blood_splash.svg", WHITE, 40),
    "Effect/MonstorBloodCrit.prefab": number_pop("MonstorBloodCrit", "slash_crit.svg", RED, 54, length=1.0),
    "Effect/HeroBlood.prefab": number_pop("HeroBlood", "blood_splash.svg", WHITE, 38, layer="UITop", rise=-60),
    "Effect/MonstorAttackMiss.prefab": number_pop("MonstorAttackMiss", "miss_swoosh.svg", "#cfe6ff", 32, label="MISS"),
    "Effect/HeroAttackMiss.prefab": number_pop("HeroAttackMiss", "miss_swoosh.svg", "#cfe6ff", 32, label="MISS"),
    "Effect/MonstorDefence.prefab": number_pop("MonstorDefence", "shield_flash.svg", "#bfe0ff", 36, label=""),
    "Effect/HeroDefence.prefab": number_pop("HeroDefence", "shield_flash.svg", "#bfe0ff", 36, layer="UITop", label=""),
    "Effect/MonstorCannotFindHero.prefab": number_pop("MonstorCannotFindHero", None, "#ffe9a0", 48, label="?"),
    "Effect/EffectFlyTips.prefab": fly_tip(),
    "Effect/EffectArrowSpline.prefab": aiming_arrow(),
    # a spark that code flies from place to place
    # marks and frame animations
    "Effect/tag.prefab": mark("tag", "find_flash.svg", "#ff6a4a", corner=(-30, 30), size=34),
    "Effect/FX_UI_SkillActivate.prefab": glow("FX_UI_SkillActivate", "ring_burst.svg", "#7fe3ff", size=104, layer="UITop"),
    "Effect/SkillCdAnim.prefab": cooldown_anim("SkillCdAnim", ["ring_burst.svg", "sparkle.svg", "spark.svg", "find_flash.svg"]),
    "Effect/DunpaiCdAnim.prefab": cooldown_anim("DunpaiCdAnim", ["shield_flash.svg", "ring_burst.svg", "sparkle.svg"]),
    # common board effects
    "Effect/prefabe/FX_Com_Dust.prefab": dust("FX_Com_Dust"),
    "Effect/prefabe/FX_Com_DustRe.prefab": dust("FX_Com_DustRe", reverse=True),
    "Effect/prefabe/FX_Com_Attack.prefab": burst("FX_Com_Attack", "slash.svg", length=0.4, grow=(0.6, 1.3)),
    "Effect/prefabe/FX_Com_Explosion.prefab": burst("FX_Com_Explosion", "ring_burst.svg", "#ffb060", length=0.6, size=200),
    "Effect/prefabe/FX_Com_Find.prefab": burst("FX_Com_Find", "find_flash.svg", length=0.7, spin=90),
    "Effect/prefabe/FX_Com_Coin.prefab": burst("FX_Com_Coin", "coin.svg", length=0.6, size=70, grow=(0.5, 1.2)),
    "Effect/prefabe/FX_Com_Dodge.prefab": glow("FX_Com_Dodge", "miss_swoosh.svg", "#cfe6ff", size=60, layer="UITop"),
    "Effect/prefabe/FX_Com_DodgeFlash.prefab": burst("FX_Com_DodgeFlash", "miss_swoosh.svg", "#cfe6ff", length=0.7,
                                                     size=90, grow=(0.6, 1.3), layer="UITop"),
    "Effect/prefabe/FX_Com_Dead.prefab": burst("FX_Com_Dead", "dust_puff.svg", "#8a7a90", length=0.7, size=130),
    "Effect/prefabe/FX_Com_BossIN.prefab": burst("FX_Com_BossIN", "ring_burst.svg", "#ff5040", length=1.2, size=260, spin=-180),
    "Effect/prefabe/FX_Com_BossDead.prefab": burst("FX_Com_BossDead", "levelup_burst.svg", "#ffcf70", length=1.2, size=240),
    "Effect/prefabe/FX_Com_TagCancel.prefab": burst("FX_Com_TagCancel", "find_flash.svg", "#ff8a6a", length=0.4, size=60, grow=(1.0, 0.2)),
    "Effect/prefabe/FX_Monster_Aura.prefab": glow("FX_Monster_Aura", "heal_glow.svg", "#ff5a5a"),
    "Effect/prefabe/FX_Prop_Glow.prefab": glow("FX_Prop_Glow", "heal_glow.svg", "#ffe9a0"),
    "Effect/prefabe/FX_Prop_Flash.prefab": burst("FX_Prop_Flash", "heal_glow.svg", "#ffe9a0", length=0.8, size=120,
                                                 grow=(0.7, 1.2)),
    # effects on the status bar
    "Effect/prefabe/FX_UI_Cure.prefab": burst("FX_UI_Cure", "heal_glow.svg", length=0.8, size=130, layer="UITop"),
    "Effect/prefabe/FX_UI_Poison.prefab": glow("FX_UI_Poison", "poison_bubble.svg", "#9dff7a", size=80, layer="UITop"),
    "Effect/prefabe/FX_Com_PoisonCloud.prefab": burst("FX_Com_PoisonCloud", "poison_bubble.svg", "#9dff7a", length=0.8,
                                                      size=130, grow=(0.5, 1.4)),
    "Effect/prefabe/FX_buff_AttackAdd.prefab": glow("FX_buff_AttackAdd", "attack_up.svg", None, size=44, layer="UITop"),
    "Effect/prefabe/FX_Com_PowerFlash.prefab": burst("FX_Com_PowerFlash", "attack_up.svg", length=0.7, size=90,
                                                     grow=(0.6, 1.3)),
    "Effect/prefabe/FX_UI_LevelUPActivate.prefab": burst("FX_UI_LevelUPActivate", "levelup_burst.svg", length=0.9, size=180, layer="UITop"),
    "Effect/prefabe/FX_UI_SkillUnlock.prefab": burst("FX_UI_SkillUnlock", "lock.svg", length=0.8, size=80, grow=(1.0, 1.5), layer="UITop"),
    "Effect/prefabe/FX_UI_SkillReback.prefab": burst("FX_UI_SkillReback", "sparkle.svg", "#9fe8ff", length=0.6, size=110, spin=120, layer="UITop"),
    # a coin lives as long as its flight to the gold counter
    "Effect/prefabe/FX_UI_GoldTrail.prefab": coin("FX_UI_GoldTrail", "coin.svg"),
    # skills
    "Effect/prefabe/FX_Skill_Arrow.prefab": burst("FX_Skill_Arrow", "arrow_head.svg", length=0.4, size=80, grow=(1.4, 0.9),
                                                     pointing_right=True, fade=False),
    "Effect/prefabe/FX_Skill_Bolt.prefab": burst("FX_Skill_Bolt", "exp_orb.svg", "#9fd0ff", length=0.5, size=110),
    "Effect/prefabe/FX_Skill_Curse.prefab": burst("FX_Skill_Curse", "ring_burst.svg", "#b060ff", length=0.7, size=130, spin=-120),
    "Effect/prefabe/FX_Skill_Drain.prefab": burst("FX_Skill_Drain", "blood_splash.svg", "#d03060", length=0.6, size=110, grow=(1.4, 0.6)),
    "Effect/prefabe/FX_Skill_Fire.prefab": burst("FX_Skill_Fire", "spark.svg", "#ff8a30", length=0.6, size=130, spin=60),
    "Effect/prefabe/FX_Skill_Ice.prefab": burst("FX_Skill_Ice", "sparkle.svg", "#a8e8ff", length=0.6, size=130, spin=45),
    "Effect/prefabe/FX_Skill_Lightning.prefab": lightning("FX_Skill_Lightning", 0.45,
                                                          [(0, 420), (30, 280), (-20, 140), (0, 0)]),
    "Effect/prefabe/FX_Skill_Magic.prefab": burst("FX_Skill_Magic", "sparkle.svg", "#d890ff", length=0.6, size=120, spin=90),
    "Effect/prefabe/FX_Skill_Mark.prefab": burst("FX_Skill_Mark", "find_flash.svg", "#ff5050", length=0.6, size=100),
    "Effect/prefabe/FX_Skill_Meteor.prefab": burst("FX_Skill_Meteor", "ring_burst.svg", "#ff7030", length=0.8, size=220),
    "Effect/prefabe/FX_Skill_Open.prefab": burst("FX_Skill_Open", "find_flash.svg", "#fff0b0", length=0.6, size=120),
    "Effect/prefabe/FX_Skill_Shield.prefab": burst("FX_Skill_Shield", "shield_flash.svg", length=0.7, size=120, grow=(0.6, 1.1)),
    "Effect/prefabe/FX_Skill_Summon.prefab": burst("FX_Skill_Summon", "ring_burst.svg", "#80ff90", length=0.8, size=140, spin=180),
}

# Lasting marks of the buffs a monster carries, on the cell's top corner.
BUFFS = {
    "Burn": ("spark.svg", "#ff8a30", True), "Charm": ("sparkle.svg", "#ff8ad0", False),
    "Confuse": ("ring_burst.svg", "#c080ff", True), "Doom": ("find_flash.svg", "#a040a0", False),
    "Freeze": ("sparkle.svg", "#a8e8ff", False), "Magic": ("exp_orb.svg", "#d890ff", False),
    "Mark": ("find_flash.svg", "#ff4040", False), "Poison": ("poison_bubble.svg", None, False),
    "Regen": ("heal_glow.svg", None, False), "Sleep": ("ring_burst.svg", "#7090ff", False),
    "Stun": ("spark.svg", "#ffe040", True), "Weak": ("shield_flash.svg", "#909090", False),
    "Web": ("ring_burst.svg", "#f0f0f0", True),
}
for buff, (picture, color, spin) in BUFFS.items():
    EFFECTS["Effect/prefabe/FX_Buff_%s.prefab" % buff] = mark("FX_Buff_" + buff, picture, color, spin=spin)

# The sound each effect plays with itself (the game plays effects "with their sound"); effects left out
# are silent: the numbers and misses of a blow (the blow itself sounds), tips, the arrow, glows and marks.
MUSIC = "music/%s.mp3"
SOUNDS = {
    # Blows and hits.
    "FX_Com_Attack": "UI_AttackMonster", "FX_Skill_Arrow": "UI_AttackMonster", "FX_Skill_Bolt": "UI_AttackMonster",
    "FX_Skill_Fire": "UI_AttackMonster", "FX_Skill_Ice": "UI_AttackMonster", "FX_Skill_Lightning": "UI_AttackMonster",
    "FX_Skill_Meteor": "UI_AttackMonster", "FX_Com_Explosion": "UI_PropsDestroy",
    "MonstorAttack": "UI_MonsterAttack", "MonstorCannotFindHero": "UI_UsingFailure",
    # Monsters coming and going.
    "FX_Com_Dead": "UI_MonsterDeath", "FX_Com_BossDead": "UI_MonsterDeath",
    "FX_Com_BossIN": "UI_MonsterAppeared", "FX_Skill_Summon": "UI_MonsterAppeared",
    # Tiles turned, tagged and found.
    "FX_Com_Dust": "UI_TurnBack", "FX_Com_DustRe": "UI_TurnBack",
    "tag": "UI_Tab", "FX_Com_TagCancel": "UI_Tab", "FX_Com_Find": "UI_Tab", "FX_Skill_Mark": "UI_Tab",
    "FX_Skill_Open": "UI_Tab",
    # Spells read from the book, skill slots.
    "FX_Skill_Magic": "UI_Skill_book", "FX_Skill_Curse": "UI_Skill_book",
    "SkillCdAnim": "UI_slot", "DunpaiCdAnim": "UI_slot", "FX_UI_SkillReback": "UI_slot",
    "FX_UI_SkillUnlock": "UI_TheLock",
    # Healing, gold and items.
    "FX_UI_Cure": "UI_HpRecovery", "FX_Buff_Regen": "UI_HpRecovery", "FX_Skill_Drain": "UI_HpRecovery",
    "FX_Com_Coin": "UI_GoldPick", "FX_UI_GoldTrail": "UI_GoldPick",
    "FX_UI_LevelUPActivate": "UI_Props", "FX_Prop_Glow": "UI_Props", "FX_Skill_Shield": "UI_Props",
    "FX_buff_AttackAdd": "UI_Props", "FX_Prop_Flash": "UI_Props", "FX_Com_PowerFlash": "UI_Props",
}
for tree in EFFECTS.values():
    if tree["name"] in SOUNDS:
        next(c for c in tree["components"] if "effectLen" in c)["audio"] = MUSIC % SOUNDS[tree["name"]]
missing = set(SOUNDS) - {tree["name"] for tree in EFFECTS.values()}
assert not missing, missing



if __name__ == "__main__":
    sys.exit(write_all(EFFECTS))
