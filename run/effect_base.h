#pragma once
// A visual effect as the run sees it. The interface makes the real ones; the effect pool hands them out
// by resource path and takes them back.
#include <string>

#include "run/run_types.h"

namespace dungeon {

class EffectBase {
 public:
  virtual ~EffectBase() = default;

  // Called when the pool hands the effect out.
  virtual void Init() {}
  // Nothing while already playing; otherwise shows the effect and ends it after effectLen seconds (when
  // above 0), calling onComplete once.
  virtual void Play(bool withSound) = 0;
  virtual void Stop() = 0;
  virtual void SetVisible(bool visible) = 0;
  // The number label some effects carry ("-12").
  virtual void SetLabel(const std::string&) {}
  // An effect whose scene object is gone is not handed out again.
  virtual bool IsDestroyed() const { return false; }
  // Back to the effect pool.
  void Back();

  std::string path;
  float effectLen = 0;
  std::string m_Audio;
  SimpleCallback onComplete;
  Vec3 position;
};

}  // namespace dungeon
