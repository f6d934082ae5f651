#pragma once
// The base of every screen: a component on the page's node. Opening runs the one-time OnInit,
// starts the minimum display time and activates the node; a plain close is accepted only after
// that time, a forced one always. Pages that prepare themselves over several frames give a
// routine in IPreInit, started by StartPreInit.
#include "engine/node.h"
#include "engine/routine.h"
#include "shell/platform.h"

namespace dungeon {

class Page : public eng::Component, public IPage {
 public:
  bool hasInit = false;
  float minCloseTime = 0;   // game time after which a plain close is accepted
  float minShowTimeLen = 0; // the scene's setting ("minShowTimeLen" in the node's props)
  // A page laid over the run covers the whole window, the bars of a long or wide screen included,
  // so that nothing under it shows bright or takes a press while it is open.
  bool coversWindow = false;

  virtual void OnOpenAnimFinish() {}
  // The base marks the page initialised; overrides call it first.
  virtual void OnInit() { hasInit = true; }
  virtual bool CanClose() const;
  void Open() override;
  virtual void OnOpen() {}
  void Close(bool force = false) override;
  virtual void OnClose() {}
  bool IsOpen() const override { return GetNode().ActiveSelf(); }

  void StartPreInit() override;
  bool IsPreInitFinished() const override;
  // The page's preparation; the base has none.
  virtual eng::Routine IPreInit() { return {}; }

  // The page's settings from its node's props ("minShowTimeLen"), read before the first opening.
  void ReadSettings();

 private:
  eng::RoutineRunner::Id preInit_ = 0;
};

}  // namespace dungeon
