#pragma once
// Sits on a text: once before its first frame it switches the text to the Chinese font when the
// game runs in Chinese, and fills it with a localized text by id (0 or less keeps the scene's).
#include <memory>

#include "engine/assets.h"
#include "engine/node.h"

namespace dungeon {

class LocalizedFont : public eng::ComponentOf<LocalizedFont> {
 public:
  static constexpr const char* kChineseFont = eng::kChineseFont;
  int languageId = 0;

  void Start() override;

  // The Chinese font shared by every LocalizedFont (loaded on first need).
  static const std::shared_ptr<eng::Font>& ChineseFont() { return chineseFont; }
  static void ResetForTests() { chineseFont.reset(); }

 private:
  static inline std::shared_ptr<eng::Font> chineseFont;
};

}  // namespace dungeon
