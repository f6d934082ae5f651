/*
 * Shows a chapter as a tall map of levels, joined by lines, that scrolls to the hero's current
 * level. Opening the page blackens the mask, builds the map over several frames if the run asks
 * for it, then fades in and scrolls; the later frames keep the hero's bars, the scroll and the
 * hole in the mask up to date. Two flags share a name: the run's mapReady says a map waits to be
 * built, the page's own says the fade-in is over and the map may be dragged. Level views and lines
 * are kept between builds and used again. Gold and level-up messages are heard only while the page
 * is open.
 */
#include "ui/menus/page_story_map.h"

#include <algorithm>
#include <cmath>

#include "run/card.h"
#include "data/language_table.h"
#include "engine/canvas.h"
#include "engine/core/log.h"
#include "engine/tween.h"
#include "run/chapter_run.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "shell/app.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/menus/page_story_map_skills.h"
#include "ui/menus/view_map_level.h"
#include "ui/menus/view_map_node.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_replace_skill.h"
#include "ui/run/pages/page_widgets.h"
#include "ui/run/pages/run_pages.h"
#include "ui/run/view_support.h"

namespace dungeon {

namespace {

constexpr float kLowHpRatio = 0.25f;  // without a game page to ask
constexpr float kGoldPop = 1.2f, kGoldPopSeconds = 0.1f, kWarningFlash = 0.5f;

ChapterRunManager* Chapter() { return RunManager::CurrentChapterRun(); }

Hero* ChapterHero() {
  ChapterRunManager* run = Chapter();
  return run ? run->hero : nullptr;
}

// The point of the picture in the line's own space.
eng::Vec2 PointOn(const eng::LineRenderer& line, const eng::Image* picture) {
  // Without a picture the point is the line's own origin.
  return picture ? line.GetNode().WorldToLocal(picture->GetNode().WorldPosition()) : eng::Vec2{};
}

void OpenPage(IPage* page) {
  if (page) page->Open();
}

// A copy of the template under the same parent, at scale 1 and local position zero.
eng::Node* CopyOf(const eng::Node& first) {
  // The template must have a parent; GetLineRenderer checks this before it calls, and the level
  // views are children of the map.
  eng::Node* copy = first.Parent()->AddChild(first.Clone());
  copy->scale = {1, 1};
  copy->SetLocalPosition({0, 0});
  return copy;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void PageStoryMap::Bind() {
  widgets::Bound b(GetNode());
  top = b.Node("top");
  map = b.Node("map");
  MapMask = b.Get<eng::MaskOverlay>("MapMask");
  playName = b.Get<eng::Text>("playName");
  playHeadIcon = b.Get<eng::Image>("playHeadIcon");
  hpPro = b.Node("hpPro");
  expPro = b.Node("expPro");
  hpText = b.Get<eng::Text>("hpText");
  lv = b.Get<eng::Text>("lv");
  goldIcon = b.Get<eng::Image>("goldIcon");
  gold = b.Get<eng::Text>("gold");
  attribute = b.Node("attribute");
  attack = b.Get<eng::Text>("attack");
  hprestore = b.Get<eng::Text>("hprestore");
  stepRestore = b.Get<eng::Text>("stepRestore");
  defenceRestore = b.Get<eng::Text>("defenceRestore");
  avoidRate = b.Get<eng::Text>("avoidRate");
  critRate = b.Get<eng::Text>("critRate");
  critRateMagic = b.Get<eng::Text>("critRateMagic");
  warringImg = b.Get<eng::Image>("warringImg");
  lineRendererTemplete = b.Get<eng::LineRenderer>("lineRendererTemplete");
  // The icons are kept in the row's order, because ShowAttribute pairs icon i with the hero's slot
  // i.
  if (eng::Node* row = b.Node("skills"))
    for (const auto& child : row->Children())
      if (auto* icon = child->GetComponent<eng::Image>()) skills.push_back(icon);
  b.Button("btn_back", [this] { Back(); });
  if (eng::Node* view = Content() ? Content()->Parent() : nullptr) {
    auto* trigger = view->GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = view->AddComponent<eng::EventTrigger>();
    trigger->On(eng::PointerEventKind::BeginDrag, [](const eng::PointerEvent&) {});
    trigger->On(eng::PointerEventKind::Drag, [this](const eng::PointerEvent& e) { DragMap(e); });
  }
  btn_setting = widgets::NodeOf(b.Button("btn_setting", [this] { OpenSettingList(); }));
  b.Button("btn_attribute", [this] { ShowAttribute(); });
  b.Button("attribute", [this] { CloseAttribute(); });
  if (auto* p = GetNode().GetComponent<eng::Properties>()) {
    // Each texture keeps the value its field already has when the page's settings do not name it.
    for (auto [field, key] : {std::pair{&tex_dialog, "tex_dialog"}, {&tex_shop, "tex_shop"}, {&tex_gift, "tex_gift"},
                              {&tex_finished, "tex_finished"}, {&tex_fire, "tex_fire"}, {&tex_battle, "tex_battle"},
                              {&tex_battleMid, "tex_battleMid"}, {&tex_battleBoss, "tex_battleBoss"},
                              {&warring2, "warring2"}})
      *field = p->GetString(key, *field);
  }
}

void PageStoryMap::OnInit() {
  Page::OnInit();
  Bind();
  App* app = App::Instance();
  if (top && app && app->IsLongScree()) top->anchoredPosition = {0, kLongScreenTop};
  // Taken after the long-screen shift, so OnOpen can place the bar from this fixed point each time
  // and its rise does not add up over several openings.
  if (top) topHome = top->anchoredPosition;
  instance = this;
  RunView::SetChapterPages(this);
  // The order of the map's children becomes the order of the levels: the first view shows level 0
  // and is also the one copied when a chapter needs more.
  if (map)
    for (const auto& child : map->Children())
      if (auto* view = child->GetComponent<MapLevelView>()) {
        view->Bind();
        levelViews.push_back(view);
      }
}

void PageStoryMap::OnDestroy() {
  // When a newer page has already taken over instance, the older one must not clear it or unhook
  // the newer page from RunView.
  if (instance != this) return;
  instance = nullptr;
  RunView::SetChapterPages(nullptr);
}

void PageStoryMap::OnOpen() {
  App* app = App::Instance();
  if (top) top->anchoredPosition = topHome + eng::Vec2{0, kTopRise};
  if (app) OpenPage(app->pageStoryMapSkills);
  widgets::Show(btn_setting, app && app->pageSetting);
  widgets::Show(attribute, false);
  // Until the fade-in ends, drags are ignored and Update neither scrolls nor cuts a hole.
  mapReady = false;
  HideHole();
  if (MapMask) {
    // Stops a fade-in left from an earlier opening, whose end would otherwise unlock the map in
    // the middle of this one.
    eng::Tweens().Kill(MapMask);
    MapMask->color = eng::Color::Black();
    // The black mask takes the touches until the end of the fade-in switches this off.
    MapMask->raycastTarget = true;
  }
  if (eng::Node* content = Content()) eng::Tweens().Kill(content);
  ChapterRunManager* run = Chapter();
  // Set on the run while its map still has to be built, and cleared at the end of BuildRoutine.
  // When it is false the views and lines of the last build are used as they are.
  if (run && run->mapReady) {
    if (run->hero) {
      const HeroRow& row = run->hero->Row();
      widgets::SetText(playName, LanguageTable::GetText(row.name));
      widgets::SetSprite(playHeadIcon, row.icon);
    }
    if (eng::Node* content = Content()) {
      content->SetRectSize({content->RectSize().x, MapHeight(run->levelCount)});
      content->anchoredPosition = {0, kMapStartY};
    }
    // Two builds at once would both add views and hand out the same lines, so the earlier one is
    // stopped first.
    eng::Routines().Stop(build_);
    build_ = eng::Routines().Start(&GetNode(), BuildRoutine(run->levelCount));
  } else {
    FadeIn();
  }
  Listen(true);
  Hero* hero = ChapterHero();
  // The limit itself counts as low: with no game page and a ratio of exactly 0.25 the warning
  // shows. Without a hero it stays hidden.
  bool low = hero && hero->GetHpRatio() <= (PageGame::Instance() ? PageGame::Instance()->warringVal2 : kLowHpRatio);
  if (low) widgets::SetSprite(warringImg, PageGame::Instance() ? PageGame::Instance()->warring2 : warring2);
  widgets::Show(warringImg, low);
}

void PageStoryMap::OnClose() {
  if (App* app = App::Instance(); app && app->pageStoryMapSkills) app->pageStoryMapSkills->Close(true);
  Listen(false);
  widgets::Show(warringImg, false);
}

void PageStoryMap::Listen(bool on) {
  // The handlers are bound anew at each call, so removal depends on the same object and method
  // being named here as when they were added.
  auto goldHandler = MessageHandler<int>::Bind(this, &PageStoryMap::HandleMessageHandlerGold);
  auto levelUp = MessageHandler<Hero*>::Bind(this, &PageStoryMap::HandleMessageHandlerOnLevelUp);
  if (on) {
    MessageBus<int>::AddListener(MessageType::Gold, goldHandler);
    MessageBus<Hero*>::AddListener(MessageType::HeroLevelUp, levelUp);
  } else {
    MessageBus<int>::RemoveListener(MessageType::Gold, goldHandler);
    MessageBus<Hero*>::RemoveListener(MessageType::HeroLevelUp, levelUp);
  }
}

// ---------------------------------------------------------------- building the map

float PageStoryMap::ScrollTarget(int levelCount, int levelIndex) {
  // Level 0 has the largest target, and each level above it lowers the target by kLevelHeight,
  // which brings higher parts of the map into view.
  return MapHeight(levelCount) - (static_cast<float>(levelIndex) * kLevelHeight + kMapMargin);
}

// Builds in a fixed order: enough views, their contents and places, then the lines. The lines
// store points read from the pictures once, so every level has to stand in its place before the
// first link is drawn. The work is spread over frames to keep each one short.
eng::Routine PageStoryMap::BuildRoutine(int levelCount) {
  co_yield eng::WaitEndOfFrame();
  if (levelViews.empty()) {
    eng::LogError("PageStoryMap: the map has no level view to copy");
    co_return;
  }
  // Only the missing views are added: with 3 views and 10 levels the loop makes 7 copies, and a
  // shorter chapter makes none. The counter starts at 1, so the pause comes after each full group
  // of kViewsPerFrame.
  for (int counter = 1; static_cast<int>(levelViews.size()) < levelCount; ++counter) {
    AddLevelView();
    if (counter % kViewsPerFrame == 0) co_yield eng::WaitEndOfFrame();
  }
  FillLevelViews(levelCount);
  co_yield eng::WaitEndOfFrame();

  // The old lines go back to the pool before any is asked for, and the nodes forget them; a stale
  // entry in connectIn would make LinkLevel extend a line that now belongs to another path.
  for (eng::LineRenderer* line : linesInUse) BackLine(line);
  linesInUse.clear();
  for (MapLevelView* view : levelViews)
    for (MapNodeView* node : view->mapNodeViews) node->connectIn.clear();
  // The levels must be linked from the bottom up, because each one continues the lines that the
  // level below left in connectIn.
  for (int level = 0; level < levelCount; ++level) {
    LinkLevel(level);
    co_yield eng::WaitEndOfFrame();
  }
  // Only a finished build counts: a build cut short starts again at the next opening.
  if (ChapterRunManager* run = Chapter()) run->mapReady = false;
  FadeIn();
}

void PageStoryMap::AddLevelView() {
  auto* view = CopyOf(levelViews.front()->GetNode())->GetComponent<MapLevelView>();
  // A copy needs its own Bind, just as the views that came with the page got theirs in OnInit.
  view->Bind();
  levelViews.push_back(view);
}

const std::string& PageStoryMap::NodeTexture(int level, int type) const {
  ChapterRunManager* run = Chapter();
  switch (static_cast<StoryNodeType>(type)) {
    case StoryNodeType::battle:
      // The last level is asked first, so a level that is both last and middle gets the boss
      // picture.
      if (run && run->IsLastLevel(level)) return tex_battleBoss;
      if (run && run->IsMiddleLevel(level)) return tex_battleMid;
      return tex_battle;
    case StoryNodeType::gift:
      return tex_gift;
    case StoryNodeType::shop:
      return tex_shop;
    case StoryNodeType::dialog:
      return tex_dialog;
    case StoryNodeType::fire:
      return tex_fire;
  }
  // A type outside the known ones is drawn as an ordinary battle.
  return tex_battle;
}

void PageStoryMap::FillLevelViews(int levelCount) {
  ChapterRunManager* run = Chapter();
  // Views left over from a longer chapter are hidden, not removed, and serve again later.
  for (size_t i = 0; i < levelViews.size(); ++i) widgets::Show(levelViews[i], static_cast<int>(i) < levelCount);
  for (int level = 0; level < levelCount && level < static_cast<int>(levelViews.size()); ++level) {
    MapLevelView* view = levelViews[static_cast<size_t>(level)];
    // One band per level from the bottom of the map; the first and the last level sit straight.
    view->GetNode().anchoredPosition = {0, kFirstLevelY + kLevelHeight * static_cast<float>(level)};
    for (MapNodeView* node : view->mapNodeViews) node->RePos(level != 0 && level != levelCount - 1);
    // Points into the run's own list, so it holds only while that list is neither resized nor
    // destroyed. It is null when there is no run or the run has fewer levels than levelCount.
    view->data = run && level < static_cast<int>(run->levels.size()) ? &run->levels[static_cast<size_t>(level)] : nullptr;
    for (size_t i = 0; i < view->mapNodeViews.size(); ++i) {
      MapNodeView* node = view->mapNodeViews[i];
      node->level = level;
      // The same number that StoryNode keeps in pos: LinkLevel finds the view of a linked node by
      // it.
      node->idx = static_cast<int>(i);
      StoryNode* data = node->Data();
      widgets::Show(node, data != nullptr);
      if (data) node->SetPicture(NodeTexture(level, static_cast<int>(data->type)));
    }
  }
}

void PageStoryMap::LinkLevel(int level) {
  // The topmost view has no level above it to link to.
  if (level + 1 >= static_cast<int>(levelViews.size())) return;
  MapLevelView* next = levelViews[static_cast<size_t>(level + 1)];
  for (MapNodeView* from : levelViews[static_cast<size_t>(level)]->mapNodeViews) {
    StoryNode* node = from->Data();
    if (!node) continue;
    for (StoryNode* linked : node->nextNodes) {
      // A link to a place the next level's view does not have is left undrawn.
      if (linked->pos < 0 || linked->pos >= static_cast<int>(next->mapNodeViews.size())) continue;
      MapNodeView* to = next->mapNodeViews[static_cast<size_t>(linked->pos)];
      eng::LineRenderer* line = nullptr;
      // A path that comes into a node goes on through it as one line, once per incoming line.
      if (from->connectIn.empty()) {
        line = GetLineRenderer();
        // Neither a pooled line nor a template to copy: the rest of this level's links stay
        // undrawn.
        if (!line) return;
        linesInUse.push_back(line);
        // Setting the count to 2 also drops the further points a line from the pool may still
        // have.
        line->SetPositionCount(2);
        line->SetPosition(0, PointOn(*line, from->image));
      } else {
        line = from->connectIn.front();
        // Taken off the list so that no second link extends the same line.
        from->connectIn.erase(from->connectIn.begin());
        line->SetPositionCount(line->PositionCount() + 1);
      }
      line->SetPosition(line->PositionCount() - 1, PointOn(*line, to->image));
      // Left here for the next call, which may carry the line on from this node.
      to->connectIn.push_back(line);
    }
  }
}

// Prefers a line from the pool and copies the template only when the pool is empty; null when
// neither is possible. The caller must add the line to linesInUse, or the next build cannot give
// it back.
eng::LineRenderer* PageStoryMap::GetLineRenderer() {
  eng::LineRenderer* line = nullptr;
  if (!linePool.empty()) {
    line = linePool.front();
    linePool.erase(linePool.begin());
  } else if (lineRendererTemplete && lineRendererTemplete->GetNode().Parent()) {
    line = CopyOf(lineRendererTemplete->GetNode())->GetComponent<eng::LineRenderer>();
  }
  widgets::Show(line, true);
  return line;
}

void PageStoryMap::BackLine(eng::LineRenderer* line) {
  if (!line) return;
  linePool.push_back(line);
  widgets::Show(line, false);
}

// ---------------------------------------------------------------- fade-in and every frame

void PageStoryMap::FadeIn() {
  if (!MapMask) return;
  ChapterRunManager* run = Chapter();
  eng::Node* content = Content();
  float target = run ? ScrollTarget(run->levelCount, run->curLevel) : 0;
  // Noted before the scroll starts, so Update does not scroll again for the same level. If the run
  // moves on during the fade, the numbers differ and Update follows once the map is ready.
  scrolledLevel_ = run ? run->curLevel : -1;
  eng::NodeRef self = GetNode().Ref();
  auto sequence = eng::NewSequence();
  // The steps run one after another: the mask fades to kMaskAlpha, the map scrolls, and only then
  // does the callback unlock it. Without content the callback follows the fade directly.
  sequence->Append(eng::DoFade(MapMask, kMaskAlpha, kMaskFade));
  if (content) sequence->Append(eng::DoAnchorPos(content, {content->anchoredPosition.x, target}, kScrollSeconds));
  sequence->AppendCallback([this, self] {
    // The page may be gone by the time the sequence ends, so its node is checked before any member
    // is touched.
    if (self.expired()) return;
    MapMask->raycastTarget = false;
    mapReady = true;
    // The chapter's story is told on the map, not over a page the player went on to.
    ChapterRunManager* chapter = Chapter();
    if (IsOpen() && chapter && chapter->curLevel == 0 && chapter->chapterRow.story > 0)
      if (IMsgBox* box = UiTools::GetMsgBox()) box->Show(LanguageTable::GetText(chapter->chapterRow.story), nullptr);
  });
  // Ties the whole sequence to the mask, which is how OnOpen finds it when it kills the mask's
  // tweens.
  sequence->SetTarget(MapMask);
}

void PageStoryMap::Update(float) {
  RefreshHeroBars();
  if (!mapReady) return;
  if (ChapterRunManager* run = Chapter(); run && run->curLevel != scrolledLevel_)
    ScrollToLevel(run->curLevel, kScrollSeconds);
  // Worked out again each frame, because the nodes move under the mask while the map scrolls or is
  // dragged.
  UpdateHole();
}

void PageStoryMap::ScrollToLevel(int level, float seconds) {
  ChapterRunManager* run = Chapter();
  eng::Node* content = Content();
  // Noted even when there is nothing to scroll; otherwise Update would try again on every frame.
  scrolledLevel_ = level;
  if (!run || !content) return;
  eng::Tweens().Kill(content);
  eng::DoAnchorPos(content, {content->anchoredPosition.x, ScrollTarget(run->levelCount, level)}, seconds);
}

void PageStoryMap::DragMap(const eng::PointerEvent& e) {
  eng::Node* content = Content();
  eng::Node* view = content ? content->Parent() : nullptr;
  if (!mapReady || !view) return;
  // The player's finger takes over from a scroll that is still running, which would otherwise pull
  // the map back.
  eng::Tweens().Kill(content);
  // Both ends of the movement are turned into the view's space and subtracted, so the map follows
  // the finger at whatever scale the screen is drawn.
  float dy = eng::ScreenToLocal(*view, e.position).y - eng::ScreenToLocal(*view, e.position - e.delta).y;
  // From the map's top at the screen's top down to where the chapter's first level shows.
  ChapterRunManager* run = Chapter();
  float most = std::max(content->RectSize().y - view->RectSize().y, run ? ScrollTarget(run->levelCount, 0) : 0.0f);
  // The 0.0f used above when there is no run keeps the upper limit from falling below the lower
  // one, as std::clamp requires.
  content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + dy, 0.0f, most);
}

void PageStoryMap::RefreshHeroBars() {
  ChapterRunManager* run = Chapter();
  Hero* hero = run ? run->hero : nullptr;
  if (!hero) return;
  // The ratio is the bar's horizontal scale, so half the hit points draw it at half its width.
  if (hpPro) hpPro->scale = {hero->GetHpRatio(), 1};
  if (expPro) expPro->scale = {hero->GetExp().GetRatio(), 1};
  widgets::SetText(hpText, std::to_string(hero->GetHp()) + "/" + std::to_string(hero->GetMaxHp()));
  widgets::SetText(lv, std::to_string(hero->level));
  // Written each frame while there is a hero, so the run's own total replaces the text
  // OnGoldUpdate set.
  widgets::SetText(gold, std::to_string(run->GetGold()));
}

void PageStoryMap::HideHole() {
  if (MapMask) MapMask->holeCount = 0;
}

// Cuts one circle around all the nodes the hero may enter now. With two of them at x = -100 and x
// = 100 on one height, the centre is 0, the reach 100 and the radius 100 plus kHoleMargin. With no
// such node the mask stays whole.
void PageStoryMap::UpdateHole() {
  ChapterRunManager* run = Chapter();
  if (!run || !MapMask || run->curLevel < 0 || run->curLevel >= static_cast<int>(levelViews.size())) return HideHole();
  std::vector<eng::Vec2> places;
  for (MapNodeView* view : levelViews[static_cast<size_t>(run->curLevel)]->mapNodeViews) {
    StoryNode* node = view->Data();
    if (node && view->image && run->CanEnter(*node))
      places.push_back(MapMask->GetNode().WorldToLocal(view->image->GetNode().WorldPosition()));
  }
  if (places.empty()) return HideHole();
  eng::Vec2 centre{};
  // Each place adds its equal share, so the sum is the average of them all.
  for (eng::Vec2 p : places) centre = centre + p * (1.0f / static_cast<float>(places.size()));
  float reach = 0;
  for (eng::Vec2 p : places) reach = std::max(reach, std::hypot(p.x - centre.x, p.y - centre.y));
  MapMask->holeCount = 1;
  MapMask->holes[0] = {eng::MaskOverlay::Shape::Circle, centre, {reach + kHoleMargin, 0}};
}

// ---------------------------------------------------------------- buttons

void PageStoryMap::Back() {
  // Only the page closes; the run is not ended here.
  Close();
  if (App* app = App::Instance()) OpenPage(app->pageHero);
}

void PageStoryMap::OpenSettingList() {
  if (App* app = App::Instance()) OpenPage(app->pageSetting);
}

// The values are read once when the panel opens, not each frame like the bars. Without a hero the
// panel still opens and keeps the texts it had.
void PageStoryMap::ShowAttribute() {
  Hero* hero = ChapterHero();
  widgets::Show(attribute, true);
  if (!hero) return;
  widgets::SetText(attack, std::to_string(hero->GetAttackMin()) + "-" + std::to_string(hero->GetAttackMax()));
  widgets::SetText(hprestore, std::to_string(hero->hpRestore));
  widgets::SetText(stepRestore, std::to_string(hero->stepRestore));
  widgets::SetText(defenceRestore, std::to_string(hero->defenceRestore));
  widgets::SetText(avoidRate, PageGame::PerMilleText(hero->GetAvoidRate()));
  widgets::SetText(critRate, PageGame::PerMilleText(hero->critRate));
  widgets::SetText(critRateMagic, PageGame::PerMilleText(hero->magicCritRate));
  for (size_t i = 0; i < skills.size(); ++i) {
    // Slots from slotCount on are not asked for; their icons are hidden like those of empty slots.
    Card* card = static_cast<int>(i) < hero->slotCount ? hero->GetSlot(static_cast<int>(i)) : nullptr;
    widgets::Show(skills[i], card != nullptr);
    if (card) widgets::SetSprite(skills[i], card->Row().icon);
  }
}

void PageStoryMap::CloseAttribute() { widgets::Show(attribute, false); }

// ---------------------------------------------------------------- messages and the run's calls

void PageStoryMap::HandleMessageHandlerGold(const void*, const MessageArg<int>* arg) {
  if (arg) OnGoldUpdate(arg->GetPayload());
}

void PageStoryMap::OnGoldUpdate(int amount) {
  widgets::SetText(gold, std::to_string(amount));
  if (!gold) return;
  // The number grows to 1.2 times its size and goes back after 0.1 seconds. The timer holds only a
  // weak reference, since the text may be destroyed before it fires.
  gold->GetNode().scale = {kGoldPop, kGoldPop};
  eng::NodeRef text = gold->GetNode().Ref();
  TimerUtil::SetTimeOut(kGoldPopSeconds, [text](float) {
    if (auto n = text.lock()) n->scale = {1, 1};
  });
}

void PageStoryMap::HandleMessageHandlerOnLevelUp(const void*, const MessageArg<Hero*>*) {
  App* app = App::Instance();
  Hero* hero = ChapterHero();
  // The hero comes from the current run, not from the message, and a dead one is offered no
  // level-up page.
  if (app && hero && !hero->IsDead()) OpenPage(app->pageLevelUp);
}

void PageStoryMap::OnHpUp() { EffectPool::PlayAt(kCureEffect, view::PosOf(widgets::NodeOf(playHeadIcon)), true); }

void PageStoryMap::OnHpDown() {
  // A warning already on screen is left alone, so a second hit during a flash does not start
  // another timer.
  if (!warringImg || warringImg->GetNode().ActiveSelf()) return;
  PageGame* game = PageGame::Instance();
  widgets::SetSprite(warringImg, game ? game->warring2 : warring2);
  widgets::Show(warringImg, true);
  Hero* hero = ChapterHero();
  // Without a game page, a ratio of 0.25 returns here and the warning stays, while 0.26 goes on to
  // the half-second flash. Without a hero it stays as well.
  if (!hero || hero->GetHpRatio() <= (game ? game->warringVal2 : kLowHpRatio)) return;
  // A flash: the hit points are not low enough for the warning to stay.
  eng::NodeRef image = warringImg->GetNode().Ref();
  TimerUtil::SetTimeOut(kWarningFlash, [image](float) {
    if (auto n = image.lock()) n->SetActive(false);
  });
}

void PageStoryMap::ShowReplaceSkill(int skillId) {
  App* app = App::Instance();
  // The cast gives null for a missing page and for one of another type; both end in the warning
  // below, and the skill is not offered.
  if (auto* page = app ? dynamic_cast<PageRewardReplaceSkill*>(app->pageRewardReplaceSkill) : nullptr) {
    page->Show(skillId);
    return;
  }
  eng::LogWarning("PageStoryMap: no skill replacement page, skill " + std::to_string(skillId) + " is given up");
}

bool PageStoryMap::LevelUpWaiting() const {
  App* app = App::Instance();
  return app && app->pageLevelUp && app->pageLevelUp->IsOpen();
}

// ---------------------------------------------------------------- registration

void RegisterStoryMap() {
  // The two view types are registered along with the pages, since OnInit looks for MapLevelView on
  // the map's children and the levels are drawn through MapNodeView.
  RegisterPageType<PageStoryMap>("PageStoryMap");
  RegisterPageType<PageStoryMapSkills>("PageStoryMapSkills");
  RegisterPageType<MapLevelView>("MapLevelView");
  RegisterPageType<MapNodeView>("MapNodeView");
}

}  // namespace dungeon
