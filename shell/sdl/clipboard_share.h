#pragma once
// The desktop's share sheet: there is none, so a shared text goes to the clipboard and a tip says
// so. Without a clipboard (no video, as in headless runs) the text stays in the shares file and
// the log only.
#include <string>

namespace dungeon {

class ClipboardShare {
 public:
  static constexpr int kCopiedText = 71600;
  // True when the text is on the clipboard (and the tip shows).
  static bool Share(const std::string& text);
};

}  // namespace dungeon
