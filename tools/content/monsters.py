"""Monsters: the enemies of every depth, the step boss 1056, summoned allies and the creatures cards make."""

from lib import fx, icon, join, text

NAME_BASE, DESC_BASE, TIPS_BASE = 300000, 310000, 320000
STEP_BOSS = 1056


class Monster:
    def __init__(self, monster_id, picture, hp, damage, en, zh, en_desc, zh_desc, armor=0, speed=1, exp=2,
                 skills=(), drop=(), skill_drop=0, friend=False, warn=False, effects=()):
        self.id = monster_id
        self.picture = picture
        self.hp, self.damage, self.armor, self.speed, self.exp = hp, damage, armor, speed, exp
        self.en, self.zh, self.en_desc, self.zh_desc = en, zh, en_desc, zh_desc
        self.skills, self.drop, self.skill_drop = list(skills), list(drop), skill_drop
        self.friend, self.warn, self.effects = friend, warn, effects

    def row(self):
        name = text(NAME_BASE + self.id, self.en, self.zh)
        desc = text(DESC_BASE + self.id, self.en_desc, self.zh_desc)
        tips = 0
        if self.warn:
            tips = text(TIPS_BASE + self.id, "%s guards the way down." % self.en, "%s守在下楼的路上。" % self.zh)
        picture = icon("Monster", self.picture)
        return {
            "Id": self.id, "_Name": name, "_Desc": desc, "_Icon": picture, "_Image": picture,
            "_Hp": self.hp, "_Damage": join(self.damage), "_Armor": self.armor, "_Speed": self.speed,
            "_HeroSkillDrop": self.skill_drop, "_Drop": join(self.drop), "_Exp": self.exp,
            "_Skill": join(self.skills), "_Effects": "|".join(fx(e) for e in self.effects),
            "_Tips": tips, "_Friend": 1 if self.friend else 0,
        }


M = Monster

# Loot tables: pairs of weight (per mille) and card id.
LOOT_1 = (90, 30001, 40, 30006, 30, 30026)
LOOT_2 = (90, 30002, 50, 30006, 30, 30026, 20, 30008)
LOOT_3 = (90, 30003, 60, 30006, 30, 30040, 30, 30026, 20, 30034)
LOOT_4 = (100, 30004, 60, 30006, 40, 30040, 30, 30049, 20, 30080)

