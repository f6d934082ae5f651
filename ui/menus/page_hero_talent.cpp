/*
 * Builds the view of one hero's talent tree and lets the player learn talents or take the points
 * back. TalentTree holds the rules and the page holds the nodes. Show stores the hero and calls
 * Reset, which places the nodes, draws the links and ends with RefreshTiers and ShowDetails.
 * Learning and resetting write to the player profile and then run those last two again, without
 * rebuilding the nodes. Talent k of the tree, child k of talentRoot and layout position k + 1
 * belong together, so a change to one order must be made in all three.
 */
#include "ui/menus/page_hero_talent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/core/safe_math.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/prefab.h"
#include "shell/app.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string Missing(int heroId, size_t number) {
  return FormatText("未发现英雄{0}的第{1}个天赋坐标", {std::to_string(heroId), std::to_string(number)});
}

// Yields null when the node, the child or its Image is missing. In a talent node child 0 is the
// frame and child 1 the icon.
eng::Image* ImageAt(eng::Node* node, size_t child) {
  eng::Node* c = node ? node->Child(child) : nullptr;
  return c ? c->GetComponent<eng::Image>() : nullptr;
}

constexpr eng::Color kHalfShown{1, 1, 1, 0.5f};

}  // namespace

// ---------------------------------------------------------------- the tree's rules

TalentTree TalentTree::Of(const HeroRow& hero) {
  TalentTree tree;
  for (int id : hero.talents) {
    const TalentRow& row = TalentTable::GetById(id);
    tree.talents.push_back(row);
    // A tier gets an entry only through one of its talents, so OpenTier never waits on a tier this
    // hero does not have.
    ++tree.tierCounts[row.level];
  }
  return tree;
}

int TalentTree::OpenTier(const std::vector<int>& unlocked) const {
  // The map runs from the lowest tier up, so the first incomplete tier is the answer. With counts
  // {1: 2, 2: 3} and one tier 1 talent learned, 1 < 2 returns tier 1; with both learned, tier 2 is
  // looked at next.
  for (const auto& [tier, count] : tierCounts) {
    int learned = 0;
    for (int id : unlocked)
      for (const TalentRow& row : talents)
        if (row.id == id && row.level == tier) {
          ++learned;
          break;
        }
    if (learned < count) return tier;
  }
  // A tree without talents ends here too. No level lies above INT_MAX, so the comparisons with the
  // open tier treat no talent as closed.
  return INT_MAX;
}

// The order decides which tip shows when several reasons apply: a learned talent is reported as
// learned even if the points are short, and a closed tier comes before the price.
int TalentTree::Refusal(const TalentRow& talent, int openTier, const std::vector<int>& unlocked, int points) {
  if (Has(unlocked, talent.id)) return PageHeroTalent::kAlreadyLearnedTip;
  if (talent.level > openTier) return PageHeroTalent::kTierClosedTip;
  if (points < talent.price) return PageHeroTalent::kNoPointsTip;
  return 0;
}

bool TalentTree::HasAffordableTalent(const HeroRow& hero) {
  auto& profile = PlayerProfile::GetInstance();
  int points = profile.GetTalentPoints(hero.id);
  // Only prices above 0 count below, so without a point no talent can qualify and the lookups are
  // skipped.
  if (points < 1) return false;
  const std::vector<int>& unlocked = profile.GetTalents(hero.id);
  return std::any_of(hero.talents.begin(), hero.talents.end(), [&](int id) {
    if (Has(unlocked, id)) return false;
    int price = TalentTable::GetById(id).price;
    return price > 0 && price <= points;
  });
}

// The walk is bounded by the table, not by the stored level.
int TalentTree::EarnedPoints(int heroId) {
  // Level 3 sums rows 0, 1 and 2, and level 0 gives nothing. The cap of the highest level + 1 lets
  // the last row count but keeps GetById inside the table.
  int levels = std::min(PlayerProfile::GetInstance().GetHeroLevel(heroId), ProficiencyTable::GetMaxLevel() + 1);
  int sum = 0;
  for (int level = 0; level < levels; ++level) sum = eng::SaturatingAdd(sum, ProficiencyTable::GetById(level).talentPoints);
  return sum;
}

