// Every text of every page, prefab and effect, filled with the longest texts the game puts there in
// either language (or a long sample where the text is made up as the game goes), fits its node: no
// line wider than the node, no wrapped text taller than it, every page's text on the screen, and
// every text that may show Chinese words switches to the Chinese font. And every page reads apart at
// every window size: no text lies on another text or on an icon, and none is drawn below the size a
// player can read.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "data/language_table.h"
#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/core/resources.h"
#include "engine/layout.h"
#include "engine/math.h"
#include "engine/prefab.h"
#include "engine/scroll.h"
#include "engine/widgets.h"
#include "engine/engine_fixture.h"
#include "shell/sdl/localized_font.h"
#include "ui/ui.h"

using namespace dungeon;

namespace {

// Localized texts by id band (see tools/content/texts_fixed.py for the bands).
using IdTest = std::function<bool(int)>;
IdTest Band(int from, int to) {
  return [from, to](int id) { return id >= from && id < to; };
}
IdTest Ids(std::vector<int> ids) {
  return [ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
}

const IdTest kCardNames = Band(110001, 200000), kCardDescs = Band(210001, 300000),
             kMonsterNames = Band(301000, 311000), kHeroNames = Band(401001, 411000),
             kHeroDescs = Band(411001, 421000), kTalentNames = Band(421100, 431100),
             kTalentDescs = Band(431100, 440000), kAchievementNames = Band(440001, 450000),
             kAchievementDescs = Band(450001, 460000), kDifficultyNames = Band(460000, 460100),
             kDifficultyDescs = Band(460100, 470000), kSpecialRooms = Band(470000, 480000),
             kRewardNames = Band(480000, 480500), kRewardDescs = Band(480500, 490000),
             kMessages = Band(70000, 71000), kMenu = Band(71000, 72000), kTutorial = Band(530001, 540000),
             kChapterNames = Band(520000, 520100);
const IdTest kDialogueTitles = [](int id) { return id >= 490000 && id < 495000 && id % 10 == 0; };
const IdTest kDialogueTexts = [](int id) { return id >= 490000 && id < 495000 && id % 10 == 1; };
const IdTest kDialogueChoices = [](int id) { return id >= 490000 && id < 495000 && id % 10 >= 2; };
const IdTest kDialogueOutcomes = Band(495000, 500000);

// What the game puts in a text node: localized texts (with their {n} filled by long numbers),
// texts made up by the code, or a moving text that sizes itself (the description bar).
struct Fill {
  std::vector<IdTest> texts;
  std::vector<std::string> literals;
  bool sizesItself = false;
};

Fill Texts(std::vector<IdTest> t, std::vector<std::string> more = {}) { return {std::move(t), std::move(more)}; }
Fill Literal(std::vector<std::string> l) { return {{}, std::move(l)}; }

// Numbers as long as the game shows them.
const std::vector<std::string> kCount{"99999"}, kPair{"999/999"}, kSmall{"99"}, kRate{"99.9%"};

// Nodes by template and path (a * stands for any part of one name); a path also names the same
// node inside the templates a template holds ("layer/cd/cdText" is every slot's). The first entry
// that names a node says what it shows.
const std::vector<std::tuple<const char*, const char*, Fill>>& Fills() {
  const IdTest kSpecialNames = Band(470000, 470300), kSpecialTips = Band(470300, 470600),
               kSpecialDescs = Band(470600, 480000);
  static const std::vector<std::tuple<const char*, const char*, Fill>> fills = {
      // effects
      {"Effect/EffectFlyTips.prefab", "body/text", Texts({kMessages, kSpecialTips})},
      {"Effect/*.prefab", "body/num", Literal({"-9999", "MISS"})},
      // the game page and the board
      {"Scenes/Run/*", "TipsRope/content/desc", Texts({kMenu})},
      {"Scenes/Run/*", "top/heroName", Texts({kHeroNames})},
      {"Scenes/Run/*", "top/*/*Text", Literal(kPair)},
      {"Scenes/Run/*", "top/attackBox/attack", Literal({"99-999"})},
      {"Scenes/Run/*", "top/*RateBox/*", Literal(kRate)},
      {"Scenes/Run/*", "top/*Box/*", Literal({"9999"})},
      {"Scenes/Run/*", "top/room/roomIdx", Literal({"999"})},
      {"Scenes/Run/*", "top/portrait/levelBadge/level", Literal(kSmall)},
      {"Scenes/Run/*", "bottom/descBar/desc", {{}, {}, true}},
      {"Scenes/Run/*", "bottom/adsTips/amount", Literal({"+999"})},
      {"Scenes/Run/*", "achievement/achievementTitle", Texts({kAchievementDescs})},
      {"Scenes/Run/*", "achievement/achievementPro", Literal({"9999/9999"})},
      {"Scenes/Run/*", "taskInfo/taskInfoDesc", Texts({Ids({70041})})},
      {"Scenes/Run/*", "gameTitle/titleTxt", Texts({Ids({70103})})},
      {"Scenes/Run/*", "contentCanvas/skillRoot/leftCnt", Literal({"9/9"})},
      {"Scenes/Run/*", "contentCanvas/monstorRoot/*/*", Literal({"9999"})},
      {"Scenes/Run/*", "contentCanvas/*/*/*", Literal({"999"})},
      {"Scenes/Run/*", "layer/cd/cdText", Literal(kSmall)},
      // pages of the run
      {"Effect/MsgBox.prefab", "frame/msgTitle", Texts({kSpecialNames, Ids({70019})})},
      {"Effect/MsgBox.prefab", "frame/msgSubTitle", Texts({kSpecialTips})},
      {"Effect/MsgBox.prefab", "frame/msgContent", Texts({kMessages, kSpecialDescs, Ids({40034})})},
      {"Scenes/RunPages/PageDialog.prefab", "frame/title", Texts({kDialogueTitles})},
      {"Scenes/RunPages/PageDialog.prefab", "frame/desc", Texts({kDialogueTexts, kDialogueOutcomes})},
      {"Scenes/RunPages/PageDialog.prefab", "frame/choiceList/choice/text", Texts({kDialogueChoices})},
      {"Scenes/RunPages/PageDialog.prefab", "frame/rewards/item/text", Texts({kRewardNames})},
      {"Scenes/RunPages/PageDie.prefab", "reviveNode/frame/continueDepth", Literal({"STAGE 999"})},
      {"Scenes/RunPages/PageDie.prefab", "reviveNode/frame/continueTitle", Literal({"CONTINUE?"})},
      {"Scenes/RunPages/PageDie.prefab", "reviveNode/frame/continueDesc", Literal({"Revive Using The Point?"})},
      {"Scenes/RunPages/PageDie.prefab", "gameOverNode/summary/difficutyDesc", Texts({kDifficultyNames})},
      {"Scenes/RunPages/PageDie.prefab", "gameOverNode/summary/depthExp*", Literal({"+99999"})},
      {"Scenes/RunPages/PageDie.prefab", "gameOverNode/summary/vip", Literal({"(VIPx9.9)"})},
      {"Scenes/RunPages/PageDie.prefab", "gameOverNode/level/LevelVal", Literal(kSmall)},
      {"Scenes/RunPages/PageDie.prefab", "gameOverNode/level/ExpVal", Literal({"9999/9999"})},
      {"Scenes/RunPages/PageDie.prefab", "heroLvUpNode/frame/*", Literal({"99", "+99"})},
      {"Scenes/RunPages/PageForceGuid.prefab", "descRoot/desc", Texts({kTutorial})},
      {"Scenes/*/Page*Shop.prefab", "*/wallet/*", Literal(kCount)},
      {"Scenes/*/Page*Shop.prefab", "*/buttons/ware*/price", Literal({"9999"})},
      {"Scenes/*/Page*Shop.prefab", "*/descPanel/desc", Texts({kCardDescs, kRewardDescs, kMessages})},
      {"Scenes/RunPages/PageGameShop.prefab", "frame/AdsNode/adsDesc", Texts({kMessages})},
      {"Scenes/RunPages/PageLevelUp.prefab", "frame/level", Literal(kSmall)},
      {"Scenes/RunPages/PageLevelUp.prefab", "frame/choices/button*/text", Texts({kMessages})},
      {"Scenes/RunPages/PageMonstorInfo.prefab", "content/nameInfo", Texts({kMonsterNames})},
      {"Scenes/RunPages/PageMonstorInfo.prefab", "content/*Stat/*", Literal({"999", "99-99"})},
      {"Scenes/RunPages/PageMonstorInfo.prefab", "content/skillRoot/ability/name", Texts({kCardNames})},
      {"Scenes/RunPages/PageMonstorInfo.prefab", "content/skillRoot/ability/desc", Texts({kCardDescs})},
      {"Scenes/RunPages/PageRewardList.prefab", "item/name", Texts({kRewardNames})},
      {"Scenes/RunPages/PageRewardList.prefab", "item/amount", Literal({"+9999", "+99.9%"})},
      {"Scenes/RunPages/PageRewardReplaceSkill.prefab", "frame/skillDesc", Texts({kCardNames})},
      {"Scenes/RunPages/PageSkillInfo.prefab", "root/panel/nameInfo", Texts({kCardNames})},
      {"Scenes/RunPages/PageSkillInfo.prefab", "root/panel/cdLine/cd", Literal(kSmall)},
      {"Scenes/RunPages/PageSkillInfo.prefab", "root/panel/Desc", Texts({kCardDescs})},
      // menus
      {"Scenes/*", "TipsRope/content/desc", Texts({kMenu})},
      {"Scenes/Common/TipsRope.prefab", "content/desc", Texts({kMenu})},
      {"Scenes/Menus/PageAchievement.prefab", "progress/proValue", Literal({"99/99"})},
      {"Scenes/Menus/PageAchievement.prefab", "scrollList/content/item/name", Texts({kAchievementNames})},
      {"Scenes/Menus/PageAchievement.prefab", "scrollList/content/item/desc", Texts({kAchievementDescs})},
      {"Scenes/Menus/PageChapterSelect.prefab", "chaptersRoot/chapter*/label", Texts({kChapterNames}, {"chapter - 9"})},
      {"Scenes/Menus/PageHero.prefab", "storyType", Texts({Ids({70146, 70147})})},
      {"Scenes/Menus/PageHero.prefab", "wallet/adsTips/adsPrice", Literal({"+999"})},
      {"Scenes/Menus/PageHero.prefab", "wallet/*", Literal({"99999"})},
      {"Scenes/Menus/PageHero.prefab", "heroRoot/hero*/name", Texts({kHeroNames})},
      {"Scenes/Menus/PageHero.prefab", "heroRoot/hero*/lv", Literal(kSmall)},
      {"Scenes/Menus/PageHero.prefab", "heroRoot/hero*/expval", Literal({"9999/9999"})},
      {"Scenes/Menus/PageHero.prefab", "detail/desc", Texts({kHeroDescs})},
      {"Scenes/Menus/PageHero.prefab", "detail/title", Texts({Ids({70139, 70140})})},
      {"Scenes/Menus/PageHero.prefab", "difficulty/diffcutlyTitle", Texts({kDifficultyNames})},
      {"Scenes/Menus/PageHero.prefab", "difficulty/diffcutlyDesc", Texts({kDifficultyDescs})},
      {"Scenes/Menus/PageHeroTalent.prefab", "points/canUsePoint", Literal({"999"})},
      {"Scenes/Menus/PageHeroTalent.prefab", "detail/talentName", Texts({kTalentNames})},
      {"Scenes/Menus/PageHeroTalent.prefab", "detail/talentDesc", Texts({kTalentDescs})},
      {"Scenes/Menus/PageHeroTalent.prefab", "detail/needpoint", Texts({Ids({70142, 70148})})},
      {"Scenes/Menus/PageRank.prefab", "scrollList/content/item/place/number", Literal({"100"})},
      {"Scenes/Menus/PageRank.prefab", "scrollList/content/item/name", Literal({"WWWWWWWWWWWWWWWW"})},
      {"Scenes/Menus/PageRank.prefab", "scrollList/content/item/score", Literal({"9999999"})},
      {"Scenes/Menus/PageRank.prefab", "scrollList/content/item/board", Texts({kDifficultyNames}, {"endless_4"})},
      {"Scenes/Menus/PageStoryMap.prefab", "top/playName", Texts({kHeroNames})},
      {"Scenes/Menus/PageStoryMap.prefab", "top/lv", Literal(kSmall)},
      {"Scenes/Menus/PageStoryMap.prefab", "top/hpText", Literal(kPair)},
      {"Scenes/Menus/PageStoryMap.prefab", "top/gold", Literal({"99999"})},
      {"Scenes/Menus/PageStoryMap.prefab", "attribute/frame/attackRow/*", Literal({"99-999"})},
      {"Scenes/Menus/PageStoryMap.prefab", "attribute/frame/*Row/*", Literal({"999", "99.9%"})},
      {"Scenes/Menus/PageUserGuid.prefab", "frame/desc", Texts({kMenu})},
      {"Scenes/Shell/AdvertCard.prefab", "panel/title", Texts({Ids({71300})})},
      {"Scenes/Shell/AdvertCard.prefab", "panel/countdown", Texts({Ids({71301, 71302})})},
      {"Scenes/Shell/AdvertCard.prefab", "panel/note", Texts({Ids({71303})})},
  };
  return fills;
}

bool PathMatches(const char* pattern, const std::string& path) {
  if (fnmatch(pattern, path.c_str(), FNM_PATHNAME) == 0) return true;
  for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
    if (fnmatch(pattern, path.c_str() + at + 1, FNM_PATHNAME) == 0) return true;
  return false;
}

const Fill* FillOf(const std::string& file, const std::string& path) {
  for (auto& [f, p, fill] : Fills())
    if (fnmatch(f, file.c_str(), 0) == 0 && PathMatches(p, path)) return &fill;
  return nullptr;
}

bool HasChinese(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
}

// Placeholders filled with numbers as long as the game's.
std::string Filled(std::string s) {
  for (int i = 0; i < 4; ++i) {
    std::string key = "{" + std::to_string(i) + "}";
    for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), "999");
  }
  return s;
}

