#pragma once
// The flying orb that carries a gain from a cell to its counter: it flies along a three-point
// curve that bows to a random side, a hit flashes at the end for half a second, and the caller's
// callback runs on arrival; the effect then goes back to its pool.
#include <string>

#include "engine/spline.h"
#include "ui/run/effects/effect_component.h"

namespace dungeon {

class ExpEffect : public eng::ComponentOf<ExpEffect, EffectComponent> {
 public:
  static constexpr const char* kPath = "Effect/ExpEffect.prefab";
  static constexpr float kHitSeconds = 0.5f;

  // The orb (carrying the curve follower) and the hit, by their paths below the effect.
  std::string expFlyPath = "orb", expHitPath = "hit";
  // The pending hit timer; -1 when none.
  int hitTimer = -1;

  using EffectComponent::Play;
  // Flies from one world point to the other; onComplete (may be empty) runs once on arrival.
  void Play(Vec3 from, Vec3 to, SimpleCallback onComplete);
  // The follower reached the end of the curve.
  void OnEnd();
  void OnHitDone();

  // Each hand-out: the orb shown at the effect's own place and the hit hidden, as a plain effect
  // that is played and moved shows it.
  void Init() override;
  // Stops the flight and the pending hit as well.
  void Stop() override;

  eng::SplineFollower* ExpFly() const;
  eng::Node* ExpHit() const;

 private:
  void FlyRoutine(Vec3 from, Vec3 to);
  void CancelHit();
  int hitSerial_ = 0;
};

// Makes "ExpEffect" and "SplineFollower" known to templates: {"type": "ExpEffect", "expFly": "orb",
// "expHit": "hit", "layerType": "UITop"} and {"type": "SplineFollower", "speed": 900}.
void RegisterExpEffect();

}  // namespace dungeon
