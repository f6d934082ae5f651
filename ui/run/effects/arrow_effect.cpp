/*
 * Keeps a pool of copied marks, each with a phase from 0 (start) to 1 (end) that fixes its place
 * and size on the line. Show sets both points, measures and lays the marks out; SetTo moves the
 * end and lays them out anew only if their number changed. Update advances the phases and places
 * marks and head again, which is how a moved end point reaches the screen. Measure has to come
 * before Reset, which uses its count and length.
 */
#include "ui/run/effects/arrow_effect.h"

#include <cmath>
#include <numbers>

#include "engine/prefab.h"
#include "engine/widgets.h"

namespace dungeon {

namespace {

eng::Vec2 Flat(Vec3 p) { return {p.x, p.y}; }

}  // namespace

void EffectArrowSpline::Awake() {
  // The template mark is only copied, never shown.
  if (auto mark = arrow.lock()) mark->SetActive(false);
}

void EffectArrowSpline::Measure() {
  eng::Vec2 d = Flat(to) - Flat(from);
  length = d.Length();
  // Two equal points would divide by zero, so the arrow then points up.
  direction = length > 0 ? d / length : eng::Vec2{0, 1};
  // Measured from the up axis: up gives 0, right (1, 0) gives -90 and left gives 90.
  angle = std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
  // A length of 3.2 with dst 0.5 gives 6 marks. Short arrows and a dst of zero or less get the
  // minimum of 2.
  int whole = dst > 0 ? static_cast<int>(length / dst) : 0;
  count = whole < 2 ? 2 : whole;
}

void EffectArrowSpline::Show(Vec3 start, Vec3 end) {
  from = start;
  to = end;
  Measure();
  Reset();
}

void EffectArrowSpline::SetTo(Vec3 end) {
  int before = count;
  to = end;
  Measure();
  if (count != before) Reset();
}

// Colours the marks in use now. Marks added when the arrow grows later need another call.
void EffectArrowSpline::SetColor(eng::Color color) {
  for (size_t i = 0; i < marks.size() && i < static_cast<size_t>(count); ++i) {
    auto mark = marks[i].lock();
    eng::Node* picture = mark ? mark->Child(0) : nullptr;
    if (auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr) image->color = color;
  }
}

void EffectArrowSpline::Reset() {
  auto templ = arrow.lock();
  auto used = static_cast<size_t>(count);
  // The pool only grows: surplus marks are hidden below and used again when the arrow gets longer.
  // Each mark gets a phase entry with it, so the two lists stay the same length.
  while (templ && marks.size() < used) {
    eng::NodePtr copy = templ->Clone();
    copy->SetActive(false);
    eng::Node* mark = GetNode().AddChild(copy);
    mark->scale = {1, 1};
    marks.push_back(mark->Ref());
    phases.push_back(0);
  }
  // Without a length the marks share the way evenly.
  float spacing = length > 0 ? dst / length : 1.0f / static_cast<float>(count);
  for (size_t i = 0; i < marks.size(); ++i) {
    auto mark = marks[i].lock();
    if (!mark) continue;
    bool inUse = i < used;
    mark->SetActive(inUse);
    if (!inUse) continue;
    float phase = spacing * static_cast<float>(i);
    // Only the fraction is kept, which matters when the arrow is shorter than dst. At length 0.4
    // and dst 0.5 the spacing is 1.25, so the second mark starts at 0.25.
    phases[i] = phase - std::floor(phase);
    PlaceMark(i);
  }
  PlaceHead();
}

void EffectArrowSpline::PlaceMark(size_t index) {
  auto mark = index < marks.size() ? marks[index].lock() : nullptr;
  if (!mark) return;
  float phase = phases[index];
  mark->SetWorldPosition(eng::Lerp(Flat(from), Flat(to), phase));
  mark->rotation = angle;
  if (eng::Node* picture = mark->Child(0)) {
    // The picture grows from half of markScale at the start, through three quarters midway, to the
    // full value at the end.
    float s = markScale * (0.5f + 0.5f * phase);
    picture->scale = {s, s};
  }
}

void EffectArrowSpline::PlaceHead() {
  auto head = staticArrow.lock();
  if (!head) return;
  head->SetWorldPosition(Flat(to));
  head->rotation = angle;
}

void EffectArrowSpline::Update(float dt) {
  // A mark needs count seconds for the whole way, so its speed stays near dst units per second
  // whatever the length: 3.2 units with 6 marks take 6 seconds.
  float step = dt / static_cast<float>(count > 0 ? count : 1);
  for (size_t i = 0; i < marks.size() && i < static_cast<size_t>(count); ++i) {
    phases[i] += step;
    // One subtraction is enough while a frame is no longer than count seconds.
    if (phases[i] > 1) phases[i] -= 1;
    PlaceMark(i);
  }
  PlaceHead();
}

void EffectArrowSpline::RemapNodes(const eng::NodeMap& map) {
  // The base class has a node reference of its own to remap.
  EffectComponent::RemapNodes(map);
  eng::Remap(arrow, map);
  eng::Remap(staticArrow, map);
  for (auto& mark : marks) eng::Remap(mark, map);
}

void RegisterArrowEffect() {
  eng::RegisterComponentType("EffectArrowSpline", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext& ctx) {
    auto* e = n.AddComponent<EffectArrowSpline>();
    ReadEffectSettings(*e, j);
    e->dst = j.value("dst", e->dst);
    e->markScale = j.value("markScale", e->markScale);
    // If the node is not found the reference stays empty; Reset then makes no marks, and without a
    // head PlaceHead does nothing.
    ctx.Resolve(n, j.value("arrow", std::string("arrow")), [e](eng::Node* mark) {
      if (mark) e->arrow = mark->Ref();
    });
    ctx.Resolve(n, j.value("staticArrow", std::string("head")), [e](eng::Node* head) {
      if (head) e->staticArrow = head->Ref();
    });
  });
}

}  // namespace dungeon
