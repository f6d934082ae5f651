"""Texts that the code names by a fixed id, and the texts of the menus.

Id bands used by the generated tables (every other module keeps to its band):
  1..99           labels of the game page's status values
  30071, 60074    the revive mark of the game page
  40034, 70xxx    messages and captions the code quotes
  71000..71999    menu, settings, guide and tips texts (MENU below)
  110001..130080  card names (100000 + card id); 210001..230080 card descriptions (200000 + card id)
  301000..309999  monster names (300000 + id); 311000.. descriptions; 321000.. exit warnings
  401001..        hero names; 411001.. hero descriptions
  421100..        talent names; 431100.. talent descriptions
  440001..        achievement names; 450001.. achievement descriptions
  460000..        difficulty names; 460100.. difficulty descriptions
  470000..        special rooms (470000 title, 470300 refusal tip, 470600 description)
  480000..        rewards (480000 name, 480500 description)
  490000..        dialogues (490000 + 10 * id: title, text, choices; 495000 + 10 * id: outcomes)
  501001..        buff names; 511001.. buff descriptions (the buff table holds these ids as text)
  520000..        chapters (520000 name, 520100 description, 520200 story) and battle stories (521000)
  530001..        tutorial steps
"""

from lib import text

# Labels of the game page: the code shows the label, a space and the value.
STATUS_LABELS = {
    3: ("Gold", "金币"),
    5: ("Experience", "经验"),
    7: ("HP per room", "每层回血"),
    8: ("HP", "生命"),
    9: ("Steps per room", "每层步数"),
    10: ("Attack", "攻击"),
    11: ("Defence", "防御"),
    12: ("Defence per room", "每层护甲"),
    13: ("Critical chance", "暴击率"),
    14: ("Dodge chance", "闪避率"),
    21: ("Spell critical chance", "法术暴击率"),
    22: ("Steps left", "剩余步数"),
    23: ("Level", "等级"),
}

# Messages the code shows by id. "{0}" and "{1}" are filled by the caller.
MESSAGES = {
    30071: ("Revive point", "复活点"),
    60074: ("When you fall, you rise again once with half your HP.", "倒下时会以一半生命复活一次。"),
    40034: ("Take the stairs down to the next room?", "要走下楼梯进入下一层吗？"),
    70019: ("Notice", "提示"),
    70025: ("Your HP is already full.", "生命已满。"),
    70026: ("You cannot reach that tile yet.", "还无法到达这个格子。"),
    70027: ("A monster guards this tile.", "这个格子被怪物守护着。"),
    70028: ("Still cooling down.", "还在冷却中。"),
    70029: ("It is recharging.", "正在充能。"),
    70030: ("Pick something first.", "请先选择一件商品。"),
    70031: ("Not enough gold.", "金币不足。"),
    70032: ("There is no open empty tile.", "没有空着的已翻开格子。"),
    70033: ("There is no covered empty tile left.", "没有未翻开的空格子了。"),
    70035: ("No video is ready yet. Please try again later.", "视频还没有准备好，请稍后再试。"),
    70036: ("You are not poisoned.", "你没有中毒。"),
    70037: ("You need a key for this.", "需要一把钥匙。"),
    70038: ("Every key you have found lies in a guarded tile.", "找到的钥匙都在被守护的格子里。"),
    70041: ("Find the door, open it and take the stairs down.", "找到门，打开它，走下楼梯。"),
    70065: ("Defence per room +{0}", "每层护甲 +{0}"),
    70066: ("Max HP +{0}", "生命上限 +{0}"),
    70067: ("Attack +{0}", "攻击 +{0}"),
    70069: ("HP per room +{0}", "每层回血 +{0}"),
    70070: ("Steps per room +{0}", "每层步数 +{0}"),
    70071: ("One more skill slot", "增加一个技能栏"),
    70072: ("Choose a ware to see what it does.", "选择一件商品查看说明。"),
    70079: ("Still getting ready, one moment please.", "正在准备中，请稍等。"),
    70080: ("Find the door and its keys. Watch your steps.", "找到门和钥匙，注意剩余步数。"),
    70081: ("Rooms cleared: {0}", "通过层数：{0}"),
    70083: ("You carry no harmful effect.", "你身上没有负面效果。"),
    70084: ("Not enough companions on the board.", "场上的伙伴不够。"),
    70103: ("Depth {0}", "第{0}层"),
    70104: ("Watch a video or pay 30 gold to restock the shop.", "观看视频或支付30金币来补货。"),
    70106: ("That monster carries nothing.", "这个怪物身上没有东西。"),
    70127: ("{0} is still in this room. Leave anyway?", "{0}还在这一层。仍要离开吗？"),
    70128: ("Only {0} steps left!", "只剩{0}步了！"),
    70136: ("Reach depth {1} on {0} first.", "先在{0}难度下到达第{1}层。"),
    70137: ("New difficulty unlocked: {0}", "解锁新难度：{0}"),
    70139: ("Special skills", "专属技能"),
    70140: ("No special skills", "没有专属技能"),
    70142: ("Learned", "已学会"),
    70143: ("Your saved journey will be lost. Start a new one?", "已保存的冒险将会丢失。要开始新的冒险吗？"),
    70144: ("Leave the merchant without buying?", "不买东西就离开商人吗？"),
    70145: ("Nothing happens.", "什么也没有发生。"),
    70146: ("Endless", "无尽模式"),
    70147: ("Chapter", "章节模式"),
    70148: ("Talent point cost: {0}", "消耗天赋点：{0}"),
    70149: ("Already learned.", "已经学会了。"),
    70150: ("Learn the talents of the tier below first.", "请先学会下一层的天赋。"),
    70151: ("Not enough talent points.", "天赋点不足。"),
    70152: ("Choose one reward first.", "请先选择一个奖励。"),
    70153: ("Replace this skill with the new one?", "用新技能替换这个技能吗？"),
    70154: ("Give this up for good?", "确定要放弃吗？"),
    70157: ("Saved journey: {0}", "已保存的冒险：{0}"),
    70158: ("Chapter cleared! Well done.", "章节通关！干得好。"),
    70169: ("healed when you reach the next room", "进入下一层时恢复"),
    70170: ("gained when you reach the next room", "进入下一层时获得"),
    70171: ("temporary defence gained when you reach the next room", "进入下一层时获得的临时护甲"),
    70173: ("spend it at merchants", "可以在商人处花费"),
    70174: ("fill the bar to level up", "填满经验条即可升级"),
    70175: ("every action costs steps; when they run out, the Time Reaper comes",
            "每次行动消耗步数；步数耗尽时，时光死神就会到来"),
    70176: ("Drag a skill here to equip it.", "把技能拖到这里来装备。"),
    70177: ("Buy it from a merchant or gain it with a level.", "可以在商人处购买，或升级时获得。"),
    70178: ("No network connection.", "没有网络连接。"),
    70185: ("Empty skill slot.", "空的技能栏。"),
    70186: ("Locked skill slot.", "未解锁的技能栏。"),
}

