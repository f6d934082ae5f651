/*
 * Lets a designer fill a board by clicking a cell and then a button, and moves the board to and
 * from a JSON map record. Start numbers the cell editors and gives each a pointer back to the
 * screen; a click on one then makes it operateCell, the target of the single-cell buttons. The
 * cells themselves hold the edited state, so GetData collects it from them and SetData writes it
 * into them. Nothing reaches the disk before Save.
 */
#include "ui/editors/map_editor.h"

#include <algorithm>
#include <cctype>

#include "data/board_tables.h"
#include "data/table_parse.h"
#include "data/tables.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input_field.h"
#include "engine/prefab.h"
#include "engine/widgets.h"
#include "shell/ui_tools.h"
#include "ui/editors/talent_editor.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

using widgets::Show;

namespace {

// Start turns child order into x and y with this, and the layout stores those coordinates, so
// another value would move the cells of existing records.
constexpr int kColumns = 7;

// Clear hides the image, so giving it a sprite must also show it again.
void ShowIcon(eng::Image* image, const std::string& icon) {
  widgets::SetSprite(image, icon);
  Show(image, true);
}

// The name becomes part of a file path: without dots and slashes it cannot lead out of the Config
// folder. The unsigned char parameter matters, because std::isalnum is undefined for negative
// values.
bool SafeLayoutName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

}  // namespace

// ------------------------------------------------------------------ one cell

void ViewCellEditor::Awake() {
  // RemapNodes runs this again, so the pointers are looked up afresh under the cell's own node. A
  // missing child leaves its pointer null.
  eng::Node& n = GetNode();
  top = n.FindChild("top");
  eng::Node* i = n.FindChild("img");
  eng::Node* c = n.FindChild("carry");
  eng::Node* t = n.FindChild("coord");
  img = i ? i->GetComponent<eng::Image>() : nullptr;
  carry = c ? c->GetComponent<eng::Image>() : nullptr;
  coord = t ? t->GetComponent<eng::Text>() : nullptr;
}

void ViewCellEditor::SetIdx(int x, int y) {
  pos = {static_cast<float>(x), static_cast<float>(y)};
  widgets::SetText(coord, std::to_string(x) + "," + std::to_string(y));
}

// carryId stays as it was, so exchanging the monster keeps the card it carries.
void ViewCellEditor::SetMonstor(int monsterId) {
  id = monsterId;
  ShowIcon(img, MonsterTable::GetById(monsterId).icon);
}

// Only a monster can carry a card, so placing a card in the cell drops the carried one.
void ViewCellEditor::SetSkill(int skillId) {
  id = skillId;
  ShowIcon(img, SkillTable::GetById(skillId).icon);
  carryId = 0;
  Show(carry, false);
}

void ViewCellEditor::SetCarry(int skillId) {
  carryId = skillId;
  ShowIcon(carry, SkillTable::GetById(skillId).icon);
}

// The open state is not touched; SetData therefore needs CloseAll as well as ClearAll.
void ViewCellEditor::Clear() {
  carryId = 0;
  id = 0;
  Show(img, false);
  Show(carry, false);
}

// The top node covers a closed cell, so it shows exactly when the cell is not open.
void ViewCellEditor::SetOpen(bool open) {
  isOpen = open ? 1 : 0;
  Show(top, !open);
}

bool ViewCellEditor::IsMonstor() const { return UiTools::IsMonstorId(id); }
bool ViewCellEditor::IsSkill() const { return UiTools::IsSkillId(id); }

// The values are matched to CellData's fields by position: carryId comes before id, and as both
// are ints a swap would still compile.
CellData ViewCellEditor::GetData() const {
  return {static_cast<int>(pos.x), static_cast<int>(pos.y), carryId, id, isOpen > 0};
}

// HandlesPointer accepts clicks only, so the kind needs no check here. mapEditor is null until
// MapEditor::Start has set it.
void ViewCellEditor::OnPointer(eng::PointerEventKind, const eng::PointerEvent&) {
  if (mapEditor) mapEditor->SetOperateCell(this);
}

// ------------------------------------------------------------------ the editor

void MapEditor::Bind() {
  widgets::Bound b(GetNode());
  cellRoot = b.Node("cellRoot");
  input = b.Get<eng::InputField>("input");
  selectedFlag = b.Node("selectedFlag");
  btns = b.Node("btns");
  const std::pair<const char*, void (MapEditor::*)()> handlers[] = {
      {"btn_set", &MapEditor::OnSet},        {"btn_setCarry", &MapEditor::OnSetCarry},
      {"btn_clear", &MapEditor::OnClear},    {"btn_open", &MapEditor::OnOpen},
      {"btn_close", &MapEditor::OnClose},    {"btn_clearAll", &MapEditor::ClearAll},
      {"btn_openAll", &MapEditor::OpenAll},  {"btn_closeAll", &MapEditor::CloseAll},
      {"btn_read", &MapEditor::Read},        {"btn_save", &MapEditor::Save},
  };
  // The handler is captured by value because the loop variable is gone when the button is pressed.
  for (auto [name, handler] : handlers) b.Button(name, [this, handler] { (this->*handler)(); });
  if (auto* p = GetNode().GetComponent<eng::Properties>()) fileName = p->GetString("fileName", fileName);
}

void MapEditor::Start() {
  Bind();
  LoadEditorTables();
  cells.clear();
  if (cellRoot) {
    int i = 0;
    for (auto& child : cellRoot->Children()) {
      auto* cell = child->GetComponent<ViewCellEditor>();
      // A child without a cell editor is passed over before the count goes up, so it leaves no gap
      // in the numbering.
      if (!cell) continue;
      // With seven columns the tenth cell editor (i = 9) gets x = 2, y = 1.
      int x = i % kColumns, y = i / kColumns;
      ++i;
      cell->mapEditor = this;
      cell->SetIdx(x, y);
      cells[{x, y}] = cell;
    }
  }
  CloseBtns();
  Show(selectedFlag, false);
}

