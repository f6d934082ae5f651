"""The buffs 1001 to 1022. The buff table keeps text ids (as text) in its name and description columns."""

from lib import fx, icon, join, text

DROP_NEW, DROP_OLD, ALL_EXIST, CUSTOM = 1, 2, 3, 4

# id: (icon, numbers, debuff, effect or None, stacking, English name, Chinese name, English text, Chinese text)
BUFFS = [
    (1001, "poison-bottle", [1, 3], 1, "FX_Buff_Poison", DROP_OLD, "Poison", "中毒",
     "Loses {0} HP at the end of each round for {1} rounds.", "每回合结束时失去{0}点生命，持续{1}回合。"),
    (1002, "knockout", [], 1, "FX_Buff_Stun", DROP_NEW, "Dazed", "眩晕",
     "Does nothing until it is hit.", "受到攻击前无法行动。"),
    (1003, "sleepy", [], 1, "FX_Buff_Sleep", DROP_NEW, "Asleep", "沉睡",
     "Sleeps until it is hit.", "受到攻击前一直沉睡。"),
    (1004, "open-treasure-chest", [30002], 1, None, DROP_NEW, "Marked for loot", "战利品标记",
     "Drops silver coins when it dies.", "死亡时掉落银币。"),
    (1005, "death-note", [3], 1, "FX_Buff_Doom", DROP_NEW, "Doom", "厄运",
     "Dies after {0} rounds.", "{0}回合后死亡。"),
    (1006, "flame", [2, 2], 1, "FX_Buff_Burn", DROP_OLD, "Burning", "燃烧",
     "Loses {0} HP at the end of each round for {1} rounds.", "每回合结束时失去{0}点生命，持续{1}回合。"),
    (1007, "biceps", [1, 2, 3], 0, None, DROP_OLD, "Empowered", "强化",
     "Attack +{0} to +{1} for {2} rounds.", "攻击提高{0}到{1}，持续{2}回合。"),
    (1008, "invisible", [2], 0, None, DROP_OLD, "Hidden", "隐身",
     "Monsters cannot find you for {0} rounds.", "{0}回合内怪物找不到你。"),
    (1009, "spiked-armor", [2], 0, None, DROP_OLD, "Slow temper", "迟钝",
     "Strikes back only after every {0}th hit.", "每受到{0}次攻击才反击一次。"),
    (1010, "spider-web", [], 1, "FX_Buff_Web", DROP_NEW, "Entangled", "缠绕",
     "Cannot act until it is hit.", "受到攻击前无法行动。"),
    (1011, "sword-clash", [1], 0, None, DROP_OLD, "Flurry", "连击",
     "Attacks once more after an attack, {0} times.", "攻击后再攻击一次，共{0}次。"),
    (1012, "heart-plus", [2, 3], 0, "FX_Buff_Regen", DROP_OLD, "Regeneration", "再生",
     "Gains {0} HP at the end of each round for {1} rounds.", "每回合结束时恢复{0}点生命，持续{1}回合。"),
    (1013, "frozen-orb", [2], 1, "FX_Buff_Freeze", CUSTOM, "Frozen", "冰冻",
     "Frozen for {0} rounds and cannot strike back.", "冰冻{0}回合，无法反击。"),
    (1014, "brain-freeze", [10045, 10017], 1, None, DROP_NEW, "Silenced", "沉默",
     "Loses its guard while this lasts.", "持续期间失去守护能力。"),
    (1015, "broken-shield", [1, 1], 1, "FX_Buff_Weak", DROP_OLD, "Weakened", "虚弱",
     "Attack -{0} to -{1}.", "攻击降低{0}到{1}。"),
    (1016, "cracked-shield", [1], 1, None, DROP_OLD, "Vulnerable", "易伤",
     "Takes {0} more damage from every hit.", "每次受到的伤害增加{0}点。"),
    (1017, "sight-disabled", [-200, 3], 1, None, DROP_OLD, "Blinded", "致盲",
     "Hit chance -20% for {1} rounds.", "命中率降低20%，持续{1}回合。"),
    (1018, "magic-swirl", [2, 3], 0, "FX_Buff_Magic", DROP_OLD, "Arcane power", "奥术之力",
     "Spells deal {0} more damage for {1} rounds.", "法术伤害增加{0}点，持续{1}回合。"),
    (1019, "dodging", [200, 3], 0, None, DROP_OLD, "Evasion", "闪避",
     "Dodge chance +20% for {1} rounds.", "闪避率提高20%，持续{1}回合。"),
    (1020, "spiral-bloom", [], 1, "FX_Buff_Confuse", DROP_NEW, "Confused", "混乱",
     "Attacks its neighbours instead of you.", "攻击身边的怪物而不是你。"),
    (1021, "target-arrows", [3], 1, "FX_Buff_Mark", DROP_OLD, "Hunted", "猎物",
     "The next spell that hits it deals {0} more damage.", "下一次受到的法术伤害增加{0}点。"),
    (1022, "charm", [], 0, "FX_Buff_Charm", DROP_NEW, "Charmed", "魅惑",
     "Fights on your side.", "为你而战。"),
]

NAME_BASE, DESC_BASE = 500000, 510000


def rows():
    out = []
    for (buff_id, picture, numbers, debuff, effect, stack, en, zh, en_desc, zh_desc) in BUFFS:
        name = text(NAME_BASE + buff_id, en, zh)
        desc = text(DESC_BASE + buff_id, en_desc.format(*numbers), zh_desc.format(*numbers))
        out.append({
            "Id": buff_id, "_Name": str(name), "_Describe": str(desc), "_Icon": icon("Buff", picture),
            "_Discrete": join(numbers), "_Debuff": debuff, "_Effects": fx(effect) if effect else "",
            "_Superposition": stack,
        })
    return out


IDS = [b[0] for b in BUFFS]
DEBUFFS = {b[0] for b in BUFFS if b[3]}
