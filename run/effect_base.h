#pragma once
// A visual effect as the run sees it. The interface makes the real ones; the effect pool hands them out
// by resource path and takes them back.
#include <string>

#include "run/run_types.h"
#include "shell/ui_services.h"

namespace dungeon {

class EffectBase : public IEffect {
 public:

  // Called when the pool hands the effect out.
  virtual void Init() {}
  // Nothing while already playing; otherwise shows the effect and ends it after effectLen seconds (when
  // above 0), calling onComplete once.
  void Play(bool withSound) override = 0;
  virtual void Stop() = 0;
  virtual void SetVisible(bool visible) = 0;
  // The number label some effects carry ("-12").
  void SetText(const std::string&) override {}
  void SetLocalPosition(Vec3 p) override { localPosition = p; }
  void SetPosition(Vec3 world) override { position = world; }
  void SetOnComplete(SimpleCallback done) override { onComplete = std::move(done); }
  // Restarts the sprite animation of the effect's first child, backwards when reverse; the effect ends
  // when the animation has run through.
  virtual void StartSpriteAnimation(bool /*reverse*/) {}
  // Turns the effect's first child about the view axis (degrees, counter-clockwise from up).
  virtual void SetFirstChildAngle(float /*degrees*/) {}
  // Turns the first child (a picture pointing up) to point from one place towards the other: a shot or an
  // arrow faces the way it flies.
  void TurnToward(Vec3 from, Vec3 to);
  // Moves the shown effect to a place over the seconds, then calls done once. A moved effect no longer
  // ends by its own length: whoever moves it hands it back (Back) when its flight is over. Without an
  // interface that animates it, the effect is put there at once.
  virtual void MoveTo(Vec3 to, float, SimpleCallback done) {
    position = to;
    if (done) done();
  }
  // An effect whose scene object is gone is not handed out again.
  virtual bool IsDestroyed() const { return false; }
  // Back to the effect pool.
  void Back();

  std::string path;
  float effectLen = 0;
  std::string m_Audio;
  SimpleCallback onComplete;
  Vec3 position;
  Vec3 localPosition;
};

}  // namespace dungeon
