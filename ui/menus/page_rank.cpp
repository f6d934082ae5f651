/*
 * Shows a ranking as one scrolling list in which board titles, scores and notes for boards without
 * scores are all rows. Each opening takes the rows afresh from source into rankEntries, and the
 * list then asks RenderItem for them by index. LocalBoards builds such rows from the boards of the
 * local games service.
 */
#include "ui/menus/page_rank.h"

#include <SDL2/SDL_keycode.h>

#include "data/hero_tables.h"
#include "data/language_table.h"
#include "engine/input.h"
#include "shell/app.h"
#include "shell/local_social.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

eng::Text* TextOf(eng::Node* n) { return n ? n->GetComponent<eng::Text>() : nullptr; }

// Moves the node's top edge to `top` from its upper anchor, keeping its bottom edge.
void SetTopOffset(eng::Node& n, float top) {
  // The bottom edge is worked out before the height changes, since both lines below need it. With
  // y -100, height 400 and pivot 0.5 the bottom is -300; a top of -50 then gives height 250 and y
  // -175.
  float bottom = n.anchoredPosition.y - n.sizeDelta.y * n.pivot.y;
  n.sizeDelta.y = top - bottom;
  n.anchoredPosition.y = bottom + n.sizeDelta.y * n.pivot.y;
}

}  // namespace

void PageRank::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  loading = b.Node("loading");
  empty = b.Node("empty");
  scrollList = b.Get<ScrollList>("scrollList");
  b.Button("btn_close", [this] { Back(); });
  if (!scrollList) return;
  if (App* app = App::Instance(); app && app->IsLongScree()) SetTopOffset(scrollList->GetNode(), kLongScreenTop);
  scrollList->Init();
  scrollList->onItemRender = [this](int index, eng::Node& item) { RenderItem(index, item); };
}

void PageRank::OnOpen() { ShowAll(); }

void PageRank::ShowAll() {
  // The entries are replaced before the child count is set, because RenderItem reads them by
  // index. Without a source the page shows as empty.
  rankEntries = source ? source() : std::vector<RankingEntry>{};
  widgets::Show(loading, false);
  widgets::Show(empty, rankEntries.empty());
  if (scrollList) {
    scrollList->SetChildCount(static_cast<int>(rankEntries.size()));
    scrollList->BackTop();
  }
}

void PageRank::RenderItem(int index, eng::Node& item) {
  if (index < 0 || index >= static_cast<int>(rankEntries.size())) return;
  const RankingEntry& entry = rankEntries[static_cast<size_t>(index)];
  bool isScore = entry.kind == RankingEntry::Kind::score, isBoard = entry.kind == RankingEntry::Kind::board;
  // Every part is switched on or off and every text is written for each kind, so a node that
  // showed another row before keeps nothing of it. A row of kind empty shows only child 2, with
  // its note as the name.
  eng::Node* badge = item.Child(0);
  widgets::Show(badge, isScore);
  widgets::Show(item.Child(1), isScore);
  widgets::Show(item.Child(2), !isBoard);
  widgets::Show(item.Child(3), isScore);
  widgets::Show(item.Child(4), isBoard);
  widgets::Show(item.Child(5), isScore && entry.mine);
  // An entry without a place is numbered by its row: index 4 shows 5.
  widgets::SetText(TextOf(badge ? badge->Child(0) : nullptr), std::to_string(entry.place > 0 ? entry.place : index + 1));
  widgets::SetText(TextOf(item.Child(2)), isBoard ? "" : entry.name);
  widgets::SetText(TextOf(item.Child(3)), std::to_string(entry.score));
  widgets::SetText(TextOf(item.Child(4)), isBoard ? entry.name : "");
}

void PageRank::Back() {
  Close();
  App* app = App::Instance();
  // The start page is opened only if it is closed and the hero page is not open, so the player
  // returns to the page already there.
  if (app && app->pageStart && !app->pageStart->IsOpen() && !(app->pageHero && app->pageHero->IsOpen()))
    app->pageStart->Open();
}

void PageRank::Update(float) {
  if (IsOpen() && eng::Input().KeyPressed(SDLK_ESCAPE)) Back();
}

std::vector<RankingEntry> PageRank::LocalBoards(const LocalGamesService& games, const std::vector<std::string>& ids) {
  std::vector<RankingEntry> rows;
  for (size_t level = 0; level < ids.size(); ++level) {
    int lv = static_cast<int>(level);
    // The position in ids is also the difficulty id. Boards beyond the endless difficulties have
    // no name there and use their own id as title.
    std::string title =
        lv < DifficultyTable::EndlessCount() ? LanguageTable::GetText(DifficultyTable::GetById(lv).name) : ids[level];
    rows.push_back({title, 0, RankingEntry::Kind::board});
    auto entries = games.ReadBoard(ids[level]);
    if (entries.empty()) rows.push_back({LanguageTable::GetText(kNoScoresText), 0, RankingEntry::Kind::empty});
    for (size_t i = 0; i < entries.size(); ++i) {
      bool mine = entries[i].player == games.PlayerName();
      // The player's own entries are listed even past the limit. The place comes from i and not
      // from the row, so i = 13 still reads 14 after skipped entries.
      if (static_cast<int>(i) >= kShownPerBoard && !mine) continue;
      std::string name = mine ? entries[i].player + " (" + LanguageTable::GetText(kYouText) + ")" : entries[i].player;
      rows.push_back({name, static_cast<int>(entries[i].score), RankingEntry::Kind::score, static_cast<int>(i) + 1, mine});
    }
  }
  return rows;
}

}  // namespace dungeon
