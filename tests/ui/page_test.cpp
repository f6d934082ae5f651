// The page framework: one-time set-up, the minimum display time before a plain close, forced closes.
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "shell/sdl/page.h"
#include "ui_fixture.h"

using namespace dungeon;

namespace {

// Pins when a page sets itself up, opens and closes, using a page that writes each of these hooks
// into the fixture's log. Make builds it closed, each test opens and closes it while stepping the
// clock, and the log then shows which hooks ran and in what order.
class LoggingPage : public eng::ComponentOf<LoggingPage, Page> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnInit() override {
    Page::OnInit();
    log->push_back("init");
  }
  void OnOpen() override { log->push_back("open"); }
  void OnClose() override { log->push_back("close"); }
};

class PageTest : public UiTest {
 protected:
  LoggingPage* Make(float minShow) {
    auto* node = canvas->AddChild(eng::Node::Create("page"));
    node->SetActive(false);
    auto* page = node->AddComponent<LoggingPage>();
    // Set after the component is added but before the first Open, whose OnInit writes through this
    // pointer.
    page->log = &log;
    page->minShowTimeLen = minShow;
    return page;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(PageTest, APlainCloseWaitsForTheMinimumDisplayTimeAndAForcedOneDoesNot) {
  LoggingPage* page = Make(1);
  EXPECT_FALSE(page->IsOpen());
  page->Close();  // not open: nothing
  page->Open();
  EXPECT_TRUE(page->IsOpen());
  StepSeconds(0.5f);
  page->Close();
  EXPECT_TRUE(page->IsOpen());
  page->Close(true);
  EXPECT_FALSE(page->IsOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"init", "open", "close"}));
  page->Open();
  StepSeconds(1.1f);
  page->Close();
  EXPECT_FALSE(page->IsOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"init", "open", "close", "open", "close"}));
}

TEST_F(PageTest, WithoutADisplayTimeAPlainCloseNeedsTheClockToMove) {
  LoggingPage* page = Make(0);
  page->Open();
  // No time has passed since Open, and 0 s on show does not exceed a minimum of 0.
  page->Close();
  EXPECT_TRUE(page->IsOpen());
  Step();
  page->Close();
  EXPECT_FALSE(page->IsOpen());
}

TEST_F(PageTest, OpeningAnOpenPageRunsItsOpeningAgainButNeverItsSetUp) {
  LoggingPage* page = Make(1);
  page->Open();
  StepSeconds(0.8f);
  page->Open();  // the display time starts over
  StepSeconds(0.5f);
  // 1.3 s since the first opening but 0.5 s since the second, and only the second counts against
  // the 1 s.
  page->Close();
  EXPECT_TRUE(page->IsOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"init", "open", "open"}));
}
