/*
 * Builds the failure page as a node tree of its own: a canvas, a backdrop that takes presses, and
 * three labels for title, hint and error lines. Show picks the language once and passes it to the
 * helpers, so the wording and the font agree. The tree is complete before it is handed to the
 * current scene.
 */
#include "shell/sdl/start_failure_page.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/widgets.h"
#include "shell/language_manager.h"
#include "shell/sdl/localized_font.h"

namespace dungeon {
namespace {

// The parent owns the new node; the returned pointer only borrows it. The inset counts once for
// each side, so {40, 0} gives a sizeDelta of {-80, 0}.
eng::Node* Stretched(eng::Node& parent, const char* name, eng::Vec2 min, eng::Vec2 max, eng::Vec2 inset = {}) {
  eng::Node* n = parent.AddChild(eng::Node::Create(name));
  n->anchorMin = min;
  n->anchorMax = max;
  n->sizeDelta = {-2 * inset.x, -2 * inset.y};
  return n;
}

// Chinese takes precedence over bold: a bold Chinese label gets the Chinese font, and with both
// flags off the text keeps its default font.
eng::Text* Label(eng::Node& n, const std::string& value, int size, eng::Color color, bool chinese, bool bold) {
  auto* t = n.AddComponent<eng::Text>();
  if (chinese)
    t->SetFont(LocalizedFont::kChineseFont);
  else if (bold)
    t->SetFont("Font/DejaVuSans-Bold.ttf");
  t->text = value;
  t->fontSize = size;
  t->color = color;
  t->wrap = true;
  return t;
}

}  // namespace

std::string StartFailurePage::Title(bool chinese) {
  return chinese ? "游戏无法启动：数据文件有误" : "The game could not start: its data did not load";
}

std::vector<std::string> StartFailurePage::ShownLines(const std::vector<std::string>& all, bool chinese) {
  // The smaller of the two counts keeps the end iterator inside a short list. With 20 lines, 14
  // are copied and a fifteenth entry reads "... and 6 more"; with 14 or fewer no such entry is
  // added.
  std::vector<std::string> shown(all.begin(), all.begin() + std::min<std::size_t>(all.size(), kMaxLines));
  if (all.size() > shown.size()) {
    std::string more = std::to_string(all.size() - shown.size());
    shown.push_back(chinese ? "……另有 " + more + " 行" : "... and " + more + " more");
  }
  return shown;
}

StartFailurePage* StartFailurePage::Show(const std::vector<std::string>& all) {
  bool chinese = LanguageManager::GetInstance().GetLanguage() == Language::Chinese;
  auto root = eng::Node::Create("StartFailure");
  root->AddComponent<eng::Canvas>()->sortOrder = 1000;
  root->AddComponent<eng::CanvasScaler>();
  root->AddComponent<eng::GraphicRaycaster>();
  auto* page = root->AddComponent<StartFailurePage>();
  // The page keeps the full list, while the label below shows the shortened one.
  page->lines = all;
  // The backdrop takes the whole window, the bars of a long or wide screen too.
  eng::Node* bg = root->AddChild(eng::Node::Create("bg"));
  eng::CoverWindow(*bg);
  auto* cover = bg->AddComponent<eng::Image>();
  cover->color = eng::Color{0.07f, 0.05f, 0.04f, 1};
  cover->raycastTarget = true;

  // The three labels share the height without overlapping: lines from 0.04 to 0.74, hint from 0.76
  // to 0.84, title from 0.84 to 0.95.
  eng::Node* title = Stretched(*root, "title", {0, 0.84f}, {1, 0.95f}, {40, 0});
  Label(*title, Title(chinese), 40, eng::Color{1, 0.85f, 0.54f, 1}, chinese, true);

  std::string body;
  for (const auto& line : ShownLines(all, chinese)) body += line + "\n";
  eng::Node* list = Stretched(*root, "lines", {0, 0.04f}, {1, 0.74f}, {40, 0});
  // The lines name files and rows; they are shown as logged.
  Label(*list, body, 24, eng::Color{0.95f, 0.90f, 0.78f, 1}, chinese, false);

  eng::Node* hint = Stretched(*root, "hint", {0, 0.76f}, {1, 0.84f}, {40, 0});
  Label(*hint, chinese ? "请修复或重新安装游戏数据后再启动。" : "Repair or reinstall the game's data, then start again.", 26,
        eng::Color{0.80f, 0.74f, 0.62f, 1}, chinese, false);
  // Ownership of the whole tree passes to the scene here, so root must not be used afterwards.
  eng::Node* made = eng::CurrentScene().Add(std::move(root));
  return made ? made->GetComponent<StartFailurePage>() : page;
}

}  // namespace dungeon