# Texts of the menus and screens that name no id of their own in the tables (for the menu pages).
MENU = {
    71000: ("Dungeon", "地下城"),
    71001: ("Endless", "无尽模式"),
    71002: ("Chapter", "章节模式"),
    71003: ("Continue", "继续"),
    71004: ("Start", "开始"),
    71005: ("Settings", "设置"),
    71006: ("Music", "音乐"),
    71007: ("Sound effects", "音效"),
    71008: ("Language", "语言"),
    71009: ("Back", "返回"),
    71010: ("OK", "确定"),
    71011: ("Cancel", "取消"),
    71012: ("Close", "关闭"),
    71013: ("Heroes", "英雄"),
    71014: ("Talents", "天赋"),
    71015: ("Achievements", "成就"),
    71016: ("Ranking", "排行榜"),
    71017: ("Share", "分享"),
    71018: ("Shop", "商店"),
    71019: ("Buy", "购买"),
    71020: ("Restock", "补货"),
    71021: ("Revive", "复活"),
    71022: ("Give up", "放弃"),
    71023: ("Game over", "游戏结束"),
    71024: ("Level up!", "升级了！"),
    71025: ("Choose one", "选择一项"),
    71026: ("Take all", "全部收下"),
    71027: ("Difficulty", "难度"),
    71028: ("Talent points", "天赋点"),
    71029: ("Learn", "学习"),
    71030: ("Reset", "重置"),
    71031: ("Proficiency", "熟练度"),
    71032: ("Revive coins", "复活币"),
    71033: ("Save and quit", "保存并退出"),
    71034: ("Quit without saving", "放弃本局"),
    71035: ("On", "开"),
    71036: ("Off", "关"),
    71037: ("English", "English"),
    71038: ("简体中文", "简体中文"),
    71039: ("Guide", "指南"),
    71040: ("Next", "下一页"),
    71041: ("Previous", "上一页"),
    71042: ("Revive using the point?", "使用复活点复活吗？"),
    71043: ("Watch a video to revive?", "观看视频复活吗？"),
    71044: ("Completed", "已完成"),
    71045: ("Reward", "奖励"),
    71046: ("Story map", "故事地图"),
    71047: ("Skills", "技能"),
    71048: ("Treasure", "宝藏"),
    71049: ("Merchant", "商人"),
    71050: ("Campfire", "营火"),
    71051: ("Battle", "战斗"),
    71052: ("Encounter", "奇遇"),
    71053: ("Best depth", "最深层数"),
    71054: ("Experience earned", "获得经验"),
    71055: ("Tap to continue", "点击继续"),
    71056: ("Pull the rope for a tip", "拉动绳子看提示"),
    71057: ("I am exploring a dungeon of hidden monsters and treasure. Can you go deeper than me?",
            "我正在探索一座满是隐藏怪物和宝藏的地下城。你能比我走得更深吗？"),
    71058: ("Paused", "已暂停"),
    71059: ("Resume", "继续游戏"),
    # Pages of the user guide.
    71100: ("Tap a covered tile next to an open one to uncover it. Each uncovered tile gives experience.",
            "点击与已翻开格子相邻的覆盖格子来翻开它。每翻开一个格子都会获得经验。"),
    71101: ("The number on a tile counts the monsters and traps in the eight tiles around it.",
            "格子上的数字表示周围八格中怪物和陷阱的数量。"),
    71102: ("Tap a monster to attack it. A monster that survives strikes back.",
            "点击怪物进行攻击。没死的怪物会反击。"),
    71103: ("Tap a skill to ready it, then tap a tile to use it there. Long-press anything to read about it.",
            "点击技能准备施放，再点击目标格子使用。长按任何东西可以查看说明。"),
    71104: ("Find the door and its keys. The door opens to the stairs that lead to the next room.",
            "找到门和钥匙。打开门就能看到通往下一层的楼梯。"),
    71105: ("Every action costs steps. When they run out, the Time Reaper comes for you.",
            "每次行动都会消耗步数。步数耗尽时，时光死神就会来找你。"),
    # Tips of the tips rope.
    71200: ("Marked tiles let you strike first: a monster you spotted cannot ambush you.",
            "被标记的格子可以让你先手攻击：被发现的怪物无法偷袭你。"),
    71201: ("Temporary defence swallows a whole hit, however large.", "临时护甲可以完全挡下一次攻击，无论伤害多高。"),
    71202: ("Props keep working while they lie in an open tile.", "道具放在已翻开的格子里也会持续生效。"),
    71203: ("Drag a skill you find into a skill slot to learn it.", "把找到的技能拖到技能栏里就能学会它。"),
    71204: ("A monster that guards its neighbours must fall before you can use what lies next to it.",
            "守护邻格的怪物必须先被击败，才能使用它旁边的东西。"),
    71205: ("Talent points come with proficiency. Spend them on the hero page.", "熟练度会带来天赋点，可以在英雄页面使用。"),
    71206: ("Merchants restock after every purchase, for a price.", "每次购买后，商人可以付费补货。"),
    71207: ("Long-press a covered tile to tag it as dangerous.", "长按覆盖的格子可以把它标记为危险。"),
    # The house advert's card.
    71300: ("A word from the dungeon", "地牢的小广告"),
    71301: ("Your reward in {0}", "{0} 秒后获得奖励"),
    71302: ("Reward earned! Close the card to collect it.", "奖励已获得！关闭卡片即可领取。"),
    71303: ("Closing it now gives no reward.", "现在关闭将得不到奖励。"),
    # The chapter selection.
    71450: ("Choose a chapter", "选择章节"),
    # The progress pages.
    71500: ("Loading...", "加载中..."),
    71501: ("Clear the progress of every achievement?", "要清除所有成就的进度吗？"),
    # Settings.
    71550: ("Leave this journey? Its progress will be lost.", "离开本次冒险吗？进度将会丢失。"),
    # Sharing and the leaderboards of this computer.
    71600: ("Copied to the clipboard: paste it where you want to share it.", "已复制到剪贴板：粘贴到想分享的地方即可。"),
    71602: ("No scores yet", "还没有成绩"),
    71603: ("You", "你"),
    71604: ("Best depth on each difficulty", "各难度的最深层数"),
    # reward list, skill replacement and information panels
    71350: ("Tap a reward to take it. Drag it away to leave it behind.", "点击奖励收下它，拖走则放弃它。"),
    71351: ("New skill", "新技能"),
    71352: ("No free slot: choose the skill to replace.", "没有空技能栏：选择要替换的技能。"),
    71353: ("Cooldown", "冷却"),
}


def register():
    for table in (STATUS_LABELS, MESSAGES, MENU):
        for text_id, (en, zh) in table.items():
            text(text_id, en, zh)


# Ids of the user guide pages and of the tips, in order (for the scenes that list them).
GUIDE_PAGES = sorted(i for i in MENU if 71100 <= i < 71200)
TIPS = sorted(i for i in MENU if 71200 <= i < 71300)
