/*
 * Draws flickering bolts by rebuilding their lines from the anchors on each update while playing.
 * Update finds or makes one child per bolt, and BuildBolt joins the jagged points that Subdivide
 * produces between neighbouring anchors. Play sets the run time from effectLen, and Update ends
 * the effect when it has passed; a SetRunTime value therefore counts only when given after Play.
 */
#include "ui/run/effects/lightning_effect.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefab.h"
#include "engine/shapes.h"

namespace dungeon {

namespace {

float Distance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

}  // namespace

void EffectLightning::SetDiff(float waveFactor) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(waveFactor > 0)) {
    eng::LogWarning("Lightning wave factor must be above 0: " + std::to_string(waveFactor));
    return;
  }
  _wave_factor = waveFactor;
}

void EffectLightning::SetWidth(float start, float end) {
  _start_width = start;
  _end_width = end;
}

void EffectLightning::SetColors(eng::Color start, eng::Color end) {
  _start_color = start;
  _end_color = end;
}

void EffectLightning::SetVertexCount(int n) {
  // assign replaces the old anchors, so positions have to be set again afterwards. A negative
  // count is ignored like 0.
  if (n > 0) points.assign(static_cast<size_t>(n), Vec3{});
}

void EffectLightning::SetPosition(int index, Vec3 point) {
  if (index >= 0 && static_cast<size_t>(index) < points.size()) points[static_cast<size_t>(index)] = point;
}

void EffectLightning::Play(bool playAudio) {
  EffectComponent::Play(playAudio);
  playing = true;
  elapsed = 0;
  runTime = effectLen;
}

void EffectLightning::Stop() {
  EffectComponent::Stop();
  playing = false;
  // The bolts are hidden, not removed; Update finds them again by name at the next play.
  for (int i = 0; i < _lightning_count; ++i)
    if (eng::Node* bolt = GetNode().FindChild(kBoltName + std::to_string(i))) bolt->SetActive(false);
}

void EffectLightning::MoveTo(Vec3 to, float seconds, SimpleCallback done) {
  // A run time of 0 switches off the end check in Update, so the bolts do not stop halfway through
  // the move.
  runTime = 0;
  EffectComponent::MoveTo(to, seconds, std::move(done));
}

void EffectLightning::Update(float dt) {
  if (!playing) return;
  elapsed += dt;
  if (runTime > 0 && elapsed > runTime) {
    // A play with a length ends as its play timer would end it: back to the pool.
    if (effectLen > 0)
      OnPlayTimeUp();
    else
      Stop();
    return;
  }
  for (int i = 0; i < _lightning_count; ++i) {
    std::string name = kBoltName + std::to_string(i);
    eng::Node* bolt = GetNode().FindChild(name);
    if (!bolt) {
      bolt = GetNode().AddChild(eng::Node::Create(name));
      bolt->SetLocalPosition({});
    }
    bolt->SetActive(true);
    BuildBolt(*bolt);
  }
}

Vec3 EffectLightning::AnchorWorld(size_t index) const {
  Vec3 p = points[index];
  if (_use_world_space) return p;
  eng::Vec2 w = GetNode().LocalToWorld({p.x, p.y});
  return {w.x, w.y, p.z};
}

void EffectLightning::BuildBolt(eng::Node& bolt) const {
  auto* line = bolt.GetComponent<eng::LineRenderer>();
  if (!line) line = bolt.AddComponent<eng::LineRenderer>();
  line->startColor = _start_color;
  line->endColor = _end_color;
  line->startWidth = _start_width;
  line->endWidth = _end_width;
  line->useWorldSpace = _use_world_space;
  line->texture = _material;
  std::vector<Vec3> world;
  // Segments are computed in world units and leave out their end point, so a shared anchor appears
  // once; the last anchor is added after the loop.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    std::vector<Vec3> part = BoltPoints(AnchorWorld(i), AnchorWorld(i + 1));
    world.insert(world.end(), part.begin(), part.end());
  }
  if (!points.empty()) world.push_back(AnchorWorld(points.size() - 1));
  line->SetPositionCount(static_cast<int>(world.size()));
  for (size_t i = 0; i < world.size(); ++i) {
    eng::Vec2 p{world[i].x, world[i].y};
    // The line expects points in the bolt's own space when world space is off.
    line->SetPosition(static_cast<int>(i), _use_world_space ? p : bolt.WorldToLocal(p));
  }
}

std::vector<Vec3> EffectLightning::BoltPoints(Vec3 a, Vec3 b) const {
  std::vector<Vec3> out;
  // The starting size grows with the length: factor 0.3 over 5 units gives 1.5, which moves the
  // first midpoint by up to 0.75 on x and on y.
  Subdivide(a, b, _wave_factor * Distance(a, b), out);
  return out;
}

void EffectLightning::Subdivide(Vec3 a, Vec3 b, float d, std::vector<Vec3>& out) const {
  eng::Random& random = eng::CosmeticRandom();
  // Recursion handles the first half and the loop goes on with the second, so points come out in
  // order from a to b. For factor 0.3 and length 5, d runs 1.5, 0.75, 0.375 and stops at 0.1875:
  // three halvings, 8 points. A segment shorter than 1 unit yields just a, since d starts below
  // the factor.
  while (d >= _wave_factor) {
    Vec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    mid.x += random.Range(-0.5f, 0.5f) * d;
    mid.y += random.Range(-0.5f, 0.5f) * d;
    d /= 2;
    Subdivide(a, mid, d, out);
    a = mid;
  }
  out.push_back(a);
}

void RegisterLightningEffect() {
  eng::RegisterComponentType("EffectLightning", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
    auto* e = n.AddComponent<EffectLightning>();
    ReadEffectSettings(*e, j);
    if (auto it = j.find("points"); it != j.end() && it->is_array())
      for (auto& p : *it) {
        eng::Vec2 v = eng::JsonVec2(p, {});
        e->points.push_back({v.x, v.y, 0});
      }
    // Goes through the setter, so a value from the template that is not above 0 leaves the default
    // in place.
    e->SetDiff(j.value("waveFactor", e->_wave_factor));
    e->SetCount(j.value("count", e->_lightning_count));
    e->UseWorldSpace(j.value("worldSpace", e->_use_world_space));
    e->SetWidth(j.value("startWidth", e->_start_width), j.value("endWidth", e->_end_width));
    if (j.contains("startColor") || j.contains("endColor"))
      e->SetColors(eng::JsonColor(j.value("startColor", nlohmann::json()), e->_start_color),
                   eng::JsonColor(j.value("endColor", nlohmann::json()), e->_end_color));
    if (auto material = j.value("material", std::string()); !material.empty()) e->SetMaterial(eng::LoadTexture(material));
  });
}

}  // namespace dungeon
