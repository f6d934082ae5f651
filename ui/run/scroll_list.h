#pragma once
// A long list of equal-sized items on a scroll view, drawn with only as many item views as fit
// in the viewport plus one. As the content scrolls, views that leave the visible window move to
// the indices that enter it and the page's callback fills them for their new index. Each view is
// named with the decimal data index it shows. Views are never destroyed: clearing only hides them.
#include <functional>
#include <map>
#include <vector>

#include "engine/node.h"
#include "engine/scroll.h"

namespace dungeon {

class ScrollList : public eng::ComponentOf<ScrollList> {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };
  using ItemRender = std::function<void(int index, eng::Node& view)>;

  // Settings.
  ItemRender onItemRender;
  Arrangement arrangement = Arrangement::Vertical;
  float rowSpace = 0;    // gap between the items of a vertical list
  float columuSpace = 0; // gap between the items of a horizontal list
  eng::Node* item = nullptr;  // the template of one item view

  // State.
  eng::Vec2 viewportSize{};
  eng::Node* content = nullptr;
  eng::Vec2 itemSize{};
  std::vector<eng::Node*> views;
  std::map<int, int> shown;   // data index -> position in views
  std::vector<int> freeViews; // positions in views not needed by the current window
  int childCount = 0;
  int firstShown = 0;
  int viewCount = 0;
  eng::Vec2 origin{};
  int rangeStart = 0, rangeEnd = 0;

  // Once, by the page: takes the scroll view's content and schedules the build for the next
  // frame. A scroll view without content logs the error and leaves the list unusable.
  void Init();
  void SetItem(eng::Node* templ);
  eng::Node* Child() const { return item; }
  void ReBuild();
  // The number of data items (below 0: none).
  void SetChildCount(int n);
  void BackTop();
  void BackBottom();
  // Fills every visible view again.
  void RefreshViewItem();
  void SetViewPort(eng::Vec2 size);
  void AddChild(int index);
  void RemoveChild(int index);
  // Shows the window of indices from start; force fills the views that keep their index too.
  void Refresh(int start, bool force);
  int FirstVisibleIndex() const;
  void OnScroll();
  eng::ScrollRect* scrollRect();

  void OnDestroy() override;

 private:
  bool Vertical() const { return arrangement == Arrangement::Vertical; }
  // Where the view of data index k sits in the content.
  eng::Vec2 PlaceOf(int k) const;
  eng::Node* GetView(int position);
  void ClearViews();

  eng::ScrollRect* scroll_ = nullptr;
  int rebuildTimer_ = 0;
};

// Makes "ScrollList" known to templates: "item" (a path), "arrangement" ("vertical" or
// "horizontal"), "rowSpace", "columuSpace".
void RegisterScrollList();

}  // namespace dungeon
