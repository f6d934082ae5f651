#pragma once
// Lightning: one or more jagged bolts through a list of anchor points, built anew every frame so
// that they flicker, for a set run time. Each bolt is a child "lightning_temp_<i>" with a line.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/widgets.h"
#include "ui/run/effects/effect_component.h"

namespace dungeon {

class EffectLightning : public eng::ComponentOf<EffectLightning, EffectComponent> {
 public:
  static constexpr const char* kBoltName = "lightning_temp_";
  static constexpr float kDefaultWaveFactor = 0.3f;

  // Anchors: world points, or points of the effect's own space when _use_world_space is off.
  std::vector<Vec3> points;
  // Jaggedness: a segment's first displacement is this share of its length; always above 0.
  float _wave_factor = kDefaultWaveFactor;
  int _lightning_count = 1;
  eng::Color _start_color = eng::Color::White(), _end_color = eng::Color::White();
  // World units.
  float _start_width = 1, _end_width = 1;
  bool _use_world_space = true;
  bool playing = false;
  float elapsed = 0;
  // Seconds of play; 0 or less until stopped.
  float runTime = 0;
  std::shared_ptr<eng::Texture> _material;

  void SetMaterial(std::shared_ptr<eng::Texture> material) { _material = std::move(material); }
  // A value that is not above 0 would never end the subdivision: it is refused with a warning.
  void SetDiff(float waveFactor);
  void SetRunTime(float seconds) { runTime = seconds; }
  void SetCount(int count) { _lightning_count = count; }
  void UseWorldSpace(bool world) { _use_world_space = world; }
  void SetWidth(float start, float end);
  void SetColors(eng::Color start, eng::Color end);
  // n anchors at the origin; 0 keeps the anchors.
  void SetVertexCount(int n);
  // Ignored past the anchors.
  void SetPosition(int index, Vec3 point);
  using EffectComponent::SetPosition;

  void Play(bool playAudio) override;
  void Stop() override;
  void Update(float dt) override;
  // Carried, the bolts strike on until the mover hands the effect back.
  void MoveTo(Vec3 to, float seconds, SimpleCallback done) override;

  // The displaced points from a up to, not including, b (world units).
  std::vector<Vec3> BoltPoints(Vec3 a, Vec3 b) const;
  // Rebuilds the line of one bolt object.
  void BuildBolt(eng::Node& bolt) const;

 private:
  void Subdivide(Vec3 a, Vec3 b, float d, std::vector<Vec3>& out) const;
  Vec3 AnchorWorld(size_t index) const;
};

void RegisterLightningEffect();

}  // namespace dungeon