struct Sample {
  std::string text;
  bool chinese;
  bool bothLanguages = false;  // a number or a made-up text, the same in both
};

std::vector<Sample> SamplesOf(const Fill& fill) {
  std::vector<Sample> out;
  for (auto& row : LanguageTable::Rows())
    for (auto& test : fill.texts)
      if (test(row.id)) {
        out.push_back({Filled(row.english), false});
        out.push_back({Filled(row.chinese), true});
        break;
      }
  for (auto& l : fill.literals) out.push_back({l, false, true});
  return out;
}

// The node's rectangle on the canvas.
eng::Rect OnCanvas(const eng::Node& canvas, const eng::Node& node) {
  eng::Rect r = node.GetRect();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (eng::Vec2 corner : {eng::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
    eng::Vec2 p = canvas.WorldToLocal(node.LocalToWorld(corner));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The rectangle the text's lines take on the canvas, laid out as drawn at that many pixels per unit.
eng::Rect InkOnCanvas(const eng::Node& canvas, const eng::Text& text, const eng::TextLayout& fit, float scale) {
  const eng::Node& node = text.GetNode();
  eng::Rect r = node.GetRect();
  float w = fit.width / scale, h = fit.height / scale;
  float x = text.hAlign == eng::HAlign::Left ? r.x : text.hAlign == eng::HAlign::Center ? r.x + (r.w - w) / 2 : r.x + r.w - w;
  float y = text.vAlign == eng::VAlign::Top ? r.y + r.h - h : text.vAlign == eng::VAlign::Middle ? r.y + (r.h - h) / 2 : r.y;
  eng::Rect ink{x, y, w, h};
  eng::Vec2 a = canvas.WorldToLocal(node.LocalToWorld({ink.x, ink.y}));
  eng::Vec2 b = canvas.WorldToLocal(node.LocalToWorld({ink.x + ink.w, ink.y + ink.h}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Active below the template's root (a page is kept hidden until it opens).
bool Shown(const eng::Node& n, const eng::Node& root) {
  for (const eng::Node* at = &n; at && at != &root; at = at->Parent())
    if (!at->ActiveSelf()) return false;
  return true;
}

// Two rectangles that share more than a hair (one unit each way).
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1 && std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1;
}

std::string Describe(const eng::Rect& r) {
  std::ostringstream out;
  out << "(" << std::lround(r.x) << ", " << std::lround(r.y) << " " << std::lround(r.w) << "x" << std::lround(r.h) << ")";
  return out.str();
}

// The screens a template shows besides its stored one: what the code shows and hides in one of its
// modes (paths from the template's root, shown first).
struct View {
  const char* file;
  const char* name;
  std::vector<std::string> show, hide;
};
const std::vector<View>& Views() {
  static const std::vector<View> views = {
      {"Scenes/Run/ViewCell.prefab", "a monster",
       {"contentCanvas", "contentCanvas/monstorRoot/monstorCarrySkill"}, {"contentCanvas/skillRoot"}},
      {"Scenes/Run/ViewCell.prefab", "a card with charges",
       {"contentCanvas", "contentCanvas/skillRoot/leftCnt"}, {"contentCanvas/monstorRoot", "contentCanvas/skillRoot/cd"}},
      {"Scenes/Menus/PageHero.prefab", "a chapter story", {"btn_chapters"}, {"difficulty"}},
      {"Scenes/RunPages/PageRewardList.prefab", "a reward row", {"item"}, {"frame"}},
      {"Scenes/RunPages/PageRewardList.prefab", "every reward taken", {"frame/desc"}, {"frame/title"}},
  };
  return views;
}

}  // namespace

class TextFitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterUiComponents();
    ASSERT_TRUE(LanguageTable::Load());
    chinese = eng::LoadFont(eng::kChineseFont);
    ASSERT_NE(chinese, nullptr);
    canvas = MakeCanvas();
  }
  void TearDown() override {
    eng::CurrentScene().Clear(false);
    LanguageTable::Reset();
    eng::ClearPrefabCache();
    EngineTest::TearDown();
  }

  // Every template the game ships (the designers' editor screens aside).
  static std::vector<std::string> Templates() {
    std::vector<std::string> out;
    std::filesystem::path root = DUNGEON_RESOURCE_DIR;
    for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
      auto ext = e.path().extension();
      if (ext != ".prefab" && ext != ".scene") continue;
      std::string rel = std::filesystem::relative(e.path(), root).generic_string();
      // The game scene is made of the templates walked one by one.
      if (rel.rfind("Scenes/Editor/", 0) == 0 || rel == "Scenes/Game.scene") continue;
      out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Lays out the layout boxes of the tree, parents first.
  static void LayOut(eng::Node& n) {
    if (auto* l = n.GetComponent<eng::LayoutGroup>()) l->ApplyLayout();
    for (size_t i = 0; i < n.ChildCount(); ++i) LayOut(*n.Child(i));
  }

  // Moved by the code or the player: effects and the rows a list fills, scrolled lists, panels
  // placed beside what they explain.
  static bool PlacedByCode(const std::string& file, const std::string& path) {
    for (const char* f : {"Effect/*", "Scenes/Run/View*", "Scenes/RunPages/Page*Info.prefab", "Scenes/Common/TipsRope.prefab"})
      if (fnmatch(f, file.c_str(), FNM_PATHNAME) == 0) return true;
    for (const char* p : {"scrollList/*", "item/*", "*/choiceList/*", "*/rewards/item/*", "taskInfo/*",
                          "TipsRope/*"})
      if (fnmatch(p, path.c_str(), 0) == 0) return true;
    return false;
  }

  std::shared_ptr<eng::Font> chinese;
  eng::Node* canvas = nullptr;
};

TEST_F(TextFitTest, EveryTextFitsItsNodeWithTheLongestTextsOfBothLanguages) {
  std::vector<std::string> faults;
  int checked = 0;
  for (const auto& file : Templates()) {
    auto tree = eng::InstantiatePrefabFile(std::filesystem::path(DUNGEON_RESOURCE_DIR) / file);
    ASSERT_NE(tree, nullptr) << file;
    eng::Node* root = canvas->AddChild(std::move(tree));
    LayOut(*root);
    std::function<void(eng::Node&, const std::string&)> walk = [&](eng::Node& n, const std::string& path) {
      for (size_t i = 0; i < n.ChildCount(); ++i) {
        eng::Node& child = *n.Child(i);
        walk(child, path.empty() ? child.Name() : path + "/" + child.Name());
      }
      auto* text = n.GetComponent<eng::Text>();
      if (!text || path.empty()) return;
      std::string where = file + ": " + path;
      auto* localized = n.GetComponent<LocalizedFont>();
      std::vector<Sample> samples;
      if (localized && localized->languageId > 0) {
        if (auto* row = LanguageTable::Rows().Find(localized->languageId))
          samples = {{row->english, false}, {row->chinese, true}};
      } else if (const Fill* fill = FillOf(file, path)) {
        if (fill->sizesItself) {
          if (!localized) faults.push_back(where + ": shows Chinese words without the Chinese font");
          return;
        }
        samples = SamplesOf(*fill);
      } else if (!text->text.empty()) {
        samples = {{text->text, false}};
      } else {
        faults.push_back(where + ": the game fills it, but with what? (name its texts in Fills)");
        return;
      }
      eng::Rect r = n.GetRect();
      std::string ownFont = text->fontPath;
      // One line per node: the first sample that does not fit, and how many do not.
      std::string first;
      int misfits = 0;
      for (auto& s : samples) {
        if (s.chinese && HasChinese(s.text) && !localized) {
          faults.push_back(where + ": shows Chinese words without the Chinese font");
          break;
        }
        text->fontPath = s.chinese && localized ? eng::kChineseFont : ownFont;
        text->text = s.text;
        auto fit = text->Fit();
        ++checked;
        std::ostringstream why;
        if (fit.width > r.w + 1)
          why << "is " << fit.width << " wide in a node " << r.w << " wide";
        else if (fit.lines.size() > 1 && fit.height > r.h + 2)
          why << "is " << fit.height << " high in " << fit.lines.size() << " lines in a node " << r.h << " high";
        else if (fit.cutWords)
          why << "cuts a word at " << fit.pixels << " pixels";
        if (why.str().empty()) continue;
        if (misfits++ == 0) first = where + ": \"" + s.text + "\" " + why.str();
      }
      if (misfits > 0) faults.push_back(first + (misfits > 1 ? " (and " + std::to_string(misfits - 1) + " more)" : ""));
      text->fontPath = ownFont;
      // A page's texts lie on the screen.
      if (!PlacedByCode(file, path)) {
        eng::Rect c = OnCanvas(*canvas, n);
        // The run's two pages move 100 units up as they open.
        if (file == "Scenes/Run/PageGame.prefab" || file == "Scenes/Run/PageScene.prefab") c.y += 100;
        const float hw = eng::kReferenceWidth / 2, hh = eng::kReferenceHeight / 2;
        if (c.x < -hw - 1 || c.y < -hh - 1 || c.x + c.w > hw + 1 || c.y + c.h > hh + 1) {
          std::ostringstream why;
          why << where << ": off the screen, at " << c.x << ", " << c.y << " size " << c.w << " by " << c.h;
          faults.push_back(why.str());
        }
      }
    };
    walk(*root, "");
    root->Destroy();
  }
  EXPECT_GT(checked, 1000);
  std::ostringstream all;
  for (auto& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all.str();
}

// Each page in each language and at each window size we support, filled with its longest texts:
// no text lies on another text or on a picture beside it, and none is drawn below the readable size.
// A text may lie on a picture that holds it (an ancestor: a button's frame, a badge) and on one at
// least as wide as its lines (the backdrop, the bar or the frame it is read on); a narrower picture
// that it touches is an icon beside it.
TEST_F(TextFitTest, EveryPageReadsApartInBothLanguagesAtEveryWindowSize) {
  struct Window {
    int w, h;
  };
  std::vector<std::string> faults;
  auto fault = [&](const std::string& f) {
    if (std::find(faults.begin(), faults.end(), f) == faults.end()) faults.push_back(f);
  };
  for (const auto& file : Templates()) {
    std::vector<const View*> views{nullptr};
    for (auto& v : Views())
      if (file == v.file) views.push_back(&v);
    for (const View* view : views) {
      auto tree = eng::InstantiatePrefabFile(std::filesystem::path(DUNGEON_RESOURCE_DIR) / file);
      ASSERT_NE(tree, nullptr) << file;
      eng::Node* root = canvas->AddChild(std::move(tree));
      if (view) {
        for (auto& p : view->show) {
          eng::Node* n = root->Find(p);
          ASSERT_NE(n, nullptr) << file << ": " << p;
          n->SetActive(true);
        }
        for (auto& p : view->hide) {
          eng::Node* n = root->Find(p);
          ASSERT_NE(n, nullptr) << file << ": " << p;
          n->SetActive(false);
        }
      }
      LayOut(*root);
      // The texts shown, with the path the fills name them by.
      std::vector<std::pair<eng::Text*, std::string>> texts;
      std::function<void(eng::Node&, const std::string&)> collect = [&](eng::Node& n, const std::string& path) {
        if (auto* t = n.GetComponent<eng::Text>(); t && !path.empty()) texts.emplace_back(t, path);
        for (size_t i = 0; i < n.ChildCount(); ++i)
          collect(*n.Child(i), path.empty() ? n.Child(i)->Name() : path + "/" + n.Child(i)->Name());
      };
      collect(*root, "");
      std::map<eng::Text*, std::string> ownText, ownFont;
      for (auto& [t, path] : texts) ownText[t] = t->text, ownFont[t] = t->fontPath;
      for (bool chinese : {false, true}) {
        for (Window window : {Window{750, 1334}, Window{540, 1200}, Window{405, 720}}) {
          eng::View screen;
          screen.SetScreenSize(window.w, window.h);
          const float scale = screen.Scale();
          std::string where = file + (view ? std::string(" (") + view->name + ")" : "") +
                              (chinese ? " in Chinese" : " in English") + " at " + std::to_string(window.w) + "x" +
                              std::to_string(window.h) + ": ";
          // Each text at its largest sample of the language.
          std::map<const eng::Node*, std::pair<std::string, eng::Rect>> inks;
          for (auto& [t, path] : texts) {
            if (!Shown(t->GetNode(), *root)) continue;
            auto* localized = t->GetNode().GetComponent<LocalizedFont>();
            std::vector<Sample> samples;
            if (localized && localized->languageId > 0) {
              if (auto* row = LanguageTable::Rows().Find(localized->languageId))
                samples = {{row->english, false}, {row->chinese, true}};
            } else if (const Fill* fill = FillOf(file, path)) {
              if (fill->sizesItself) continue;
              samples = SamplesOf(*fill);
            } else {
              samples = {{ownText[t], false, true}};
            }
            t->fontPath = chinese && localized ? eng::kChineseFont : ownFont[t];
            float largest = -1;
            eng::TextLayout widest;
            std::string shown;
            for (auto& s : samples) {
              if (s.text.empty() || (s.chinese != chinese && !s.bothLanguages)) continue;
              t->text = s.text;
              auto fit = t->Fit(scale);
              float area = static_cast<float>(fit.width) * fit.height;
              if (area > largest) largest = area, widest = std::move(fit), shown = s.text;
            }
            if (largest < 0) continue;
            t->text = shown;
            if (t->fontSize < eng::kMinReadableTextSize ||
                widest.pixels < std::lround(eng::kMinReadableTextSize * scale))
              fault(where + path + ": \"" + shown + "\" is drawn at " + std::to_string(widest.pixels) +
                    " pixels, below the readable size");
            inks[&t->GetNode()] = {path + " \"" + shown + "\"", InkOnCanvas(*canvas, *t, widest, scale)};
          }
          // Everything drawn, in drawing order.
          struct Drawn {
            const eng::Node* node;
            bool text;
            std::string name;
            eng::Rect rect;
          };
          std::vector<Drawn> drawn;
          // Pages are kept hidden until they open: what shows is what is active below the root.
          std::function<void(const eng::Node&, float)> draw = [&](const eng::Node& n, float alpha) {
            if (&n != root && !n.ActiveSelf()) return;
            if (auto* group = n.GetComponent<eng::CanvasGroup>()) alpha *= group->alpha;
            for (auto& c : n.Components()) {
              auto* g = dynamic_cast<eng::Graphic*>(c.get());
              if (!g || !g->Enabled() || alpha * g->color.a <= 0.01f) continue;
              if (dynamic_cast<eng::Text*>(g)) {
                if (auto it = inks.find(&n); it != inks.end())
                  drawn.push_back({&n, true, it->second.first, it->second.second});
              } else if (dynamic_cast<eng::Image*>(g) || dynamic_cast<eng::RawImage*>(g)) {
                drawn.push_back({&n, false, n.Name(), OnCanvas(*canvas, n)});
              }
            }
            for (size_t i = 0; i < n.ChildCount(); ++i) draw(*n.Child(i), alpha);
          };
          draw(*root, 1);
          for (size_t i = 0; i < drawn.size(); ++i) {
            if (!drawn[i].text) continue;
            const Drawn& t = drawn[i];
            for (size_t j = 0; j < drawn.size(); ++j) {
              const Drawn& o = drawn[j];
              if (j == i || (o.text && j < i) || !Overlap(t.rect, o.rect)) continue;
              if (!o.text && (t.node->IsDescendantOf(o.node) || o.rect.w >= t.rect.w)) continue;
              fault(where + t.name + " " + Describe(t.rect) + " lies on " + (o.text ? "the text " : "the picture ") +
                    o.name + " " + Describe(o.rect));
            }
          }
        }
      }
      for (auto& [t, path] : texts) t->text = ownText[t], t->fontPath = ownFont[t];
      root->Destroy();
    }
  }
  std::ostringstream all;
  for (auto& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all.str();
}
