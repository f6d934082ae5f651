#include "ui/run/pages/page_widgets.h"

#include <cstdio>

namespace dungeon::widgets {

eng::Button* Bound::Button(const std::string& name, std::function<void()> onClick) const {
  auto* button = Get<eng::Button>(name);
  if (button) button->onClick.AddListener(std::move(onClick));
  return button;
}

void SetText(eng::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void SetSprite(eng::Image* image, const std::string& path) {
  if (!image) return;
  image->SetSprite(path);
  // No picture draws nothing (not a plain box).
  image->SetEnabled(!path.empty());
}

bool StarShown(int stars, int i) {
  switch (stars) {
    case 1:
      return i == 1;
    case 2:
      return i != 1;
    case 3:
      return true;
    default:
      return false;
  }
}

void ShowStars(eng::Node* row, int stars) {
  if (!row) return;
  bool any = stars >= 1 && stars <= 3;
  row->SetActive(any);
  if (!any) return;
  for (int i = 0; i < 3; ++i)
    if (eng::Node* star = row->Child(static_cast<size_t>(i))) star->SetActive(StarShown(stars, i));
}

std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace dungeon::widgets
