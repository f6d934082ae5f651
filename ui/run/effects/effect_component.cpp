/*
 * Runs the life of an effect: Init readies it, Play shows it and starts its timer, and the timer
 * or a sprite pass ends it through OnPlayTimeUp, which calls the end callback and then Back. Stop
 * and MoveTo cancel the timer instead and leave handing back to the caller. playSerial_ ties each
 * delayed callback to the play that started it, so a late one does nothing. A position written
 * straight into the field is noticed by comparing it with appliedPosition_.
 */
#include "ui/run/effects/effect_component.h"

#include "engine/prefab.h"
#include "engine/tween.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/effects/frame_animators.h"
#include "ui/run/effects/frame_animators.h"

namespace dungeon {

void EffectComponent::Init() {
  // A callback left from the last use is dropped without being called.
  onComplete = nullptr;
  eng::Node& node = GetNode();
  if (eng::Node* container = EffectHost::Instance().Container(layerType)) node.SetParent(container, true);
  node.scale = {1, 1};
  node.rotation = 0;
  // The field's old value counts as applied, so Play leaves the node in place unless a new
  // position has been written since.
  appliedPosition_ = position;
}

void EffectComponent::Play(bool playAudio) {
  if (IsPlaying()) return;
  if (!(position == appliedPosition_)) SetPosition(position);
  GetNode().SetActive(true);
  ++playSerial_;
  if (effectLen > 0) {
    eng::NodeRef self = GetNode().Ref();
    int serial = playSerial_;
    // The weak reference is tested first, since this may no longer exist when the timer fires.
    timerId_ = TimerUtil::SetTimeOut(effectLen, [this, self, serial](float) {
      // A timer removed during the timer pass may still fire once: it must belong to this play.
      if (self.expired() || serial != playSerial_ || !IsPlaying()) return;
      timerId_ = 0;
      OnPlayTimeUp();
    });
  }
  if (playAudio) PlayAudio();
}

void EffectComponent::LateUpdate(float) {
  if (IsPlaying() && !(position == appliedPosition_)) SetPosition(position);
}

void EffectComponent::OnPlayTimeUp() {
  // The callback is taken out of the field before it runs, so nothing it sets off can run it a
  // second time. Back comes last, when the callback is done with the effect.
  SimpleCallback done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
  Back();
}

void EffectComponent::StartSpriteAnimation(bool reverse) {
  eng::Node* first = GetNode().Child(0);
  auto* sprite = first ? first->GetComponent<SpriteAnimator>() : nullptr;
  if (!sprite) return;
  // Call this after Play: Play raises the serial, and a handler bound earlier would count as stale
  // and never end the effect.
  int serial = playSerial_;
  sprite->FinishEvent = [this, serial] {
    // Only the end of this play's pass ends the effect.
    if (serial == playSerial_ && IsPlaying()) OnPlayTimeUp();
  };
  sprite->Reset(reverse);
  sprite->Play();
}

void EffectComponent::CancelTimer() {
  // Raising the serial also disarms a running sprite pass, not just the timer.
  ++playSerial_;
  if (timerId_ != 0) TimerUtil::RemoveTimeOut(timerId_);
  timerId_ = 0;
}

void EffectComponent::Stop() {
  CancelTimer();
  // Hidden before the callback runs, so IsPlaying is false by then and the callback may start the
  // effect again.
  GetNode().SetActive(false);
  SimpleCallback done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

eng::Text* EffectComponent::Label() const {
  eng::Node* first = GetNode().Child(0);
  eng::Node* label = first ? first->Child(0) : nullptr;
  return label ? label->GetComponent<eng::Text>() : nullptr;
}

void EffectComponent::SetText(const std::string& text) {
  if (eng::Text* label = Label()) label->SetText(text);
}

void EffectComponent::SetTextColor(eng::Color color) {
  if (eng::Text* label = Label()) label->color = color;
}

void EffectComponent::SetPosition(Vec3 world) {
  position = world;
  appliedPosition_ = world;
  GetNode().SetWorldPosition(ToVec2(world));
}

void EffectComponent::SetLocalPosition(Vec3 local) {
  localPosition = local;
  // The world field is not recalculated here. Marking it as applied keeps LateUpdate from pulling
  // the node back to the old world position.
  appliedPosition_ = position;
  GetNode().SetLocalPosition(ToVec2(local));
}

void EffectComponent::PlayAudio() {
  if (!m_Audio.empty()) AudioManager::PlayEffect(m_Audio, false);
}

void EffectComponent::SetFirstChildAngle(float degrees) {
  if (eng::Node* first = GetNode().Child(0)) first->rotation = degrees;
}

void EffectComponent::MoveTo(Vec3 to, float seconds, SimpleCallback done) {
  // A moved effect is carried: its flight ends it, not its own length, and its mover hands it back.
  CancelTimer();
  // Both fields take the target at once, otherwise LateUpdate would jump the node there during the
  // glide. While it flies, position therefore holds the destination, not the current place.
  position = appliedPosition_ = to;
  auto move = eng::DoMove(&GetNode(), ToVec2(to), seconds);
  move->SetEase(eng::Ease::Linear);
  if (done) move->OnComplete(std::move(done));
}

void EffectComponent::SetParent(eng::Node* parent) {
  eng::Node& node = GetNode();
  // One parent is remembered: a second call before ReSetParent overwrites the first.
  savedParent = node.Parent() ? node.Parent()->Ref() : eng::NodeRef();
  node.SetParent(parent, true);
}

void EffectComponent::ReSetParent() {
  if (auto parent = savedParent.lock()) GetNode().SetParent(parent.get(), true);
}

void ReadEffectSettings(EffectComponent& effect, const nlohmann::json& j) {
  // Without a length the effect gets no play timer. Any layerType other than "UITop" means the
  // game scene.
  effect.effectLen = j.value("effectLen", 0.0f);
  effect.m_Audio = j.value("audio", std::string());
  effect.layerType =
      j.value("layerType", std::string("gameScene")) == "UITop" ? EffectLayer::UITop : EffectLayer::gameScene;
}

void RegisterEffectComponents() {
  eng::RegisterComponentType("EffectBase", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
    ReadEffectSettings(*n.AddComponent<EffectComponent>(), j);
  });
}

}  // namespace dungeon
