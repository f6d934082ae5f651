/*
 * Runs one orb flight from Play to the effect's return. Play puts the hidden hit at the target and
 * sends the orb along a curve; the follower's end calls OnEnd, which swaps the orb for the hit,
 * starts the hit timer and tells the caller; OnHitDone then hands the effect back. hitSerial_ ties
 * a timer to the arrival that started it, so a reused effect is not taken back by an earlier
 * flight.
 */
#include "ui/run/effects/exp_effect.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/prefab.h"
#include "shell/timer_util.h"

namespace dungeon {

eng::SplineFollower* ExpEffect::ExpFly() const {
  eng::Node* orb = GetNode().Find(expFlyPath);
  return orb ? orb->GetComponent<eng::SplineFollower>() : nullptr;
}

eng::Node* ExpEffect::ExpHit() const { return GetNode().Find(expHitPath); }

void ExpEffect::Init() {
  EffectComponent::Init();
  CancelHit();
  if (eng::SplineFollower* fly = ExpFly()) {
    fly->Stop();
    fly->GetNode().SetLocalPosition({0, 0});
    fly->GetNode().SetActive(true);
  }
  if (eng::Node* hit = ExpHit()) hit->SetActive(false);
}

void ExpEffect::Play(Vec3 from, Vec3 to, SimpleCallback done) {
  // The hit of an earlier arrival must not take the effect back during this flight.
  CancelHit();
  GetNode().SetActive(true);
  // Stored before the orb is looked up, because OnEnd takes the callback from here even when
  // nothing flies.
  onComplete = std::move(done);
  eng::SplineFollower* fly = ExpFly();
  eng::Node* hit = ExpHit();
  if (fly) fly->GetNode().SetActive(false);
  if (hit) {
    hit->SetActive(false);
    hit->SetWorldPosition(ToVec2(to));
  }
  if (!fly) {
    // A template without its orb arrives at once.
    OnEnd();
    return;
  }
  fly->GetNode().SetWorldPosition(ToVec2(from));
  FlyRoutine(from, to);
}

void ExpEffect::FlyRoutine(Vec3 from, Vec3 to) {
  eng::SplineFollower* fly = ExpFly();
  fly->GetNode().SetActive(true);
  eng::Vec2 a = ToVec2(from), b = ToVec2(to);
  eng::Vec2 mid = (a + b) / 2;
  // The middle point moves sideways by a third of the distance: from (0,0) to (0,300) it is
  // (100,150) for a roll of 50 or more, else (-100,150).
  float bow = (b - a).Length() / 3;
  int r = eng::CosmeticRandom().Range(0, 100);
  fly->spline.SetPoints({a, {mid.x + (r > 49 ? bow : -bow), mid.y}, b});
  eng::NodeRef self = GetNode().Ref();
  fly->onEndReached = [this, self] {
    if (!self.expired()) OnEnd();
  };
  fly->SetRelativePosition(0);
  fly->Play();
}

void ExpEffect::CancelHit() {
  // Raising the serial disarms a timer callback that still fires after its removal.
  ++hitSerial_;
  if (hitTimer != -1) TimerUtil::RemoveTimeOut(hitTimer);
  hitTimer = -1;
}

void ExpEffect::OnEnd() {
  if (eng::SplineFollower* fly = ExpFly()) {
    fly->Stop();
    fly->GetNode().SetActive(false);
  }
  CancelHit();
  if (eng::Node* hit = ExpHit()) hit->SetActive(true);
  eng::NodeRef self = GetNode().Ref();
  // Read after CancelHit has raised the serial, so it names this arrival.
  int serial = hitSerial_;
  hitTimer = TimerUtil::SetTimeOut(kHitSeconds, [this, self, serial](float) {
    // A timer removed during the timer pass may still fire once: only this arrival's hit ends the effect.
    if (!self.expired() && serial == hitSerial_) OnHitDone();
  });
  // Emptied before the call, so a callback that plays this effect again keeps the new onComplete.
  SimpleCallback done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

void ExpEffect::OnHitDone() {
  hitTimer = -1;
  ++hitSerial_;
  if (eng::Node* hit = ExpHit()) hit->SetActive(false);
  Back();
}

void ExpEffect::Stop() {
  CancelHit();
  if (eng::SplineFollower* fly = ExpFly()) fly->Stop();
  EffectComponent::Stop();
}

void RegisterExpEffect() {
  eng::RegisterComponentType("ExpEffect", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
    auto* e = n.AddComponent<ExpEffect>();
    e->m_Audio = j.value("audio", std::string());
    e->layerType = j.value("layerType", std::string("UITop")) == "gameScene" ? EffectLayer::gameScene : EffectLayer::UITop;
    e->expFlyPath = j.value("expFly", e->expFlyPath);
    e->expHitPath = j.value("expHit", e->expHitPath);
  });
  eng::RegisterComponentType("SplineFollower", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
    n.AddComponent<eng::SplineFollower>()->speed = j.value("speed", 900.0f);
  });
}

}  // namespace dungeon
