#pragma once
// The component at the root of every visual effect (a hit flash, a flying number, a tag mark).
// Effects are made from templates under "Effect/" and handed out by the effect pool; a playing
// effect with a play length ends itself and goes back to its pool, one without waits for Back.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/node.h"
#include "engine/widgets.h"
#include "run/effect_base.h"

namespace dungeon {

enum class EffectLayer { gameScene = 0, UITop = 1 };

class EffectComponent : public eng::ComponentOf<EffectComponent>, public EffectBase {
 public:
  EffectLayer layerType = EffectLayer::gameScene;
  eng::NodeRef savedParent;

  // Each hand-out: no end callback left, under its layer's container (keeping its place), scale 1,
  // no rotation.
  void Init() override;
  // Nothing while already playing; otherwise shows the effect, starts its play timer and its sound.
  void Play(bool playAudio) override;
  // A place written into the field while the effect plays (a monster's aura as the monster lands on
  // its cell or moves on) is taken before the frame is drawn.
  void LateUpdate(float dt) override;
  // Hides the effect and cancels its play timer; an end callback still pending runs now, so that
  // whoever waits for the effect is never left waiting. The caller keeps the effect.
  void Stop() override;
  void SetVisible(bool visible) override { GetNode().SetActive(visible); }
  bool IsDestroyed() const override { return GetNode().IsDestroyed(); }
  // The number label: the text on the first child of the first child.
  void SetText(const std::string& text) override;
  void SetTextColor(eng::Color color);
  eng::Text* Label() const;
  void SetPosition(Vec3 world) override;
  void SetLocalPosition(Vec3 local) override;
  // The sprite animator of the first child runs through once (backwards when reverse); then the effect
  // ends as when its play time is up.
  void StartSpriteAnimation(bool reverse) override;
  virtual void PlayAudio();
  bool IsPlaying() const { return GetNode().ActiveSelf(); }
  void SetFirstChildAngle(float degrees) override;
  // A glide to the place; done runs on arrival (also when the effect was stopped on the way). The effect
  // no longer ends by its own length: whoever moves it hands it back.
  void MoveTo(Vec3 to, float seconds, SimpleCallback done) override;

  // Moves under another parent (keeping the place) and back to the remembered one.
  void SetParent(eng::Node* parent);
  void ReSetParent();

  void RemapNodes(const eng::NodeMap& map) override { eng::Remap(savedParent, map); }

  // The world position of a node as the run sees it, and back.
  static Vec3 ToVec3(eng::Vec2 world) { return {world.x, world.y, 0}; }
  static eng::Vec2 ToVec2(Vec3 world) { return {world.x, world.y}; }

 protected:
  // The play timer's end: the end callback, then back to the pool.
  void OnPlayTimeUp();

 private:
  void CancelTimer();
  int timerId_ = 0;
  int playSerial_ = 0;
  // The world position last applied, so that a position written straight into the field is
  // applied when the effect plays.
  Vec3 appliedPosition_;
};

// Makes "EffectBase" known to templates: {"type": "EffectBase", "effectLen": 1, "audio": "music/x.mp3",
// "layerType": "gameScene" | "UITop"}.
void RegisterEffectComponents();
// The settings every effect kind takes from its template, as above.
void ReadEffectSettings(EffectComponent& effect, const nlohmann::json& j);

}  // namespace dungeon
