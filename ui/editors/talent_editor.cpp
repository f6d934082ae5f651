/*
 * Shows one hero's talent nodes at a time and lets a designer link two of them by dragging with
 * the right button. Start loads the layout and builds a group of nodes for each hero, with a
 * matching child on the line layer. A finished drag adds a pair to the group's TalentLine,
 * LateUpdate redraws a group whose number of pairs has changed, and Save writes the pairs back
 * into a copy of the loaded layout. List entry, group and line child are matched by index, so
 * their order must stay the same.
 */
#include "ui/editors/talent_editor.h"

#include <algorithm>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/prefab.h"
#include "engine/shapes.h"
#include "engine/widgets.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// Relative to the resource root and without the extension, as LoadTalentMap is given it;
// LayoutPath adds ".json".
constexpr const char* kLayout = "Config/HeroTalentList";

// A destroyed node can still be held by someone, so a successful lock is not enough. The result is
// a bare pointer that keeps nothing alive: use it at once and do not store it.
eng::Node* Live(const eng::NodeRef& ref) {
  auto n = ref.lock();
  return n && !n->IsDestroyed() ? n.get() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ lines and the drag

bool TalentLine::Add(LinePair pair) {
  // A line has no direction: with {2, 5} present, adding {5, 2} changes nothing and returns false.
  bool known = std::any_of(linePair.begin(), linePair.end(), [&](const LinePair& p) {
    return p == pair || (p.from == pair.to && p.to == pair.from);
  });
  if (!known) linePair.push_back(pair);
  return !known;
}

bool TalentNodeEditor::HandlesPointer(eng::PointerEventKind kind) const {
  using K = eng::PointerEventKind;
  return kind == K::Down || kind == K::Enter || kind == K::Exit || kind == K::Up;
}

// The drag state is static, shared by all nodes, because the press and the hover reach different
// node editors.
void TalentNodeEditor::ResetDrag() {
  isDown = false;
  begin.reset();
  end.reset();
}

void TalentNodeEditor::OnPointer(eng::PointerEventKind kind, const eng::PointerEvent& e) {
  using K = eng::PointerEventKind;
  eng::Node* self = &GetNode();
  eng::Node* from = Live(begin);
  switch (kind) {
    case K::Down:
      if (e.button != eng::PointerButton::Right) return;
      isDown = true;
      begin = self->Ref();
      end.reset();
      return;
    case K::Enter:
      // Pairs are stored as sibling indices, which mean something only inside one group, so the
      // target must have the same parent as the start. A node cannot be linked to itself.
      if (isDown && from && self != from && self->Parent() == from->Parent()) end = self->Ref();
      return;
    case K::Exit:
      // Leaving a node forgets it as target, so releasing over empty space adds no line.
      if (isDown && from) end.reset();
      return;
    case K::Up: {
      if (!isDown) return;
      isDown = false;
      // Pressing on node 2, entering node 5 and releasing adds {2, 5}. If either node has been
      // destroyed meanwhile, nothing is added.
      eng::Node* to = Live(end);
      if (!from || !to) return;
      eng::Node* parent = self->Parent();
      if (auto* line = parent ? parent->GetComponent<TalentLine>() : nullptr)
        line->Add({from->SiblingIndex(), to->SiblingIndex()});
      return;
    }
    default:
      return;
  }
}

// ------------------------------------------------------------------ the screen

void TalentEditor::Start() {
  widgets::Bound b(GetNode());
  groups = b.Node("groups");
  lineLayer = b.Node("lineLayer");
  nodeTemplate = b.Node("nodeTemplate");
  heroLabel = b.Get<eng::Text>("heroLabel");
  b.Button("btn_prev", [this] { Previous(); });
  b.Button("btn_next", [this] { Next(); });
  b.Button("btn_clear", [this] { ClearLines(); });
  b.Button("btn_save", [this] { Save(); });
  // The template is only a source for clones; Build switches each clone on again.
  widgets::Show(nodeTemplate, false);
  if (auto map = LoadTalentMap(kLayout)) layout = *map;
  Build();
  ShowGroup(0);
}

void TalentEditor::Build() {
  if (!groups || !nodeTemplate) return;
  // Zero drawn lines for every group makes the first LateUpdate draw those that were loaded with
  // pairs.
  drawn_.assign(layout.list.size(), 0);
  for (const HeroTalentList& hero : layout.list) {
    // Node k of a hero is sibling k of its group; the group's lines lie under the nodes, on the line layer.
    eng::Node* group = groups->AddChild(eng::Node::Create("hero" + std::to_string(hero.id)));
    group->sizeDelta = groups->RectSize();
    if (lineLayer) {
      eng::Node* lines = lineLayer->AddChild(eng::Node::Create("lines" + std::to_string(hero.id)));
      // The same size as the group, since DrawLines uses the nodes' anchored positions as the
      // points of the strokes.
      lines->sizeDelta = group->sizeDelta;
    }
    // Nodes are added in posList order and get no other siblings, so the indices in a LinePair are
    // also indices into posList.
    for (size_t k = 0; k < hero.posList.size(); ++k) {
      eng::Node* node = group->AddChild(nodeTemplate->Clone());
      node->SetName("node" + std::to_string(k));
      node->SetActive(true);
      node->anchoredPosition = {hero.posList[k].x, hero.posList[k].y};
      if (eng::Node* label = node->FindChild("label")) widgets::SetText(label->GetComponent<eng::Text>(), std::to_string(k));
    }
    // The group works on its own copy of the pairs; layout keeps the loaded ones.
    group->AddComponent<TalentLine>()->linePair = hero.lineList;
  }
}

void TalentEditor::ShowGroup(int index) {
  if (!groups || groups->ChildCount() == 0) return;
  int count = static_cast<int>(groups->ChildCount());
  // The index wraps both ways. In C++ the remainder of a negative number is not positive, hence
  // the added count: with 3 groups, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0.
  shown = (index % count + count) % count;
  for (int i = 0; i < count; ++i) {
    groups->Child(static_cast<size_t>(i))->SetActive(i == shown);
    if (eng::Node* lines = lineLayer ? lineLayer->Child(static_cast<size_t>(i)) : nullptr) lines->SetActive(i == shown);
  }
  // Otherwise a drag begun in the group now hidden could go on after the switch.
  TalentNodeEditor::ResetDrag();
  if (static_cast<size_t>(shown) < layout.list.size())
    widgets::SetText(heroLabel, std::to_string(layout.list[static_cast<size_t>(shown)].id));
}

// Only the pairs are removed here; LateUpdate sees the count fall to 0 and takes the strokes away.
void TalentEditor::ClearLines() {
  eng::Node* group = groups ? groups->Child(static_cast<size_t>(shown)) : nullptr;
  if (auto* line = group ? group->GetComponent<TalentLine>() : nullptr) line->linePair.clear();
}

// The caller must make sure that groups exists and index is below its child count. All strokes of
// the group are rebuilt, not just the new one.
void TalentEditor::DrawLines(size_t index) {
  eng::Node& group = *groups->Child(index);
  auto* line = group.GetComponent<TalentLine>();
  eng::Node* lines = lineLayer ? lineLayer->Child(index) : nullptr;
  if (!line || !lines) return;
  // One stroke per pair.
  for (auto& old : lines->Children()) old->Destroy();
  for (const LinePair& p : line->linePair) {
    // A negative index would turn into a huge one when cast to size_t, so it is caught before the
    // cast.
    eng::Node* a = p.from >= 0 ? group.Child(static_cast<size_t>(p.from)) : nullptr;
    eng::Node* b = p.to >= 0 ? group.Child(static_cast<size_t>(p.to)) : nullptr;
    // A pair naming an absent node is not drawn, but it stays in linePair and is saved with the
    // others.
    if (!a || !b) continue;
    eng::Node* stroke = lines->AddChild(eng::Node::Create("line"));
    stroke->sizeDelta = {0, 0};
    auto* renderer = stroke->AddComponent<eng::LineRenderer>();
    renderer->points = {a->anchoredPosition, b->anchoredPosition};
    renderer->startWidth = renderer->endWidth = 6;
    renderer->startColor = renderer->endColor = eng::Color{0.95f, 0.8f, 0.45f, 1};
  }
}

void TalentEditor::LateUpdate(float) {
  if (!groups) return;
  for (size_t i = 0; i < groups->ChildCount() && i < drawn_.size(); ++i) {
    eng::Node& group = *groups->Child(i);
    auto* line = group.GetComponent<TalentLine>();
    size_t count = line ? line->linePair.size() : 0;
    // With 3 lines drawn, a finished drag makes the count 4 and the group is redrawn; while the
    // numbers agree, nothing is rebuilt.
    if (count == drawn_[i]) continue;
    DrawLines(i);
    // Recorded even when DrawLines found no line layer, so it is not tried again each frame.
    drawn_[i] = count;
  }
}

// Starting from the loaded layout carries the hero ids and node positions over unchanged; only the
// lines are replaced. A group without a TalentLine keeps its loaded lines.
TalentMap TalentEditor::GetData() const {
  TalentMap map = layout;
  for (size_t i = 0; groups && i < map.list.size() && i < groups->ChildCount(); ++i)
    if (auto* line = groups->Child(i)->GetComponent<TalentLine>()) map.list[i].lineList = line->linePair;
  return map;
}

std::filesystem::path TalentEditor::LayoutPath() { return eng::ResourceRoot() / (std::string(kLayout) + ".json"); }

void TalentEditor::Save() {
  std::filesystem::path file = LayoutPath();
  // The outcome is only logged, and the groups keep their pairs either way.
  if (!eng::WriteFileAtomically(file, ToJson(GetData()))) eng::LogError("Talent layout not saved: " + file.string());
  else eng::LogInfo("Talent layout saved: " + file.string());
}

// TalentLine needs no entry because Build adds it in code. TalentNodeEditor does: Build never adds
// one, so the clones can be dragged from only if the node template carries it.
void RegisterTalentEditorComponents() {
  eng::RegisterComponentType("TalentEditor", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<TalentEditor>();
  });
  eng::RegisterComponentType("TalentNodeEditor", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<TalentNodeEditor>();
  });
}

}  // namespace dungeon
