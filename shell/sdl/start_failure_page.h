#pragma once
// What the player sees when the game could not start (a table did not load): a plain page that
// lists the logged error lines (which file, row and line). It is made in code with the
// engine's own fonts and reads nothing of the game's data, which is what failed.
#include <string>
#include <vector>

#include "engine/node.h"

namespace dungeon {

class StartFailurePage : public eng::ComponentOf<StartFailurePage> {
 public:
  // At most this many lines are listed; the rest are counted.
  static constexpr int kMaxLines = 14;

  // Puts the page over the current scene, in the device's language.
  static StartFailurePage* Show(const std::vector<std::string>& lines);
  // The title and the listed lines as they are shown.
  static std::string Title(bool chinese);
  static std::vector<std::string> ShownLines(const std::vector<std::string>& lines, bool chinese);

  std::vector<std::string> lines;
};

}  // namespace dungeon
