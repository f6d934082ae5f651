#include "ui/menus/page_rank.h"

#include "shell/app.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

eng::Text* TextOf(eng::Node* n) { return n ? n->GetComponent<eng::Text>() : nullptr; }

// Moves the node's top edge to `top` from its upper anchor, keeping its bottom edge.
void SetTopOffset(eng::Node& n, float top) {
  float bottom = n.anchoredPosition.y - n.sizeDelta.y * n.pivot.y;
  n.sizeDelta.y = top - bottom;
  n.anchoredPosition.y = bottom + n.sizeDelta.y * n.pivot.y;
}

}  // namespace

void PageRank::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  loading = b.Node("loading");
  scrollList = b.Get<ScrollList>("scrollList");
  b.Button("btn_close", [this] { Back(); });
  if (!scrollList) return;
  if (App* app = App::Instance(); app && app->IsLongScree()) SetTopOffset(scrollList->GetNode(), kLongScreenTop);
  scrollList->Init();
  scrollList->onItemRender = [this](int index, eng::Node& item) { RenderItem(index, item); };
}

void PageRank::OnOpen() {
  widgets::Show(loading, false);
  ShowAll();
}

void PageRank::ShowAll() {
  if (scrollList) scrollList->SetChildCount(0);
  widgets::Show(loading, true);
}

void PageRank::RenderItem(int index, eng::Node& item) {
  if (index < 0 || index >= static_cast<int>(rankEntries.size())) return;
  const RankingEntry& entry = rankEntries[static_cast<size_t>(index)];
  eng::Node* badge = item.Child(0);
  widgets::SetText(TextOf(badge ? badge->Child(0) : nullptr), std::to_string(index + 1));
  widgets::SetText(TextOf(item.Child(2)), entry.name);
  widgets::SetText(TextOf(item.Child(3)), std::to_string(entry.score));
}

void PageRank::Back() {
  Close();
  App* app = App::Instance();
  if (app && app->pageStart && !app->pageStart->IsOpen() && !(app->pageHero && app->pageHero->IsOpen()))
    app->pageStart->Open();
}

}  // namespace dungeon