// A skill's text is returned without filling in numbers. Exactly two values are written as stored,
// with no percent conversion; otherwise only the first value is used, or 0 when there is none. The
// percent division drops the fraction: 50 becomes 5 and 125 becomes 12.
std::string TalentDescription(const TalentRow& talent) {
  std::string format = LanguageTable::GetText(talent.desc);
  if (talent.kind == TalentKind::skill) return format;
  const std::vector<int>& v = talent.values;
  if (v.size() == 2) return FormatText(format, {std::to_string(v[0]), std::to_string(v[1])});
  int value = v.empty() ? 0 : v[0];
  // Rates are stored per mille and read in percent.
  if (talent.kind == TalentKind::crit || talent.kind == TalentKind::avoid || talent.kind == TalentKind::magicCirt)
    value = value * 100 / 1000;
  return FormatText(format, {std::to_string(value)});
}

// ---------------------------------------------------------------- page

void PageHeroTalent::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  lineRoot = b.Node("lineRoot");
  lineDefault = b.Node("lineDefault");
  talentRoot = b.Node("talentRoot");
  defaultTalent = b.Node("defaultTalent");
  selectImg = b.Node("selectImg");
  canUsePoint = b.Get<eng::Text>("canUsePoint");
  talentName = b.Get<eng::Text>("talentName");
  talentDesc = b.Get<eng::Text>("talentDesc");
  needpoint = b.Get<eng::Text>("needpoint");
  b.Button("btn_learn", [this] { SetTalent(); });
  b.Button("btn_reset", [this] { ResetPoint(); });
  b.Button("btn_back", [this] { Close(); });
  if (auto* button = defaultTalent ? defaultTalent->GetComponent<eng::Button>() : nullptr)
    button->onClick.AddListener([this] { OnTalentClick(defaultTalent); });
  if (auto* p = GetNode().GetComponent<eng::Properties>()) {
    opended = p->GetString("opended");
    closeed = p->GetString("closeed");
    // The position in the list is the tier, so an entry that is not a number still takes its place
    // as 1.0 and later tiers keep their scales.
    if (auto it = p->values.find("sizeList"); it != p->values.end() && it->is_array())
      for (const auto& v : *it) sizeList.push_back(v.is_number() ? v.get<float>() : 1.0f);
  }
  ReadData();
}

void PageHeroTalent::ReadData() {
  std::optional<std::string> text = eng::ReadTextResource(kLayoutResource);
  if (!text) {
    eng::LogError(std::string("Read HeroTalentList Erro: file ") + kLayoutResource + "not found.");
    return;
  }
  // If the text is missing or cannot be parsed, talentMap stays as it was, and Reset logs that the
  // hero has no layout.
  if (auto map = TalentMapFromJson(*text)) talentMap = std::move(*map);
}

void PageHeroTalent::OnClose() {
  Page::OnClose();
  // The hero page is opened again from here and not from the back button, so it returns however
  // this page is closed.
  if (App* app = App::Instance(); app && app->pageHero) app->pageHero->Open();
}

void PageHeroTalent::Show(const HeroRow& hero) {
  Open();
  // Reset keeps a selection that is already set, so it is cleared first; otherwise the node chosen
  // for the previous hero would stay selected.
  selectedNode = nullptr;
  talentHero = hero;
  Reset();
}

float PageHeroTalent::TierScale(int tier) const {
  return tier >= 0 && tier < static_cast<int>(sizeList.size()) ? sizeList[static_cast<size_t>(tier)] : 1.0f;
}

// Links in the layout name their ends by these numbers: 0 is the innate talent, and 3 is child 2
// of talentRoot, which shows tree.talents[2].
eng::Node* PageHeroTalent::NodeOfNumber(int n) const {
  if (n == 0) return defaultTalent;
  return talentRoot && n > 0 ? talentRoot->Child(static_cast<size_t>(n - 1)) : nullptr;
}

