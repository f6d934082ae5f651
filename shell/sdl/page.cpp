/*
 * Runs a page's opening and closing around its node's active state, with game time deciding when a
 * plain close is accepted.
 */
#include "shell/sdl/page.h"

#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/prefab.h"
#include "engine/widgets.h"

namespace dungeon {

namespace {
float GameTime() { return static_cast<float>(eng::Clock().GameTime()); }
}  // namespace

void Page::ReadSettings() {
  if (auto* p = GetNode().GetComponent<eng::Properties>()) minShowTimeLen = p->GetFloat("minShowTimeLen", minShowTimeLen);
}

bool Page::CanClose() const { return GameTime() > minCloseTime; }

void Page::Open() {
  if (coversWindow) eng::CoverWindow(GetNode());
  if (!hasInit) {
    ReadSettings();
    OnInit();
  }
  // Opened at 10 s with a minimum of 2, the page accepts a plain close only after 12 s. The
  // comparison is strict, so even a minimum of 0 refuses one at the very same game time.
  minCloseTime = GameTime() + minShowTimeLen;
  GetNode().SetActive(true);
  OnOpen();
}

void Page::Close(bool force) {
  if (!GetNode().ActiveSelf() || !(CanClose() || force)) return;
  OnClose();
  GetNode().SetActive(false);
  // A closed page keeps no pictures; they load again (from the raster cache) when it next shows.
  eng::ReleasePictures(GetNode());
}

void Page::StartPreInit() { preInit_ = eng::Routines().Start(&GetNode(), IPreInit()); }

// Id 0 means no preparation was started, which counts as finished.
bool Page::IsPreInitFinished() const { return preInit_ == 0 || !eng::Routines().IsRunning(preInit_); }

}  // namespace dungeon
