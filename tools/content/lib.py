"""Shared building blocks of the content generator: texts, icons, effects and table output."""

import os

# ----------------------------------------------------------------------------- texts

class Texts:
    """Every text the game shows, by text id, in English and simplified Chinese."""

    def __init__(self):
        self.rows = {}

    def add(self, text_id, en, zh):
        if text_id in self.rows:
            raise ValueError("text id %d given twice (%r and %r)" % (text_id, self.rows[text_id][0], en))
        if not en or not zh:
            raise ValueError("text id %d lacks a language" % text_id)
        self.rows[text_id] = (en, zh)
        return text_id


TEXTS = Texts()


def text(text_id, en, zh):
    return TEXTS.add(text_id, en, zh)


# ----------------------------------------------------------------------------- icons

ICON_CATEGORIES = ("Hero", "Monster", "Skill", "Prop", "Buff", "Talent", "Item", "UI", "Reward", "Achievement", "Proficiency")
USED_ICONS = set()


def icon(category, name):
    """The resource path of a game-icons picture; the names are checked against the icon set later."""
    if category not in ICON_CATEGORIES:
        raise ValueError("unknown icon category " + category)
    path = "Icon/%s/%s.svg" % (category, name)
    USED_ICONS.add((path, name))
    return path


def check_icons(icon_names):
    """Names of icons that the icon set does not hold."""
    return sorted({name for _, name in USED_ICONS if name not in icon_names})


# ----------------------------------------------------------------------------- effects

EFFECTS = set()


def fx(name):
    """The resource path of a visual effect that a table row names."""
    path = "Effect/prefabe/%s.prefab" % name
    EFFECTS.add(path)
    return path


# ----------------------------------------------------------------------------- values

def parse_val1(val1):
    """A "_Val1" text as the card kinds read it: the first number of each group, and the rest."""
    values, args = [], []
    if val1.strip() == "":
        return values, args
    for group in val1.split("|"):
        numbers = [int(n) for n in group.split("*")]
        values.append(numbers[0])
        args.append(numbers[1:])
    return values, args


def join(numbers, sep="|"):
    return sep.join(str(n) for n in numbers)


# ----------------------------------------------------------------------------- output

def _escape(value):
    return (value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("\n", "&#10;").replace("\t", "&#9;"))


def write_table(directory, name, columns, rows):
    """Writes "Config/<name>" as one element per row with the columns as attributes, in column order."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<root>"]
    for row in rows:
        missing = [c for c in columns if c not in row]
        extra = [c for c in row if c not in columns]
        if missing or extra:
            raise ValueError("%s row %r: missing %s, unknown %s" % (name, row, missing, extra))
        attributes = " ".join('%s="%s"' % (c, _escape(str(row[c]))) for c in columns)
        lines.append("  <row %s/>" % attributes)
    lines.append("</root>")
    with open(os.path.join(directory, name + ".xml"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
