#pragma once
// The map editor: a designer's screen (not part of the game's flow) with one cell editor per board
// cell, on which monsters, the cards they carry and the cards lying in cells are placed by id and
// cells are marked open. Its layout is a map record ("Config/<fileName>.json", like the first map).
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "data/layout_records.h"
#include "engine/input.h"
#include "engine/node.h"

namespace eng {
class Image;
class InputField;
class Text;
}  // namespace eng

namespace dungeon {

class MapEditor;

class ViewCellEditor : public eng::ComponentOf<ViewCellEditor>, public eng::PointerHandler {
 public:
  eng::Vec2 pos;
  MapEditor* mapEditor = nullptr;
  eng::Node* top = nullptr;
  eng::Image *img = nullptr, *carry = nullptr;
  eng::Text* coord = nullptr;
  int carryId = 0;
  int id = 0;
  int isOpen = 0;

  void Awake() override;
  void SetIdx(int x, int y);
  void SetMonstor(int monsterId);
  void SetSkill(int skillId);
  void SetCarry(int skillId);
  void Clear();
  void SetOpen(bool open);
  bool IsMonstor() const;
  bool IsSkill() const;
  CellData GetData() const;

  bool HandlesPointer(eng::PointerEventKind kind) const override { return kind == eng::PointerEventKind::Click; }
  void OnPointer(eng::PointerEventKind, const eng::PointerEvent&) override;
  void RemapNodes(const eng::NodeMap&) override { Awake(); }
};

class MapEditor : public eng::ComponentOf<MapEditor> {
 public:
  std::string fileName = "MapData";
  eng::Node* cellRoot = nullptr;
  eng::InputField* input = nullptr;
  eng::Node *selectedFlag = nullptr, *btns = nullptr;
  std::map<std::pair<int, int>, ViewCellEditor*> cells;
  ViewCellEditor* operateCell = nullptr;

  // Loads the tables the icons come from and numbers the cell editors, seven to a row.
  void Start() override;
  void RemapNodes(const eng::NodeMap&) override {}

  void SetOperateCell(ViewCellEditor* cell);
  void CloseBtns();
  void OnSet();
  void OnSetCarry();
  void OnClear();
  void OnOpen();
  void OnClose();
  void ClearAll();
  void OpenAll();
  void CloseAll();
  // Lays the record at the layout path out on the cells / writes the cells there (atomically).
  // A layout name other than letters, digits, '_' and '-' is refused with a log.
  void Read();
  void Save();

  // The typed id: trimmed, empty gives 0, a text that is no integer gives 0 and a log.
  int ReadId() const;
  MapData GetData() const;
  void SetData(const MapData& map);
  // The layout file under the resource folder; empty for an unsafe name.
  std::filesystem::path LayoutPath() const;

 private:
  void Bind();
  template <class F>
  void ForEachCell(F f) {
    for (auto& [p, cell] : cells) f(*cell);
  }
};

void RegisterEditorComponents();

}  // namespace dungeon
