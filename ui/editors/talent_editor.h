#pragma once
// The talent-line editor: a designer's screen that shows each hero's talent nodes where the talent
// layout puts them; dragging with the right mouse button from one node to another of the same hero
// draws a line between them. Save writes the lines back into the layout ("Config/HeroTalentList.json").
#include <filesystem>
#include <vector>

#include "data/layout_records.h"
#include "engine/input.h"
#include "engine/node.h"

namespace eng {
class Text;
}

namespace dungeon {

// On the parent of one hero's nodes: the lines drawn so far, as pairs of the nodes' sibling indices.
class TalentLine : public eng::ComponentOf<TalentLine> {
 public:
  std::vector<LinePair> linePair;
  // Appends the pair unless it or its reverse is there; answers whether it did.
  bool Add(LinePair pair);
};

// On each talent node. The drag state is shared by all nodes.
class TalentNodeEditor : public eng::ComponentOf<TalentNodeEditor>, public eng::PointerHandler {
 public:
  static inline bool isDown = false;
  static inline eng::NodeRef begin, end;

  bool HandlesPointer(eng::PointerEventKind kind) const override;
  bool TakesButton(eng::PointerButton) const override { return true; }
  void OnPointer(eng::PointerEventKind kind, const eng::PointerEvent& e) override;
  static void ResetDrag();
};

// The screen: one group of nodes per hero of the layout, one group shown at a time.
class TalentEditor : public eng::ComponentOf<TalentEditor> {
 public:
  eng::Node *groups = nullptr, *lineLayer = nullptr, *nodeTemplate = nullptr;
  eng::Text* heroLabel = nullptr;
  TalentMap layout;
  int shown = 0;

  void Start() override;
  void LateUpdate(float dt) override;
  void RemapNodes(const eng::NodeMap&) override {}

  void ShowGroup(int index);
  void Next() { ShowGroup(shown + 1); }
  void Previous() { ShowGroup(shown - 1); }
  // Takes the shown hero's lines away.
  void ClearLines();
  // The layout with each group's lines.
  TalentMap GetData() const;
  void Save();
  static std::filesystem::path LayoutPath();

 private:
  void Build();
  void DrawLines(size_t group);
  std::vector<size_t> drawn_;  // lines drawn per group
};

void RegisterTalentEditorComponents();

}  // namespace dungeon
