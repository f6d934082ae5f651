#pragma once
// Hands out visual effects by resource path and takes them back, and flies pictures across the board.
// The interface provides the effects and the flights through IEffectHost; without one (a headless run)
// effects are missing and flights land after their time through the run's timers.
#include <map>
#include <string>
#include <vector>

#include "run/effect_base.h"

namespace dungeon {

class IEffectHost {
 public:
  virtual ~IEffectHost() = default;
  // A new effect made from the resource, owned by the host; none when the resource has no effect.
  virtual EffectBase* CreateEffect(const std::string& path) = 0;
  // Flies a picture of the texture from one place to the other, turning it by spinDegrees on the way,
  // and calls landed once when it arrives. Answers the flying picture (until it lands), or none.
  virtual IFlyImage* FlyImage(const std::string& texturePath, Vec3 from, Vec3 to, float seconds,
                              float spinDegrees, SimpleCallback landed) = 0;
  // A pooled picture of the texture for the shell's own flights; none when it cannot be made.
  virtual IFlyImage* TakeImage(const std::string&) { return nullptr; }
  virtual void ReturnImage(IFlyImage*) {}
};

class EffectPool {
 public:
  // A pooled effect of the path (oldest returned first) or a new one; none (logged) when the resource
  // has no effect (logged when an interface is connected). Init is called and the effect is hidden.
  static EffectBase* Get(const std::string& path);
  static void ReturnEffect(EffectBase* effect);

  // Takes the effect, places it and plays it; none when it is missing.
  static EffectBase* PlayAt(const std::string& path, Vec3 position, bool withSound);
  // Plays the effect at the position and calls done exactly once when it ends: at once when the effect
  // is missing or never ends on its own. Answers the effect, or none.
  static EffectBase* PlayThen(const std::string& path, Vec3 position, bool withSound, SimpleCallback done);

  // Flies a picture while the run's action queue is held; done runs after the landing.
  static void FlyImage(const std::string& texturePath, Vec3 from, Vec3 to, float seconds, SimpleCallback done);
  // The same flight with one full turn (either way); the queue is held once for the move and once for
  // the turn.
  static void FlyImageSpinning(const std::string& texturePath, Vec3 from, Vec3 to, float seconds,
                               SimpleCallback done);
  // A flight that holds nothing (the caller chooses its hold). Answers the flying picture, or none
  // without an interface.
  static IFlyImage* FlyPicture(const std::string& texturePath, Vec3 from, Vec3 to, float seconds,
                               float spinDegrees, SimpleCallback landed);

  static void SetHost(IEffectHost* host);
  // The pool as the shell's UI tools reach it (App's effectPool).
  static IEffectPool& Shared();
  static IEffectHost* Host();
  static std::size_t FreeCount(const std::string& path);
  static void ResetForTests();

 private:
  struct State {
    IEffectHost* host = nullptr;
    std::map<std::string, std::vector<EffectBase*>> freeEffects;
  };
  static State& state();
};

}  // namespace dungeon
