/*
 * Edits one line of text from the frame's typed text and key presses in Input(). The static
 * focused_ lets one field at a time own the keyboard, and SDL text input is switched on and off
 * with it.
 */
#include "engine/input_field.h"

#include <SDL2/SDL_keyboard.h>

#include "engine/tween.h"
#include "engine/widgets.h"

namespace eng {

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  Show();
}

void InputField::Show() {
  Node* child = GetNode().Child(0);
  // The bar is a caret for display only; text_ never gets it.
  if (Text* label = child ? child->GetComponent<Text>() : nullptr) label->SetText(Focused() ? text_ + "|" : text_);
}

void InputField::Focus() {
  if (Focused()) return;
  // The old field stops SDL text input, so it must let go before this one starts it.
  if (focused_) focused_->Unfocus();
  focused_ = this;
  SDL_StartTextInput();
  Show();
}

void InputField::Unfocus() {
  if (!Focused()) return;
  // Cleared first, so the label loses its caret and a repeated call, as from OnDisable then
  // OnDestroy, ends the edit once.
  focused_ = nullptr;
  SDL_StopTextInput();
  Show();
  if (onEndEdit) onEndEdit(text_);
}

void InputField::Update(float) {
  if (!Focused()) return;
  const InputSystem& input = Input();
  bool changed = false;
  for (unsigned char c : input.TypedText()) {
    // Whole characters only: a lead byte starts one when the limit leaves room.
    bool lead = (c & 0xC0) != 0x80;
    if (lead && Utf8Length(text_) >= characterLimit) break;
    text_ += static_cast<char>(c);
    changed = true;
  }
  for (int i = input.KeyPresses(SDLK_BACKSPACE); i > 0 && !text_.empty(); --i) {
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
    changed = true;
  }
  if (changed) Show();
  if (input.KeyPressed(SDLK_RETURN) || input.KeyPressed(SDLK_KP_ENTER) || input.KeyPressed(SDLK_ESCAPE)) Unfocus();
}

}  // namespace eng