eng::Node* PageHeroTalent::TalentNode(size_t k) {
  // A new node is appended at the end, so k must be asked for in rising order for the node to land
  // at index k. SelectedRow relies on that index to find the talent.
  if (eng::Node* existing = talentRoot->Child(k)) return existing;
  eng::NodePtr copy = defaultTalent->Clone();
  copy->scale = {1, 1};
  eng::Node* node = talentRoot->AddChild(copy);
  if (auto* button = node->GetComponent<eng::Button>()) {
    // The copy's own listener has to pass its own node; a listener kept from the innate node would
    // select that one instead.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, node] { OnTalentClick(node); });
  }
  return node;
}

eng::Node* PageHeroTalent::TakeLink() {
  if (!linePool.empty()) {
    eng::Node* link = linePool.front();
    linePool.erase(linePool.begin());
    return link;
  }
  eng::NodePtr copy = lineDefault->Clone();
  copy->scale = {1, 1};
  return lineRoot->AddChild(copy);
}

void PageHeroTalent::Place(eng::Node* node, size_t number, const HeroTalentList* layout) {
  // Reset has already logged a missing layout, so nothing is reported again for each node. Without
  // a position the node stays where it was.
  if (!layout) return;
  if (number >= layout->posList.size()) {
    eng::LogError(Missing(talentHero.id, number));
    return;
  }
  const Vector2& p = layout->posList[number];
  node->SetLocalPosition({p.x, p.y});
}

void PageHeroTalent::Reset() {
  if (!talentRoot || !defaultTalent || !lineRoot || !lineDefault) return;
  for (auto& child : lineRoot->Children()) {
    child->SetActive(false);
    linePool.push_back(child.get());
  }
  // Nodes are kept between heroes. If 9 exist and this hero has 6 talents, children 6 to 8 are
  // hidden.
  for (size_t k = talentHero.talents.size(); k < talentRoot->ChildCount(); ++k) talentRoot->Child(k)->SetActive(false);
  const HeroTalentList* layout = nullptr;
  for (const auto& entry : talentMap.list)
    if (entry.id == talentHero.id) layout = &entry;
  if (!layout) eng::LogError(FormatText("未发现英雄{0}的天赋坐标", {std::to_string(talentHero.id)}));

  // An id below 1 means the hero has no innate talent, so the table is not asked for it.
  if (talentHero.heroTalent < 1) {
    defaultTalent->SetActive(false);
  } else {
    defaultTalent->SetActive(true);
    float s = TierScale(0);
    defaultTalent->scale = {s, s};
    widgets::SetSprite(ImageAt(defaultTalent, 1), TalentTable::GetById(talentHero.heroTalent).icon);
    Place(defaultTalent, 0, layout);
  }

  tree = TalentTree::Of(talentHero);
  for (size_t k = 0; k < tree.talents.size(); ++k) {
    eng::Node* node = TalentNode(k);
    node->SetActive(true);
    Place(node, k + 1, layout);
    const TalentRow& row = tree.talents[k];
    widgets::SetSprite(ImageAt(node, 1), row.icon);
    float s = TierScale(row.level);
    node->scale = {s, s};
  }

  // The links come after the nodes because they read the positions just given to them.
  if (layout)
    for (const LinePair& pair : layout->lineList) {
      eng::Node* a = NodeOfNumber(pair.from);
      eng::Node* b = NodeOfNumber(pair.to);
      if (!a || !b) continue;
      eng::Node* link = TakeLink();
      link->SetActive(true);
      link->SetWorldPosition(a->WorldPosition());
      // A step of (0, 100) gives 0 degrees and (100, 0) gives -90, a quarter turn to the right.
      // The length of the step becomes the height of the link.
      eng::Vec2 d = b->LocalPosition() - a->LocalPosition();
      // Turned from pointing up to pointing from A to B.
      link->rotation = static_cast<float>(std::atan2(-d.x, d.y) * 180.0 / std::numbers::pi);
      link->SetRectSize({10, d.Length()});
    }

  RefreshTiers();
  // The innate talent is the first choice; a hero without one starts on the first talent of the
  // tree.
  if (!selectedNode) selectedNode = defaultTalent->ActiveSelf() ? defaultTalent : talentRoot->Child(0);
  ShowDetails();
}

