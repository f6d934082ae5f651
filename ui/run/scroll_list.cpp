/*
 * Shows a long list through a few reused views, moving them to new indices as the content scrolls.
 * Init takes the content node and schedules ReBuild, which works out how many views are needed,
 * sizes the content and listens for scrolling. From then on changes go through Refresh, which
 * keeps the views already in the window and gives the free ones to the indices that lack one. A
 * view's name is the record of its index, so page code must not rename views.
 */
#include "ui/run/scroll_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/prefab.h"
#include "shell/timer_util.h"

namespace dungeon {

namespace {

// The view's name as a data index; -1 for a name that is not a number.
int IndexOf(const eng::Node& view) {
  const std::string& name = view.Name();
  int value = -1;
  auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name must be a number: "12" gives 12, while "12a" and an empty name give -1. As -1
  // lies outside every window, such a view counts as free.
  return err == std::errc() && end == name.data() + name.size() ? value : -1;
}

}  // namespace

eng::ScrollRect* ScrollList::scrollRect() {
  if (!scroll_) scroll_ = GetNode().GetComponent<eng::ScrollRect>();
  return scroll_;
}

void ScrollList::Init() {
  // The count starts at zero again, so the page sets it after Init.
  childCount = 0;
  viewCount = 0;
  views.clear();
  shown.clear();
  freeViews.clear();
  eng::ScrollRect* scroll = scrollRect();
  auto c = scroll ? scroll->content.lock() : nullptr;
  content = c.get();
  if (!content) {
    eng::LogError("ScrollRect " + GetNode().Name() + " Has No Content, Please Check And Retry.");
    return;
  }
  viewportSize = scroll->Viewport()->RectSize();
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  if (item) {
    // Views are placed by their top left corner in the content's top left corner.
    item->anchorMin = item->anchorMax = item->pivot = {0, 1};
    // A size set beforehand wins over the template's own; SetItem, in contrast, takes the
    // template's size each time.
    if (itemSize == eng::Vec2{}) itemSize = item->RectSize();
  }
  // A second Init replaces the pending build instead of adding another. Until the build runs
  // viewCount is 0, so SetChildCount only stores its number for ReBuild to apply.
  TimerUtil::RemoveTimeOut(rebuildTimer_);
  rebuildTimer_ = TimerUtil::SetTimeOut(0, [this](float) {
    rebuildTimer_ = 0;
    ReBuild();
  });
}

// The timer's callback holds this list's address and must not run after the list is gone.
void ScrollList::OnDestroy() { TimerUtil::RemoveTimeOut(rebuildTimer_); }

void ScrollList::SetItem(eng::Node* templ) {
  if (!templ) return;
  item = templ;
  item->anchorMin = item->anchorMax = item->pivot = {0, 1};
  itemSize = item->RectSize();
  ReBuild();
}

void ScrollList::ReBuild() {
  eng::ScrollRect* scroll = scrollRect();
  if (!scroll || !content || !item) return;
  ClearViews();
  // An item without extent along the list cannot be laid out.
  float along = Vertical() ? itemSize.y : itemSize.x;
  if (along <= 0) return;
  float room = Vertical() ? viewportSize.y : viewportSize.x;
  // A viewport of 500 with items of 120 gives ceil(4.17) + 1 = 6: the extra view covers the moment
  // when items are cut off at both ends.
  viewCount = static_cast<int>(std::ceil(room / along)) + 1;
  // A horizontal list runs through the middle of the viewport.
  origin = Vertical() ? eng::Vec2{0, 0} : eng::Vec2{0, -(viewportSize.y - itemSize.y) * 0.5f};
  SetChildCount(childCount);
  // The window passes over the starts 0 to viewCount before it returns to the top, so onItemRender
  // can be called several times for one index in a single build and must bear repeats.
  for (int b = 0; b <= viewCount; ++b) Refresh(b, true);
  BackTop();
  // Without this each rebuild would add one more listener. It also removes listeners that others
  // put on the same event.
  scroll->onValueChanged.RemoveAllListeners();
  scroll->onValueChanged.AddListener([this](eng::Vec2) { OnScroll(); });
}

void ScrollList::SetChildCount(int n) {
  childCount = std::max(n, 0);
  if (viewCount < 1 || !content) return;
  int wanted = std::min(childCount, viewCount);
  // Only missing views are made. When the count shrinks the surplus views stay in the list and
  // Refresh hides them.
  for (int p = static_cast<int>(views.size()); p < wanted; ++p) GetView(p)->SetLocalPosition(PlaceOf(p));
  float items = static_cast<float>(childCount), gaps = static_cast<float>(std::max(childCount - 1, 0));
  eng::Vec2& at = content->anchoredPosition;
  if (Vertical()) {
    float height = itemSize.y * items + rowSpace * gaps;
    content->SetRectSize({viewportSize.x, height});
    // Fewer items than before: the content comes back to the last full page.
    if (height > viewportSize.y && at.y > height - viewportSize.y) at.y = height - viewportSize.y;
  } else {
    float width = itemSize.x * items + columuSpace * gaps;
    content->SetRectSize({width, viewportSize.y});
    // A horizontal list scrolls towards negative x: with a width of 1000 and a viewport of 400, x
    // may not go below -600.
    if (width > viewportSize.x && at.x < viewportSize.x - width) at.x = viewportSize.x - width;
  }
  Refresh(FirstVisibleIndex(), true);
}

void ScrollList::BackTop() {
  if (!content) return;
  content->anchoredPosition = {0, 0};
  Refresh(0, true);
}

void ScrollList::BackBottom() {
  if (!content) return;
  eng::Vec2 size = content->RectSize();
  content->anchoredPosition = Vertical() ? eng::Vec2{0, size.y - viewportSize.y} : eng::Vec2{viewportSize.x - size.x, 0};
  // With 20 items and 6 views the window starts at 15 and shows 15 to 19. For a list too short for
  // this the start is negative and Refresh ignores it.
  Refresh(childCount - viewCount + 1, true);
}

void ScrollList::RefreshViewItem() { Refresh(firstShown, true); }

void ScrollList::SetViewPort(eng::Vec2 size) {
  if (size == viewportSize) return;
  viewportSize = size;
  ReBuild();
}

void ScrollList::AddChild(int index) {
  // The index is only checked. Views are filled by index from the page's data, so the new count
  // and its forced refresh are enough.
  if (index < 0) return;
  SetChildCount(childCount + 1);
}

void ScrollList::RemoveChild(int index) {
  if (index < 0 || index >= childCount) return;
  SetChildCount(childCount - 1);
}

eng::Vec2 ScrollList::PlaceOf(int k) const {
  float i = static_cast<float>(k);
  // The y axis points up, so later rows have lower y: items of 100 with a gap of 10 put index 3 at
  // 330 below the origin.
  return Vertical() ? origin + eng::Vec2{0, -(itemSize.y * i) - rowSpace * i}
                    : origin + eng::Vec2{itemSize.x * i + columuSpace * i, 0};
}

void ScrollList::Refresh(int start, bool force) {
  if (start < 0) return;
  rangeStart = start;
  rangeEnd = std::min(start + viewCount, childCount);
  shown.clear();
  freeViews.clear();
  // The first pass sorts the views into those whose index stays in the window and those that are
  // free; the second fills the gaps from the free ones.
  for (size_t p = 0; p < views.size(); ++p) {
    int index = IndexOf(*views[p]);
    bool inside = index >= rangeStart && index < rangeEnd;
    views[p]->SetActive(inside);
    if (inside)
      shown[index] = static_cast<int>(p);
    else
      freeViews.push_back(static_cast<int>(p));
  }
  for (int k = rangeStart; k < rangeEnd; ++k) {
    auto it = shown.find(k);
    if (it != shown.end()) {
      if (force && onItemRender) onItemRender(k, *views[static_cast<size_t>(it->second)]);
      continue;
    }
    if (freeViews.empty()) break;
    int p = freeViews.front();
    freeViews.erase(freeViews.begin());
    eng::Node& view = *views[static_cast<size_t>(p)];
    view.SetActive(true);
    view.SetLocalPosition(PlaceOf(k));
    // The name is set before the callback, and the next Refresh reads it to learn which index this
    // view holds.
    view.SetName(std::to_string(k));
    shown[k] = p;
    if (onItemRender) onItemRender(k, view);
  }
  firstShown = start;
}

int ScrollList::FirstVisibleIndex() const {
  if (!content) return 0;
  eng::Vec2 at = content->anchoredPosition;
  float step = Vertical() ? rowSpace + itemSize.y : columuSpace + itemSize.x;
  if (step <= 0) return 0;
  // Pulling past the start counts as the start: y of -40 is limited to -0.1, which gives index 0.
  // With a step of 110, y of 250 gives index 2.
  float offset = Vertical() ? std::fabs(std::max(at.y, -0.1f)) : std::fabs(std::min(at.x, 0.1f));
  return static_cast<int>(std::floor(offset / step));
}

void ScrollList::OnScroll() {
  int first = FirstVisibleIndex();
  // Unforced, so only views that enter the window are filled, and scrolling within one item does
  // nothing.
  if (first != firstShown) Refresh(first, false);
}

eng::Node* ScrollList::GetView(int position) {
  // Children left from an earlier build are used again before the template is cloned, which is why
  // ClearViews can forget the views and merely hide their nodes.
  eng::Node* view = content->Child(static_cast<size_t>(position));
  if (!view) {
    eng::NodePtr copy = item->Clone();
    copy->scale = {1, 1};
    view = content->AddChild(copy);
  }
  view->SetName(std::to_string(position));
  views.push_back(view);
  return view;
}

void ScrollList::ClearViews() {
  views.clear();
  if (content)
    for (auto& child : content->Children()) child->SetActive(false);
}

void RegisterScrollList() {
  eng::RegisterComponentType("ScrollList", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext& ctx) {
    auto* list = n.AddComponent<ScrollList>();
    // Any value other than "horizontal" makes a vertical list.
    list->arrangement = j.value("arrangement", std::string("vertical")) == "horizontal"
                            ? ScrollList::Arrangement::Horizontal
                            : ScrollList::Arrangement::Vertical;
    list->rowSpace = j.value("rowSpace", 0.0f);
    list->columuSpace = j.value("columuSpace", 0.0f);
    if (j.contains("item") && j["item"].is_string())
      ctx.Resolve(n, j["item"].get<std::string>(), [list](eng::Node* t) { list->item = t; });
  });
}

}  // namespace dungeon
