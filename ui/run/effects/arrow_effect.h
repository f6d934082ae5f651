#pragma once
// The aiming arrow: a row of small arrow marks gliding from the aimed card's place to the finger and
// growing on the way, with a fixed arrow head at the finger. The template gives the mark (child
// "arrow", an object whose first child carries the picture; kept hidden) and the head (child "head").
#include <vector>

#include "engine/node.h"
#include "ui/run/effects/effect_component.h"

namespace dungeon {

class EffectArrowSpline : public eng::ComponentOf<EffectArrowSpline, EffectComponent> {
 public:
  static constexpr const char* kPrefab = "Effect/EffectArrowSpline.prefab";

  // World units between two marks.
  float dst = 0.5f;
  // The scale of a mark's picture at the end point; it starts at half of it.
  float markScale = 1;
  eng::NodeRef arrow;
  eng::NodeRef staticArrow;

  Vec3 from, to;
  eng::Vec2 direction{0, 1};
  // Degrees the up axis turns (counter-clockwise) to point along the arrow.
  float angle = 0;
  float length = 0;
  int count = 0;
  std::vector<eng::NodeRef> marks;
  std::vector<float> phases;

  void Awake() override;
  void Show(Vec3 start, Vec3 end);
  // A new end point; the marks keep gliding unless their number changes.
  void SetTo(Vec3 end);
  void SetColor(eng::Color color);
  void Reset();
  void PlaceMark(size_t index);
  void Update(float dt) override;
  void RemapNodes(const eng::NodeMap& map) override;

 private:
  // Direction, angle, length and the mark count from the two points.
  void Measure();
  void PlaceHead();
};

void RegisterArrowEffect();

}  // namespace dungeon