MONSTERS = [
    # depth 1 and on
    M(1001, "slime", 4, (1, 2), "Green slime", "绿色史莱姆", "A wobbling blob that eats whatever it touches.", "什么都吃的软泥团。",
      exp=2, skills=[10020], drop=LOOT_1),
    M(1002, "bat", 3, (1, 2), "Cave bat", "洞穴蝙蝠", "Quick and hard to hit.", "动作敏捷，很难打中。",
      exp=2, skills=[10002, 10004], drop=LOOT_1),
    M(1003, "rat", 3, (1, 2), "Sewer rat", "下水道老鼠", "It scurries about looking for food.", "到处乱窜找吃的。",
      exp=2, skills=[10016], drop=LOOT_1),
    M(1004, "goblin-head", 5, (1, 3), "Goblin scout", "哥布林斥候", "It carries a purse it stole from someone else.", "带着从别人那里偷来的钱袋。",
      exp=3, skills=[10024], drop=LOOT_1),
    M(1005, "imp", 4, (1, 2), "Kobold digger", "狗头人矿工", "It digs tunnels wherever it goes.", "走到哪里就挖到哪里。",
      exp=2, skills=[10038], drop=LOOT_1),
    M(1006, "beetle-shell", 6, (1, 2), "Giant beetle", "巨型甲虫", "Its shell turns aside light blows.", "坚硬的外壳能挡住轻微的攻击。",
      armor=1, exp=3, skills=[10045], drop=LOOT_1),
    M(1007, "mushroom-gills", 5, (1, 1), "Mushroom creep", "蘑菇怪", "Its spores are poisonous.", "它的孢子有毒。",
      exp=3, skills=[10003], drop=LOOT_1),
    M(1008, "skeleton", 5, (2, 3), "Skeleton", "骷髅", "It does not always stay down.", "它不一定会一直倒下。",
      exp=3, skills=[10001], drop=LOOT_1),
    M(1009, "shambling-zombie", 7, (1, 3), "Zombie", "僵尸", "Slow, but its wounds close by themselves.", "行动缓慢，但伤口会自己愈合。",
      exp=4, skills=[10008], drop=LOOT_1),
    M(1010, "spider-alt", 4, (1, 2), "Cave spider", "洞穴蜘蛛", "It spits in your eyes.", "会朝你的眼睛吐丝。",
      exp=3, skills=[10040], drop=LOOT_1),
    # depth 4 and on
    M(1011, "orc-head", 9, (2, 4), "Orc brute", "兽人蛮兵", "A wall of muscle that is hard to push past.", "一堵难以绕过的肌肉墙。",
      armor=1, exp=5, skills=[10010], drop=LOOT_2),
    M(1012, "bandit", 7, (2, 3), "Bandit", "强盗", "It goes for your purse first.", "首先盯上你的钱袋。",
      exp=5, skills=[10011], drop=LOOT_2),
    M(1013, "imp-laugh", 5, (1, 3), "Imp", "小恶魔", "It laughs, strikes and is gone.", "笑一声，打一下，就不见了。",
      exp=4, skills=[10007], drop=LOOT_2),
    M(1014, "wolf-head", 8, (2, 4), "Dire wolf", "恐狼", "It bites again and again.", "一口接一口地咬。",
      exp=5, skills=[10044], drop=LOOT_2),
    M(1015, "ghost", 8, (2, 3), "Ghoul", "食尸鬼", "It feeds on the living.", "以活人为食。",
      exp=5, skills=[10014], drop=LOOT_2),
    M(1016, "golem-head", 12, (2, 3), "Stone golem", "石头魔像", "Spells barely scratch it.", "法术几乎伤不到它。",
      armor=2, exp=7, skills=[10005, 11005], drop=LOOT_2),
    M(1017, "cultist", 6, (2, 3), "Cultist", "邪教徒", "Its dying breath is a curse.", "临终的一口气是诅咒。",
      exp=4, skills=[10018], drop=LOOT_2),
    M(1018, "floating-ghost", 4, (1, 2), "Will-o'-wisp", "鬼火", "Its glow fills the room with fog.", "它的光芒让整个房间起雾。",
      exp=4, skills=[10029], drop=LOOT_2),
    M(1019, "mimic-chest", 9, (2, 4), "Mimic", "宝箱怪", "A chest with teeth. It eats treasure.", "长着牙齿的箱子，会吃掉宝物。",
      exp=6, skills=[10039], drop=LOOT_2),
    M(1020, "harpy", 6, (2, 3), "Harpy", "鹰身女妖", "It flutters about the room.", "在房间里飞来飞去。",
      exp=5, speed=2, skills=[10016, 10002], drop=LOOT_2),
    M(1021, "spider-face", 10, (2, 3), "Brood mother", "蜘蛛母后", "Her young hatch when she falls.", "她倒下时幼崽就会孵化。",
      exp=6, skills=[10034], drop=LOOT_2),
    M(1022, "witch-face", 6, (1, 3), "Goblin shaman", "哥布林萨满", "Its drumming stirs the monsters around it.", "它的鼓声会激励周围的怪物。",
      exp=5, skills=[11009], drop=LOOT_2),
    M(1023, "troll", 14, (3, 4), "Troll", "巨魔", "Cut it and it grows back.", "砍伤它，它又会长回来。",
      exp=8, skills=[10008, 11012], drop=LOOT_2),
    M(1024, "tentacle-heart", 8, (2, 3), "Swamp lurker", "沼泽潜伏者", "It hides in the mist and steals your time.", "藏在雾中偷走你的时间。",
      exp=5, skills=[10030, 12000], drop=LOOT_2),
    M(1025, "empty-hourglass", 6, (1, 3), "Time gremlin", "时间小妖", "It chews on your hours.", "啃食你的时间。",
      exp=5, skills=[10013], drop=LOOT_2),
    # depth 10 and on
    M(1026, "ogre", 18, (3, 5), "Ogre", "食人魔", "Its stomping shakes the floor.", "它的脚步震动着地面。",
      armor=1, exp=9, skills=[10028], drop=LOOT_3),
    M(1027, "black-knight-helm", 15, (3, 5), "Dark knight", "黑暗骑士", "Nothing near it can be touched while it stands.", "它站着的时候，身边的东西都碰不得。",
      armor=3, exp=10, skills=[10017], drop=LOOT_3, warn=True),
    M(1028, "gargoyle", 14, (3, 4), "Gargoyle", "石像鬼", "Curses slide off its stone skin.", "诅咒从它的石皮上滑落。",
      armor=2, exp=9, skills=[10031, 10021], drop=LOOT_3),
    M(1029, "vampire-dracula", 14, (3, 5), "Vampire", "吸血鬼", "It drinks from the shadows.", "在阴影中吸血。",
      exp=10, skills=[10042, 10014], drop=LOOT_3),
    M(1030, "ninja-head", 10, (4, 6), "Assassin", "刺客", "Its blades find every gap in your armor.", "它的刀刃能找到护甲的每一道缝隙。",
      exp=10, skills=[10023, 10046], drop=LOOT_3),
    M(1031, "spectre", 12, (3, 4), "Wraith", "怨灵", "It weaves webs of shadow and calls its kin.", "编织暗影之网，呼唤同类。",
      exp=9, skills=[10025, 10019], drop=LOOT_3),
    M(1032, "fire-silhouette", 13, (3, 5), "Fire elemental", "火元素", "Fire makes it stronger, and its heat burns its neighbours.",
      "火焰让它更强，它的热量灼伤身边的怪物。", exp=10, skills=[11006, 10032], drop=LOOT_3),
    M(1033, "bomber", 8, (2, 3), "Bomb beetle", "炸弹甲虫", "It bursts after a while.", "过一会儿就会爆炸。",
      exp=7, skills=[11003], drop=LOOT_3),
    M(1034, "crossbow", 10, (2, 4), "Arbalist", "弩手", "It shoots from afar once it is found.", "被发现后会远程射击。",
      exp=8, skills=[12001], drop=LOOT_3),
    M(1035, "trap-mask", 10, (2, 4), "Trapper", "陷阱师", "It hides traps around the room.", "在房间里藏下陷阱。",
      exp=8, skills=[12002], drop=LOOT_3),
    M(1036, "visored-helm", 16, (3, 4), "Bodyguard", "保镖", "It throws itself in front of its friends.", "会挡在同伴身前。",
      armor=2, exp=10, skills=[10033], drop=LOOT_3),
    M(1037, "barbarian", 14, (3, 6), "Berserker", "狂战士", "It never stops attacking.", "从不停止攻击。",
      exp=11, skills=[10006, 11010], drop=LOOT_3),
    M(1038, "shield-bash", 12, (2, 4), "Shield bearer", "持盾者", "Its shield grows ever thicker.", "它的盾越来越厚。",
      exp=9, skills=[11004, 12004], drop=LOOT_3),
    M(1039, "witch-flight", 10, (2, 4), "Hex witch", "妖术女巫", "A cloud of poison follows her.", "毒云跟随着她。",
      exp=9, skills=[11008], drop=LOOT_3),
    M(1040, "transparent-slime", 16, (3, 4), "Slime king", "史莱姆之王", "Cut it and there are more of it.", "砍开它，它就变得更多。",
      exp=10, skills=[10009], drop=LOOT_3),
    M(1041, "fairy-wings", 7, (1, 3), "Pickpocket sprite", "扒手精灵", "Light fingers, lighter wings.", "手脚很轻，翅膀更轻。",
      exp=8, skills=[10012], drop=LOOT_3),
    M(1042, "dragon-head", 15, (3, 5), "Hoarder drake", "囤宝幼龙", "It gathers every coin it can reach.", "收集它够得着的每一枚金币。",
      exp=11, skills=[10041], drop=LOOT_3),
    M(1043, "warlock-hood", 12, (2, 4), "Summoner", "召唤师", "It calls spiders to its side.", "召唤蜘蛛来帮忙。",
      exp=10, skills=[10036], drop=LOOT_3),
    M(1044, "werewolf", 16, (3, 5), "Werewolf", "狼人", "It hunts you above all.", "它最想猎杀的就是你。",
      exp=11, skills=[11002, 11011], drop=LOOT_3),
    M(1045, "raven", 8, (2, 3), "Scavenger crow", "食腐乌鸦", "It steals shiny things.", "会偷走闪亮的东西。",
      exp=8, skills=[12003, 10043], drop=LOOT_3),
    # depth 20 and on
    M(1046, "minotaur", 24, (4, 7), "Minotaur", "牛头怪", "Its horns never miss.", "它的角从不落空。",
      armor=2, exp=14, skills=[10022, 10044], drop=LOOT_4, warn=True),
    M(1047, "crowned-skull", 20, (4, 6), "Lich", "巫妖", "Its death rallies every monster in the room.", "它的死亡会激励房间里的所有怪物。",
      exp=15, skills=[10037, 12006], drop=LOOT_4, warn=True),
    M(1048, "snake", 20, (4, 6), "Naga", "娜迦", "Its blood mends its wounds; its death gives back time.", "它的血能治愈伤口；它的死亡会归还时间。",
      exp=13, skills=[11012, 10027], drop=LOOT_4),
    M(1049, "crested-helmet", 24, (5, 7), "Death knight", "死亡骑士", "It guards the room and shields its kin as it falls.", "守护房间，倒下时为同类加上护盾。",
      armor=3, exp=16, skills=[12009, 10017], drop=LOOT_4, warn=True),
    M(1050, "screaming", 16, (4, 6), "Banshee", "女妖", "Its last scream steals time and sight.", "最后的尖叫会夺走时间和视力。",
      exp=14, skills=[12007, 12008], drop=LOOT_4),
    M(1051, "rat", 18, (3, 6), "Plague rat king", "瘟疫鼠王", "Its bite poisons; its death lights up the room.", "咬伤带毒；死亡时照亮四周。",
      exp=13, skills=[10003, 10015], drop=LOOT_4),
    M(1052, "beast-eye", 22, (4, 7), "Chaos beast", "混沌兽", "An old curse clings to it.", "古老的诅咒缠绕着它。",
      exp=14, skills=[10047, 12010, 11010], drop=LOOT_4),
    M(1053, "goblin", 12, (2, 4), "Treasure goblin", "宝藏哥布林", "Rich, quick, and full of hours.", "富有、敏捷、满身都是时间。",
      exp=14, skills=[10024, 12005, 10002], drop=LOOT_4),
    M(1054, "rock-golem", 28, (4, 6), "Golem warden", "魔像守卫", "A fortress that walks.", "一座会走路的堡垒。",
      armor=4, exp=16, skills=[10005, 10020], drop=LOOT_4),
    M(1055, "dragon-breath", 30, (5, 8), "Shadow dragon", "暗影巨龙", "The terror of the deep levels.", "深层的恐怖存在。",
      armor=3, exp=20, skills=[10046, 10022], drop=LOOT_4, warn=True),
    # the step boss
    M(STEP_BOSS, "grim-reaper", 20, (3, 5), "Time Reaper", "时光死神", "It comes for those whose steps run out, stronger each time.",
      "步数耗尽的人会被它找上门来，而且一次比一次强。", armor=1, exp=15, skills=[10026, 10022], drop=LOOT_4, warn=True,
      effects=("FX_Monster_Aura",)),
    # made by cards and abilities
    M(1060, "spider-alt", 2, (1, 1), "Spiderling", "小蜘蛛", "Small, fast and many.", "又小又快，数量很多。", exp=1),
    M(1061, "frog", 2, (1, 1), "Frog", "青蛙", "It was something much worse a moment ago.", "刚才它还是更可怕的东西。", exp=1),
    M(1062, "dragon-spiral", 6, (2, 3), "Wyrmling", "幼龙", "Freshly hatched and very hungry.", "刚刚孵化，非常饥饿。", exp=4, drop=LOOT_2),
    # allies the hero calls
    M(1063, "wolf-howl", 10, (2, 3), "Wolf companion", "狼伙伴", "A loyal wolf that fights at your side.", "在你身边战斗的忠诚的狼。", friend=True),
    M(1064, "bear-head", 18, (2, 4), "Bear companion", "熊伙伴", "Big, strong and on your side.", "又大又壮，站在你这边。", armor=1, friend=True),
    M(1065, "fairy", 5, (1, 1), "Healing sprite", "治愈精灵", "It sings your wounds closed.", "它的歌声能治愈你的伤口。",
      skills=[11001], friend=True),
    M(1066, "ballista", 8, (1, 1), "Ballista", "弩炮", "It shoots at the monsters it can find.", "向它能找到的怪物射击。",
      skills=[11007], friend=True),
    M(1067, "rock-golem", 20, (1, 2), "Stone guardian", "石头守卫", "Slow to strike, slower to fall.", "出手很慢，倒下更慢。", armor=2, friend=True),
    M(1068, "hawk-emblem", 6, (2, 4), "Spirit hawk", "灵鹰", "Swift and hard to hit.", "迅捷而难以击中。", skills=[10002], friend=True),
    M(1069, "boar", 12, (3, 4), "Wild boar", "野猪", "It charges at anything in its way.", "冲向挡路的一切。", friend=True),
    M(1070, "imp-laugh", 4, (1, 1), "Bomb imp", "炸弹小鬼", "It carries a lit fuse toward your foes.", "带着点燃的引信冲向敌人。",
      skills=[11003], friend=True),
    M(1071, "turtle", 15, (1, 1), "Shield turtle", "盾龟", "A living wall.", "一堵活着的墙。", armor=3, friend=True),
]

BY_ID = {m.id: m for m in MONSTERS}
ENEMY_IDS = [m.id for m in MONSTERS if not m.friend]


def rows():
    return [m.row() for m in MONSTERS]


# Monster pools by tier, weakest first; a depth draws from its tier and the one below.
TIERS = [
    [1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010],
    [1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025],
    [1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045],
    [1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055],
]
