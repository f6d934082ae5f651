#pragma once
// The one message box of the game: a title, an optional subtitle, a message, an OK button and a
// close button. OK runs the confirm action once and closes the box; the close button closes it and
// then runs the close callback a caller may have set. Either way the box forgets both callbacks, so
// a later tap never repeats an action.
#include <string>

#include "engine/math.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"
#include "shell/ui_services.h"

namespace dungeon {

class PageMsgBox : public eng::ComponentOf<PageMsgBox, Page>, public IMsgBox {
 public:
  static constexpr const char* kPrefab = "Effect/MsgBox.prefab";
  static constexpr int kDefaultTitle = 70019;
  // Where the message sits when there is no subtitle.
  static constexpr eng::Vec2 kContentWithoutSubTitle{0, 43};

  // From the page's bindings: "msgTitle", "msgSubTitle", "msgContent", "btn_ok", "btn_close".
  eng::Text *msgTitle = nullptr, *msgSubTitle = nullptr, *msgContent = nullptr;
  SimpleCallback okAction;
  // Run once when the box closes without a confirm action to run (set after Show).
  SimpleCallback onCloseCall;
  eng::Vec2 contentHome;

  // The shared box, made on first use (and again when its scene destroyed it) under the common
  // panel's parent, over the whole screen.
  static PageMsgBox* Shared();

  void OnInit() override;
  // The standard title.
  void Show(const std::string& content, SimpleCallback onOk) override;
  // The standard title; done runs once, on OK or on close.
  void ShowNotice(const std::string& content, SimpleCallback done) override;
  void ShowTitledNotice(const std::string& title, const std::string& subTitle, const std::string& content,
                        SimpleCallback done) override;
  // An empty title shows the standard one.
  void Show(const std::string& title, const std::string& content, SimpleCallback onOk);
  void Show(const std::string& title, const std::string& subTitle, const std::string& content, SimpleCallback onOk);
  void OnOK();
  void OnCloseBtn();
  void OnDestroy() override;

 private:
  static inline PageMsgBox* shared = nullptr;
  static inline eng::NodeRef sharedNode;
};

}  // namespace dungeon