// World positions are used because the buttons and the flag need not share the cell's parent. A
// null cell drops the selection but hides neither of them.
void MapEditor::SetOperateCell(ViewCellEditor* cell) {
  operateCell = cell;
  if (!cell) return;
  eng::Vec2 at = cell->GetNode().WorldPosition();
  if (btns) {
    Show(btns, true);
    btns->SetWorldPosition(at);
  }
  if (selectedFlag) {
    Show(selectedFlag, true);
    selectedFlag->SetWorldPosition(at);
  }
}

// The selection and its flag stay, so the handlers can close the buttons first and still act on
// operateCell.
void MapEditor::CloseBtns() { Show(btns, false); }

int MapEditor::ReadId() const {
  std::string typed = input ? input->GetText() : "";
  // This is a view, so the text has to stay alive in typed while it is parsed.
  std::string_view trimmed = TrimSpace(typed);
  if (trimmed.empty()) return 0;
  auto id = ParseInt(trimmed);
  if (!id) {
    eng::LogError("TryParse ID Error with input =[" + typed + "]");
    return 0;
  }
  return *id;
}

// An id that is neither a monster nor a card, such as the 0 of an empty field if it belongs to
// neither range, leaves the cell unchanged.
void MapEditor::OnSet() {
  CloseBtns();
  int id = ReadId();
  if (!operateCell) return;
  if (UiTools::IsMonstorId(id)) operateCell->SetMonstor(id);
  else if (UiTools::IsSkillId(id)) operateCell->SetSkill(id);
}

void MapEditor::OnSetCarry() {
  CloseBtns();
  int id = ReadId();
  if (!operateCell) return;
  if (!operateCell->IsMonstor()) {
    eng::LogError("Set Carry Error, No monstor in the cell");
    return;
  }
  if (UiTools::IsSkillId(id)) operateCell->SetCarry(id);
  else eng::LogError("Carry ID is not a Props [" + (input ? input->GetText() : std::string()) + "]");
}

void MapEditor::OnClear() {
  CloseBtns();
  if (operateCell) operateCell->Clear();
}

void MapEditor::OnOpen() {
  CloseBtns();
  if (operateCell) operateCell->SetOpen(true);
}

void MapEditor::OnClose() {
  CloseBtns();
  if (operateCell) operateCell->SetOpen(false);
}

void MapEditor::ClearAll() {
  ForEachCell([](ViewCellEditor& c) { c.Clear(); });
}
void MapEditor::OpenAll() {
  ForEachCell([](ViewCellEditor& c) { c.SetOpen(true); });
}
void MapEditor::CloseAll() {
  ForEachCell([](ViewCellEditor& c) { c.SetOpen(false); });
}

std::filesystem::path MapEditor::LayoutPath() const {
  if (!SafeLayoutName(fileName)) {
    eng::LogError("Map layout name refused: [" + fileName + "]");
    return {};
  }
  return eng::ResourceRoot() / "Config" / (fileName + ".json");
}

// Empty cells are written too. The map is ordered by x and then y, so the record runs down the
// columns: 0,0 then 0,1, not 1,0.
MapData MapEditor::GetData() const {
  MapData map;
  for (auto& [p, cell] : cells) map.data.push_back(cell->GetData());
  return map;
}

// The board is emptied first, so cells the record does not name do not keep earlier content.
void MapEditor::SetData(const MapData& map) {
  ClearAll();
  CloseAll();
  for (const CellData& d : map.data) {
    auto it = cells.find({d.x, d.y});
    // A record cell with x = 7, for example, lies past the last column; it is logged and skipped,
    // and the rest is still laid out.
    if (it == cells.end()) {
      eng::LogError("Map layout cell out of the board: " + std::to_string(d.x) + "," + std::to_string(d.y));
      continue;
    }
    ViewCellEditor& cell = *it->second;
    if (UiTools::IsMonstorId(d.id)) cell.SetMonstor(d.id);
    else if (UiTools::IsSkillId(d.id)) cell.SetSkill(d.id);
    // This has to follow SetMonstor, because IsMonstor looks at the id just set. A carried id
    // stored with a card is ignored.
    if (cell.IsMonstor() && UiTools::IsSkillId(d.carryId)) cell.SetCarry(d.carryId);
    cell.SetOpen(d.isOpen);
  }
}

void MapEditor::Read() {
  CloseBtns();
  // The path serves only as a check of the name here; the loader takes a name relative to the
  // resources, without the extension. If loading fails, the board stays as it is.
  if (LayoutPath().empty()) return;
  if (auto map = LoadMapData("Config/" + fileName)) SetData(*map);
}

void MapEditor::Save() {
  CloseBtns();
  std::filesystem::path file = LayoutPath();
  if (file.empty()) return;
  // A failed write is only logged; the cells keep their content, so saving can be tried again.
  if (!eng::WriteFileAtomically(file, ToJson(GetData()))) eng::LogError("Map layout not saved: " + file.string());
  else eng::LogInfo("Map layout saved: " + file.string());
}

// Call this before building a prefab that names these types. The factories ignore their JSON;
// fileName comes from the node's Properties, read in Bind.
void RegisterEditorComponents() {
  eng::RegisterComponentType("MapEditor", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<MapEditor>();
  });
  eng::RegisterComponentType("ViewCellEditor", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<ViewCellEditor>();
  });
  RegisterTalentEditorComponents();
}

}  // namespace dungeon
