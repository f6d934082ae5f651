#pragma once
// A one-line text field: a click gives it the keyboard, typed text goes in, Backspace takes the
// last character away, Return or Escape (or a click on another field) lets go of the keyboard.
// It shows its text on the Text of its first child.
#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/node.h"

namespace eng {

class Text;

class InputField : public ComponentOf<InputField>, public PointerHandler {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  bool Focused() const { return focused_ == this; }
  void Focus();
  void Unfocus();
  // Characters (not bytes) the field takes.
  size_t characterLimit = 32;
  // Called with the text when the field lets go of the keyboard.
  std::function<void(const std::string&)> onEndEdit;

  bool HandlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
  void OnPointer(PointerEventKind, const PointerEvent&) override { Focus(); }
  void Update(float dt) override;
  void OnDisable() override { Unfocus(); }
  void OnDestroy() override { Unfocus(); }

 private:
  void Show();
  std::string text_;
  static inline InputField* focused_ = nullptr;
};

}  // namespace eng
