// The designer screens on their real scenes: the map editor's cells, ids and saved layout, and the
// talent editor's right-button lines.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "engine/core/log.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "ui/editors/map_editor.h"
#include "ui/editors/talent_editor.h"
#include "ui/ui.h"
#include "ui_fixture.h"

namespace {

using dungeon::CellData;
using dungeon::LinePair;
using dungeon::MapEditor;
using dungeon::ViewCellEditor;

class EditorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dungeon::RegisterUiComponents();
  }
  void TearDown() override {
    dungeon::ResetAllTables();
    dungeon::TalentNodeEditor::ResetDrag();
    UiTest::TearDown();
  }
  template <class T>
  T* Open(const char* scene, const char* root) {
    engine->SetBuildScenes({scene});
    EXPECT_TRUE(engine->LoadSceneNow(0));
    Step(2);
    eng::Node* n = eng::CurrentScene().FindRoot(root);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // The screen point of a node's centre.
  static eng::Vec2 ScreenOf(const eng::Node& n) { return eng::CurrentView().WorldToScreen(n.WorldPosition()); }
  void Click(const eng::Node& n) {
    eng::Input().FeedDown(ScreenOf(n));
    eng::Input().FeedUp(ScreenOf(n));
    Step();
  }
  void Type(MapEditor& editor, const std::string& text) { editor.input->SetText(text); }
};

TEST_F(EditorTest, TheMapEditorPlacesMonstersCarriesAndCardsByIdAndSavesTheLayout) {
  UseTempResources();
  // The tables and the scene come from the shipped resources; the layout goes to the temporary root.
  for (const char* dir : {"Config", "Scenes", "UI", "Font", "Icon"})
    std::filesystem::copy(std::filesystem::path(DUNGEON_RESOURCE_DIR) / dir, tempRoot / dir,
                          std::filesystem::copy_options::recursive);
  MapEditor* editor = Open<MapEditor>("Scenes/Editor/MapEditor.scene", "MapEditor");
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->cells.size(), 56u);
  ViewCellEditor* cell = editor->cells.at({3, 2});  // child 17: seven to a row
  EXPECT_EQ(cell->GetNode().SiblingIndex(), 17);
  EXPECT_EQ(cell->coord->text, "3,2");

  Click(cell->GetNode());
  EXPECT_EQ(editor->operateCell, cell);
  EXPECT_TRUE(editor->btns->ActiveSelf());

  eng::LogCapture log;
  struct Case {
    const char* typed;
    void (MapEditor::*action)();
    int id, carry;
    const char* logged;
  };
  const Case cases[] = {
      {" 1001 ", &MapEditor::OnSet, 1001, 0, nullptr},
      {"30006", &MapEditor::OnSetCarry, 1001, 30006, nullptr},
      {"1002", &MapEditor::OnSetCarry, 1001, 30006, "Carry ID is not a Props [1002]"},
      {"99", &MapEditor::OnSet, 1001, 30006, nullptr},  // outside both ranges: unchanged
      {"12x", &MapEditor::OnSet, 1001, 30006, "TryParse ID Error with input =[12x]"},
      {"30001", &MapEditor::OnSet, 30001, 0, nullptr},  // a card drops the carried card
      {"30006", &MapEditor::OnSetCarry, 30001, 0, "Set Carry Error, No monstor in the cell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    log.Clear();
    Type(*editor, c.typed);
    (editor->*c.action)();
    EXPECT_EQ(cell->id, c.id);
    EXPECT_EQ(cell->carryId, c.carry);
    EXPECT_EQ(cell->carry->GetNode().ActiveSelf(), c.carry != 0);
    if (c.logged) EXPECT_TRUE(log.HasError(c.logged));
    else EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_FALSE(editor->btns->ActiveSelf());
  }

  editor->OpenAll();
  editor->SetOperateCell(editor->cells.at({0, 0}));
  editor->OnClose();
  EXPECT_TRUE(editor->cells.at({0, 0})->top->ActiveSelf());
  EXPECT_FALSE(cell->top->ActiveSelf());

  // Saved and read back onto cleared cells: the same layout.
  editor->Save();
  ASSERT_TRUE(std::filesystem::exists(tempRoot / "Config/MapData.json"));
  dungeon::MapData saved = editor->GetData();
  editor->ClearAll();
  editor->CloseAll();
  editor->Read();
  EXPECT_EQ(editor->GetData(), saved);
  EXPECT_EQ(cell->GetData(), (CellData{3, 2, 0, 30001, true}));

  // A layout name that would leave the folder is refused.
  log.Clear();
  editor->fileName = "../../x";
  editor->Save();
  EXPECT_TRUE(log.HasError("Map layout name refused"));
  EXPECT_FALSE(std::filesystem::exists(tempRoot / "../x.json"));
}

TEST_F(EditorTest, ARightButtonDragBetweenNodesOfOneHeroDrawsOneLine) {
  dungeon::TalentEditor* editor = Open<dungeon::TalentEditor>("Scenes/Editor/TalentEditor.scene", "TalentEditor");
  ASSERT_NE(editor, nullptr);
  ASSERT_GE(editor->groups->ChildCount(), 2u);
  eng::Node* group = editor->groups->Child(0);
  auto* line = group->GetComponent<dungeon::TalentLine>();
  ASSERT_NE(line, nullptr);
  line->linePair.clear();
  using B = eng::PointerButton;
  auto drag = [&](eng::Node* from, eng::Node* to, B button) {
    eng::Input().FeedMove(ScreenOf(*from));
    eng::Input().FeedDown(ScreenOf(*from), 0, button);
    eng::Input().FeedMove(ScreenOf(*to));
    eng::Input().FeedUp(ScreenOf(*to), 0, button);
    Step();
  };
  drag(group->Child(2), group->Child(5), B::Right);
  drag(group->Child(5), group->Child(2), B::Right);  // the reverse: still one line
  drag(group->Child(1), group->Child(4), B::Left);   // the left button draws nothing
  EXPECT_EQ(line->linePair, (std::vector<LinePair>{{2, 5}}));

  // A drag that ends on another hero's node stores nothing.
  eng::Node* other = editor->groups->Child(1);
  other->SetActive(true);
  other->anchoredPosition = {2000, 0};  // beside the shown group, out of its nodes' way
  other->Child(0)->anchoredPosition = {-2000 + 300, 300};
  Step();
  drag(group->Child(0), other->Child(0), B::Right);
  EXPECT_EQ(line->linePair.size(), 1u);
  EXPECT_TRUE(other->GetComponent<dungeon::TalentLine>()->linePair == editor->layout.list[1].lineList);

  // The saved layout holds the drawn line.
  EXPECT_EQ(editor->GetData().list[0].lineList, (std::vector<LinePair>{{2, 5}}));
}

}  // namespace