void PageHeroTalent::RefreshTiers() {
  auto& profile = PlayerProfile::GetInstance();
  const std::vector<int>& unlocked = profile.GetTalents(talentHero.id);
  openTier = tree.OpenTier(unlocked);
  if (canUsePoint) widgets::Show(canUsePoint->GetNode().Parent(), openTier != INT_MAX);
  for (size_t k = 0; k < tree.talents.size() && talentRoot; ++k) {
    eng::Node* node = talentRoot->Child(k);
    const TalentRow& row = tree.talents[k];
    // In the open tier only learned talents look open. With openTier 2, all of tier 1 is open, a
    // tier 2 talent is open once learned, and tier 3 is dimmed.
    bool open = row.level < openTier || (row.level == openTier && Has(unlocked, row.id));
    widgets::SetSprite(ImageAt(node, 0), open ? opended : closeed);
    if (eng::Image* icon = ImageAt(node, 1)) icon->color = open ? eng::Color::White() : kHalfShown;
  }
  widgets::SetText(canUsePoint, std::to_string(profile.GetTalentPoints(talentHero.id)));
}

// The result may point into tree.talents, so it must not be kept past a Reset, which replaces the
// tree.
const TalentRow* PageHeroTalent::SelectedRow() const {
  if (!selectedNode) return nullptr;
  if (selectedNode == defaultTalent) return &TalentTable::GetById(talentHero.heroTalent);
  int k = selectedNode->SiblingIndex();
  return k >= 0 && k < static_cast<int>(tree.talents.size()) ? &tree.talents[static_cast<size_t>(k)] : nullptr;
}

void PageHeroTalent::ShowDetails() {
  const TalentRow* row = SelectedRow();
  if (!row) return;
  if (selectImg) {
    selectImg->SetWorldPosition(selectedNode->WorldPosition());
    float s = selectedNode->scale.x * 0.65f;
    selectImg->scale = {s, s};
  }
  widgets::SetText(talentName, LanguageTable::GetText(row->name));
  widgets::SetText(talentDesc, TalentDescription(*row));
  std::string cost;
  // The innate talent is not bought, so its cost text is left empty.
  if (selectedNode != defaultTalent)
    cost = Has(PlayerProfile::GetInstance().GetTalents(talentHero.id), row->id)
               ? LanguageTable::GetText(kLearnedText)
               : FormatText(LanguageTable::GetText(kCostText), {std::to_string(row->price)});
  widgets::SetText(needpoint, cost);
}

void PageHeroTalent::OnTalentClick(eng::Node* node) {
  selectedNode = node;
  ShowDetails();
}

void PageHeroTalent::SetTalent() {
  if (!selectedNode) return;
  // The innate talent counts as learned from the start and never reaches the price check.
  if (selectedNode == defaultTalent) {
    UiTools::ShowFlyTips(LanguageTable::GetText(kAlreadyLearnedTip));
    return;
  }
  const TalentRow* row = SelectedRow();
  if (!row || row->id < 1) return;
  auto& profile = PlayerProfile::GetInstance();
  int points = profile.GetTalentPoints(talentHero.id);
  // Passing this check means points >= price, so the subtraction below cannot go under 0. With 5
  // points and a price of 3, 2 are left.
  if (int tip = TalentTree::Refusal(*row, openTier, profile.GetTalents(talentHero.id), points)) {
    UiTools::ShowFlyTips(LanguageTable::GetText(tip));
    return;
  }
  {
    // The points and the talent reach the store together.
    PlayerProfile::Batch batch;
    profile.SetTalentPoints(talentHero.id, points - row->price);
    profile.AddTalent(talentHero.id, row->id);
  }
  // The new talent may have completed its tier, so openTier is worked out again before the next
  // click is judged by it.
  RefreshTiers();
  ShowDetails();
}

void PageHeroTalent::ResetPoint() {
  auto& profile = PlayerProfile::GetInstance();
  {
    PlayerProfile::Batch batch;
    // The points are set to the earned total and not added to the rest, so pressing reset twice
    // gives the same amount.
    profile.SetTalentPoints(talentHero.id, TalentTree::EarnedPoints(talentHero.id));
    profile.ResetTalents(talentHero.id);
  }
  RefreshTiers();
  ShowDetails();
}

}  // namespace dungeon
