/*
 * Turns JSON descriptions into node trees, keeping each finished tree as an inactive template that
 * is cloned per use. A template file is parsed, its nodes are built recursively while component
 * makers looked up by type name fill them in, and references between nodes are resolved once the
 * tree is whole. A node that places another template loads that one first through the same route,
 * then overrides parts of its clone. The maker table, the template cache and the nesting counter
 * are shared by all these calls without a lock, so loading and building must not run on two
 * threads at once. A component type must be registered before the first template that uses it is
 * loaded.
 */
#include "engine/prefab.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input_field.h"
#include "engine/layout.h"
#include "engine/scroll.h"
#include "engine/shapes.h"
#include "engine/widgets.h"

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

// ------------------------------------------------------------------ properties and bindings

namespace {
// A JSON number as T; a whole number written as a float beyond T's range is held at its ends.
template <class T>
T NumberAs(const json& v) {
  if constexpr (std::is_integral_v<T>) {
    // Casting a double outside an integer's range is undefined behaviour, so the ends are tested
    // first: 1e12 read as an int gives 2147483647, while 2.9 passes both tests and is cut to 2.
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (d <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
      if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    }
  }
  return v.get<T>();
}
}  // namespace

// A key that is missing and a value of the wrong type are treated alike in these three getters:
// both give `def`, so json never throws a type error here.
float Properties::GetFloat(const std::string& key, float def) const {
  auto it = values.find(key);
  return it != values.end() && it->is_number() ? it->get<float>() : def;
}

int Properties::GetInt(const std::string& key, int def) const {
  auto it = values.find(key);
  return it != values.end() && it->is_number() ? NumberAs<int>(*it) : def;
}

std::string Properties::GetString(const std::string& key, const std::string& def) const {
  auto it = values.find(key);
  return it != values.end() && it->is_string() ? it->get<std::string>() : def;
}

// The stored references are weak, so a name whose node has been destroyed gives null like an
// unknown one. The lock ends on return: the pointer owns nothing and holds only while something
// else keeps the node.
Node* Bindings::Get(const std::string& name) const {
  auto it = nodes.find(name);
  if (it == nodes.end()) return nullptr;
  auto n = it->second.lock();
  return n.get();
}

// ------------------------------------------------------------------ json helpers

Vec2 JsonVec2(const json& j, Vec2 def) {
  // A single number fills both axes, so "scale": 2 means {2, 2}. Array entries after the second
  // are ignored.
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  return def;
}

// Takes "#RRGGBB", "#RRGGBBAA" or an array of at least three numbers. Hex bytes are divided by
// 255, but array numbers are used as they are, so they are written on the 0 to 1 scale.
Color JsonColor(const json& j, Color def) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] != '#') return def;
      char* end = nullptr;
      unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      // strtoul stops at the first character that is no hex digit, so anything but the terminator
      // here refuses the string: "#12345G" gives `def`.
      if (*end != '\0') return def;
      // Six digits get an opaque alpha byte, so one unpacking serves both forms: "#FF8000" becomes
      // 0xFF8000FF, which is red 1, green about 0.5, blue 0, alpha 1.
      if (s.size() == 7) v = (v << 8) | 0xFFu;
      return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
              static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
    }
    return def;
  }
  if (j.is_array() && j.size() >= 3) {
    for (auto& x : j)
      if (!x.is_number()) return def;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
  }
  return def;
}

namespace {

// Reads one setting, or `def` when the key is missing or its value has another type. find() on a
// json value that is not an object answers end(), so `j` may be of any kind. bool needs its own
// branch ahead of the arithmetic one, because it counts as arithmetic too.
template <class T>
T Get(const json& j, const char* key, T def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : def;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return it->is_number() ? NumberAs<T>(*it) : def;
  } else {
    return it->is_string() ? it->get<T>() : def;
  }
}

Vec2 GetVec2(const json& j, const char* key, Vec2 def) {
  auto it = j.find(key);
  return it == j.end() ? def : JsonVec2(*it, def);
}

Color GetColor(const json& j, const char* key, Color def) {
  auto it = j.find(key);
  return it == j.end() ? def : JsonColor(*it, def);
}

// The position of a name is cast straight to the enum, so each table must list its names in the
// order of the enumerators, counted from 0. An unknown name quietly gives `def`.
template <class E, size_t N>
E GetEnum(const json& j, const char* key, const char* const (&names)[N], E def) {
  std::string v = Get<std::string>(j, key, "");
  for (size_t i = 0; i < N; ++i)
    if (v == names[i]) return static_cast<E>(i);
  return def;
}

// Ordered row by row, three to a row. MakeText depends on this to split an index into its column
// and its row.
const char* const kAlignments[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                   "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};

void ReadGraphic(Graphic& g, const json& j) {
  g.color = GetColor(j, "color", g.color);
  g.raycastTarget = Get(j, "raycast", g.raycastTarget);
}

// Goes from the general to the particular: "stretch" first, then "anchor" for both corners, then
// each corner by itself, so a later key refines an earlier one. Missing keys keep the node's
// present values, which on a placed prefab are those of its template.
void ApplyRect(Node& n, const json& r) {
  if (!r.is_object()) return;
  if (Get(r, "stretch", false)) n.StretchToParent();
  if (r.contains("anchor")) n.anchorMin = n.anchorMax = GetVec2(r, "anchor", n.anchorMin);
  n.anchorMin = GetVec2(r, "anchorMin", n.anchorMin);
  n.anchorMax = GetVec2(r, "anchorMax", n.anchorMax);
  n.pivot = GetVec2(r, "pivot", n.pivot);
  n.anchoredPosition = GetVec2(r, "pos", n.anchoredPosition);
  n.sizeDelta = GetVec2(r, "size", n.sizeDelta);
  n.scale = GetVec2(r, "scale", n.scale);
  n.rotation = Get(r, "rotation", n.rotation);
}

std::map<std::string, ComponentMaker>& Makers();

// ------------------------------------------------------------------ engine component makers

void MakeCanvas(Node& n, const json& j, PrefabContext&) {
  auto* c = n.AddComponent<Canvas>();
  c->sortOrder = Get(j, "sortOrder", 0);
  c->overrideSorting = Get(j, "overrideSorting", false);
  if (c->IsRootCanvas()) {
    // A top-level canvas comes with its scaler and, unless told otherwise, its raycaster.
    n.AddComponent<CanvasScaler>();
    if (Get(j, "raycaster", true)) n.AddComponent<GraphicRaycaster>();
  }
}

void MakeImage(Node& n, const json& j, PrefabContext&) {
  auto* im = n.AddComponent<Image>();
  ReadGraphic(*im, j);
  im->SetSpriteLater(Get<std::string>(j, "sprite", ""));
  static const char* const kTypes[] = {"simple", "sliced", "filled"};
  im->type = GetEnum(j, "imageType", kTypes, Image::Type::Simple);
  // The border counts only with exactly four entries; an entry that is not a number becomes 0 and
  // the others still hold.
  if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4)
    for (size_t i = 0; i < 4; ++i) im->border[i] = (*it)[i].is_number() ? (*it)[i].get<float>() : 0;
  static const char* const kFills[] = {"horizontal", "vertical"};
  im->fillMethod = GetEnum(j, "fillMethod", kFills, Image::FillMethod::Horizontal);
  im->fillAmount = Get(j, "fillAmount", 1.0f);
  im->fillFromEnd = Get(j, "fillFromEnd", false);
  im->preserveAspect = Get(j, "preserveAspect", false);
  im->grey = Get(j, "grey", false);
  // Comes after the sprite is named. The node's "rect" was applied before its components were
  // made, so a size set here is not overwritten by "size".
  if (Get(j, "nativeSize", false)) im->SetNativeSize();
}

void MakeRawImage(Node& n, const json& j, PrefabContext&) {
  auto* im = n.AddComponent<RawImage>();
  ReadGraphic(*im, j);
  im->SetTextureLater(Get<std::string>(j, "texture", ""));
  // Unlike an image's border, one entry that is not a number refuses the whole rectangle, and
  // uvRect keeps its default.
  if (auto it = j.find("uv"); it != j.end() && it->is_array() && it->size() == 4 &&
                               std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
    im->uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  im->grey = Get(j, "grey", false);
  if (Get(j, "nativeSize", false)) im->SetNativeSize();
}

void MakeText(Node& n, const json& j, PrefabContext&) {
  auto* t = n.AddComponent<Text>();
  ReadGraphic(*t, j);
  t->text = Get<std::string>(j, "text", "");
  t->fontPath = Get<std::string>(j, "font", kDefaultFont);
  t->fontSize = Get(j, "size", t->fontSize);
  // The nine alignments split into column and row: "lowerCenter" is index 7, so 7 % 3 = 1 is the
  // middle column and 7 / 3 = 2 the bottom row. HAlign and VAlign must keep their enumerators in
  // that order.
  auto a = static_cast<int>(GetEnum(j, "align", kAlignments, Alignment::UpperLeft));
  t->hAlign = static_cast<HAlign>(a % 3);
  t->vAlign = static_cast<VAlign>(a / 3);
  t->wrap = Get(j, "wrap", true);
  if (auto it = j.find("outline"); it != j.end() && it->is_object()) {
    t->outlineWidth = Get(*it, "width", 2);
    t->outlineColor = GetColor(*it, "color", Color::Black());
  }
  t->bestFit = Get(j, "bestFit", false);
  t->minFontSize = Get(j, "minSize", t->minFontSize);
}

void MakeButton(Node& n, const json& j, PrefabContext& ctx) {
  auto* b = n.AddComponent<Button>();
  b->interactable = Get(j, "interactable", true);
  b->normalColor = GetColor(j, "normalColor", b->normalColor);
  b->pressedColor = GetColor(j, "pressedColor", b->pressedColor);
  b->disabledColor = GetColor(j, "disabledColor", b->disabledColor);
  // The target may be a node that is not built yet, hence the callback. An empty path asks for
  // nothing here and leaves targetGraphic as it was, whereas for a slider's "fill" an empty path
  // means the slider's own node.
  if (auto target = Get<std::string>(j, "target", ""); !target.empty())
    ctx.Resolve(n, target, [b](Node* t) { b->targetGraphic = t ? t->GetComponent<Graphic>() : nullptr; });
}

void MakeSlider(Node& n, const json& j, PrefabContext& ctx) {
  auto* s = n.AddComponent<Slider>();
  s->interactable = Get(j, "interactable", false);
  static const char* const kDirections[] = {"leftToRight", "bottomToTop"};
  s->direction = GetEnum(j, "direction", kDirections, Slider::Direction::LeftToRight);
  float value = Get(j, "value", 0.0f);
  if (j.contains("fill"))
    ctx.Resolve(n, Get<std::string>(j, "fill", ""), [s](Node* t) { s->fillRect = t ? t->Ref() : NodeRef(); });
  if (j.contains("handle"))
    ctx.Resolve(n, Get<std::string>(j, "handle", ""), [s](Node* t) { s->handleRect = t ? t->Ref() : NodeRef(); });
  // Deferred because the fill and handle are known only after the references are resolved; the
  // value is then set with both in place, and without a notification.
  ctx.Later([s, value] { s->SetValueWithoutNotify(value); });
}

void MakeToggle(Node& n, const json& j, PrefabContext& ctx) {
  auto* t = n.AddComponent<Toggle>();
  t->interactable = Get(j, "interactable", true);
  bool on = Get(j, "isOn", false);
  if (j.contains("graphic"))
    ctx.Resolve(n, Get<std::string>(j, "graphic", ""), [t](Node* g) { t->graphic = g ? g->Ref() : NodeRef(); });
  // Waits for "graphic" to be resolved, as the slider's value waits for its parts.
  ctx.Later([t, on] { t->SetIsOnWithoutNotify(on); });
}

void MakeCanvasGroup(Node& n, const json& j, PrefabContext&) {
  auto* g = n.AddComponent<CanvasGroup>();
  g->alpha = Get(j, "alpha", 1.0f);
  g->interactable = Get(j, "interactable", true);
  g->blocksRaycasts = Get(j, "blocksRaycasts", true);
}

void MakeLayout(Node& n, const json& j, PrefabContext&) {
  auto* l = n.AddComponent<LayoutGroup>();
  static const char* const kKinds[] = {"vertical", "horizontal", "grid"};
  l->kind = GetEnum(j, "kind", kKinds, LayoutGroup::Kind::Vertical);
  if (auto it = j.find("padding"); it != j.end() && it->is_array() && it->size() == 4)
    for (size_t i = 0; i < 4; ++i) l->padding[i] = (*it)[i].is_number() ? (*it)[i].get<float>() : 0;
  l->spacing = GetVec2(j, "spacing", l->spacing);
  l->childAlignment = GetEnum(j, "childAlignment", kAlignments, Alignment::UpperLeft);
  l->controlChildWidth = Get(j, "controlChildWidth", false);
  l->controlChildHeight = Get(j, "controlChildHeight", false);
  l->forceExpandWidth = Get(j, "forceExpandWidth", false);
  l->forceExpandHeight = Get(j, "forceExpandHeight", false);
  l->cellSize = GetVec2(j, "cellSize", l->cellSize);
  static const char* const kConstraints[] = {"flexible", "columns", "rows"};
  l->constraint = GetEnum(j, "constraint", kConstraints, LayoutGroup::Constraint::Flexible);
  l->constraintCount = Get(j, "constraintCount", 1);
}

void MakeLine(Node& n, const json& j, PrefabContext&) {
  auto* l = n.AddComponent<LineRenderer>();
  ReadGraphic(*l, j);
  // A malformed point is not dropped but becomes (0, 0), so the count of points stays that of the
  // JSON.
  if (auto it = j.find("points"); it != j.end() && it->is_array())
    for (auto& p : *it) l->points.push_back(JsonVec2(p, {}));
  l->useWorldSpace = Get(j, "worldSpace", false);
  // "width" is the fallback for both ends: with "width": 6 and "endWidth": 1 the line runs from 6
  // to 1. In the same way endColor falls back to startColor.
  float w = Get(j, "width", 4.0f);
  l->startWidth = Get(j, "startWidth", w);
  l->endWidth = Get(j, "endWidth", w);
  l->startColor = GetColor(j, "startColor", Color::White());
  l->endColor = GetColor(j, "endColor", l->startColor);
  if (auto tex = Get<std::string>(j, "texture", ""); !tex.empty()) l->texture = LoadTexture(tex);
}

void MakeMask(Node& n, const json& j, PrefabContext&) {
  auto* m = n.AddComponent<MaskOverlay>();
  ReadGraphic(*m, j);
  m->softEdge = Get(j, "softEdge", m->softEdge);
  if (auto it = j.find("holes"); it != j.end() && it->is_array()) {
    for (auto& h : *it) {
      // At most two holes are taken, and the first entry that is not an object ends the list, so
      // holes after it are not read.
      if (m->holeCount >= 2 || !h.is_object()) break;
      auto& hole = m->holes[static_cast<size_t>(m->holeCount++)];
      hole.shape = Get<std::string>(h, "shape", "circle") == "rect" ? MaskOverlay::Shape::Rect : MaskOverlay::Shape::Circle;
      hole.center = GetVec2(h, "center", {});
      // A circle carries its radius in size.x and leaves size.y at 0; a rectangle uses both.
      hole.size = hole.shape == MaskOverlay::Shape::Rect ? GetVec2(h, "size", {}) : Vec2{Get(h, "radius", 0.0f), 0};
    }
  }
}

void MakeAnimator(Node& n, const json& j, PrefabContext&) {
  auto* a = n.AddComponent<Animator>();
  a->useRealTime = Get(j, "realtime", false);
  a->speed = Get(j, "speed", 1.0f);
  static const char* const kProps[] = {"posX", "posY", "scaleX", "scaleY", "scale", "rotation", "alpha"};
  if (auto states = j.find("states"); states != j.end() && states->is_object()) {
    // json keeps object keys sorted, so clips are stored in order of name, not in the order of the
    // file. A state that is not an object still gives a clip, with no tracks or events.
    for (auto& [name, s] : states->items()) {
      AnimClip clip;
      clip.name = name;
      clip.loop = Get(s, "loop", false);
      clip.length = Get(s, "length", 0.0f);
      if (auto tracks = s.find("tracks"); tracks != s.end() && tracks->is_array())
        for (auto& t : *tracks) {
          AnimTrack track;
          track.path = Get<std::string>(t, "path", "");
          track.property = GetEnum(t, "property", kProps, AnimProperty::Alpha);
          std::vector<std::pair<float, float>> points;
          if (auto keys = t.find("keys"); keys != t.end() && keys->is_array())
            for (auto& k : *keys) {
              Vec2 p = JsonVec2(k, {});
              points.emplace_back(p.x, p.y);
            }
          track.curve = Curve::FromPoints(points, Get(t, "smooth", false));
          if (clip.length <= 0) clip.length = track.curve.Duration();
          clip.tracks.push_back(std::move(track));
        }
      if (auto events = s.find("events"); events != s.end() && events->is_array())
        for (auto& e : *events) clip.events.push_back({Get(e, "time", 0.0f), Get<std::string>(e, "call", "")});
      a->clips.push_back(std::move(clip));
    }
  }
  a->defaultState = Get<std::string>(j, "default", "");
}

void MakeScroll(Node& n, const json& j, PrefabContext& ctx) {
  auto* s = n.AddComponent<ScrollRect>();
  s->horizontal = Get(j, "horizontal", false);
  s->vertical = Get(j, "vertical", true);
  s->inertia = Get(j, "inertia", true);
  s->decelerationRate = Get(j, "decelerationRate", s->decelerationRate);
  if (j.contains("content"))
    ctx.Resolve(n, Get<std::string>(j, "content", ""), [s](Node* t) { s->content = t ? t->Ref() : NodeRef(); });
  if (j.contains("viewport"))
    ctx.Resolve(n, Get<std::string>(j, "viewport", ""), [s](Node* t) { s->viewport = t ? t->Ref() : NodeRef(); });
}

void MakeInputField(Node& n, const json& j, PrefabContext&) {
  auto* f = n.AddComponent<InputField>();
  // Held to at least 1 before the cast, since a negative limit would turn into a huge size_t. The
  // limit is set ahead of the text so that SetText runs with it in place.
  f->characterLimit = static_cast<size_t>(std::max(1, Get(j, "characterLimit", static_cast<int>(f->characterLimit))));
  f->SetText(Get<std::string>(j, "text", ""));
}

// For components without settings of their own; whatever else their JSON holds is ignored.
template <class T>
void MakePlain(Node& n, const json&, PrefabContext&) {
  n.AddComponent<T>();
}

// The table is a local static, filled on the first call, so RegisterComponentType also works from
// static initialisers in other source files.
std::map<std::string, ComponentMaker>& Makers() {
  static std::map<std::string, ComponentMaker> makers{
      {"Canvas", MakeCanvas},
      {"GraphicRaycaster", MakePlain<GraphicRaycaster>},
      {"CanvasGroup", MakeCanvasGroup},
      {"RectMask", MakePlain<RectMask>},
      {"Image", MakeImage},
      {"RawImage", MakeRawImage},
      {"Text", MakeText},
      {"Button", MakeButton},
      {"Slider", MakeSlider},
      {"Toggle", MakeToggle},
      {"EventTrigger", MakePlain<EventTrigger>},
      {"Layout", MakeLayout},
      {"Line", MakeLine},
      {"Mask", MakeMask},
      {"Animator", MakeAnimator},
      {"ScrollRect", MakeScroll},
      {"InputField", MakeInputField},
  };
  return makers;
}

// ------------------------------------------------------------------ templates

struct Template {
  // Copies of a Template share this one tree. Take a Clone() before changing anything, or every
  // later use of the template changes with it.
  NodePtr root;  // kept inactive
  // The "active" of the JSON, kept apart because the root itself stays inactive; it is applied to
  // the clone.
  bool active = true;
};

// Keyed by the path as written, so two spellings of one file make two entries. An entry is not
// compared with its file again: an edited template shows only after ClearPrefabCache.
std::map<std::string, Template>& Cache() {
  static std::map<std::string, Template> cache;
  return cache;
}

// Ends templates that place themselves, directly or through others. A template enters the cache
// only once built, so such a loop would never find itself there and would recurse without end.
constexpr int kMaxNesting = 16;
// How many placed templates are being loaded inside one another right now. One found in the cache
// returns at once and adds no further depth.
int g_nesting = 0;

// Declared ahead because BuildInactive and LoadTemplate call each other.
std::optional<Template> LoadTemplate(const fs::path& file);

}  // namespace

// Registering a known type replaces its maker. Templates already cached keep what the earlier
// maker built, or lack the component if the type was unknown then, until the cache is cleared.
void RegisterComponentType(const std::string& type, ComponentMaker maker) { Makers()[type] = std::move(maker); }

// Only records the request. `from` is kept as a plain address, so the node must live until Finish.
void PrefabContext::Resolve(Node& from, const std::string& path, std::function<void(Node*)> use) {
  pending_.push_back({&from, path, std::move(use)});
}

// References are handed over in the order they were asked for, then the Later functions run. The
// callbacks must not call Resolve or Later on this same context, as that could grow the vector
// being walked.
void PrefabContext::Finish(Node& root) {
  for (auto& p : pending_) {
    Node* target = nullptr;
    // "" is the asking node itself, "/" the root, "/Panel/Ok" is looked up from the root as
    // "Panel/Ok", and the rest from the asking node. The root is that of the file being built,
    // since each placed template is resolved in a context of its own.
    if (p.path.empty()) target = p.from;
    else if (p.path[0] == '/') target = p.path.size() == 1 ? &root : root.Find(p.path.substr(1));
    else target = p.from->Find(p.path);
    if (!target) LogError("No node at \"" + p.path + "\" from " + p.from->Name() + " in " + source_);
    // Called even when nothing was found, so every callback has to accept null.
    p.use(target);
  }
  pending_.clear();
  for (auto& fn : later_) fn();
  later_.clear();
}

namespace {

// How a template file is named in error lines: its path under the resources when it is there.
std::string Shown(const fs::path& file) {
  // With resources in /game/res, the file /game/res/ui/a.prefab is shown as "ui/a.prefab". For
  // /game/x.prefab the relative path would start with "..", so the full path is shown.
  fs::path rel = file.lexically_relative(ResourceRoot());
  return rel.empty() || *rel.begin() == ".." ? file.string() : rel.generic_string();
}

// Builds one node (and its subtree) inactive; answers its JSON "active". Nothing when a template
// it places does not build (logged).
NodePtr BuildInactive(const json& j, PrefabContext& ctx, bool& active) {
  NodePtr n;
  if (auto ref = j.find("prefab"); ref != j.end() && ref->is_string()) {
    const std::string& path = ref->get_ref<const std::string&>();
    auto file = FindResource(path, {".prefab"});
    if (!file) {
      LogError("Path not found:[" + ResourceName(path) + "] in " + ctx.Source());
      return nullptr;
    }
    if (g_nesting >= kMaxNesting) {
      LogError("Broken template " + ctx.Source() + ": templates placed more than " + std::to_string(kMaxNesting) +
               " deep, at " + path);
      return nullptr;
    }
    ++g_nesting;
    std::optional<Template> t = LoadTemplate(*file);
    --g_nesting;
    if (!t) {
      LogError("Broken template " + ctx.Source() + ": it places " + path + ", which did not build");
      return nullptr;
    }
    // The cached tree must stay as it is; name, rect, components, props and children below are
    // laid over this copy only.
    n = t->root->Clone();
    active = t->active;
  } else {
    n = Node::Create();
  }
  // Comes before any component is added, so that none comes to life on a half-built tree.
  n->SetActive(false);
  if (j.contains("name")) n->SetName(Get<std::string>(j, "name", n->Name()));
  active = Get(j, "active", active);
  // value() throws when `j` is not an object, so callers pass objects only: LoadTemplate checks
  // the root, and the loop over "children" skips other entries.
  ApplyRect(*n, j.value("rect", json::object()));
  if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
    // On a placed prefab these are added to the components cloned from its template. An unknown
    // type is logged and skipped, and the node is still built.
    for (auto& c : *comps) {
      std::string type = Get<std::string>(c, "type", "");
      auto it = Makers().find(type);
      if (it == Makers().end()) {
        LogError("Unknown component type \"" + type + "\" in " + ctx.Source());
        continue;
      }
      it->second(*n, c, ctx);
    }
  }
  if (auto props = j.find("props"); props != j.end() && props->is_object()) {
    // Settings merge key by key into those of a placed template: {"a": 1, "b": 2} overlaid with
    // {"b": 3} leaves a = 1 and b = 3.
    auto* p = n->GetComponent<Properties>();
    if (!p) p = n->AddComponent<Properties>();
    for (auto& [k, v] : props->items()) p->values[k] = v;
  }
  if (auto kids = j.find("children"); kids != j.end() && kids->is_array()) {
    for (auto& k : *kids) {
      if (!k.is_object()) continue;
      bool childActive = true;
      NodePtr child = BuildInactive(k, ctx, childActive);
      // One failed child fails the whole tree, so a template with a part missing is never cached
      // or handed out.
      if (!child) return nullptr;
      Node* raw = n->AddChild(child);
      // The child gets its own flag while its parent is still inactive, so it waits for the root
      // to be activated.
      raw->SetActive(childActive);
    }
  }
  if (auto binds = j.find("bindings"); binds != j.end() && binds->is_object()) {
    auto* b = n->GetComponent<Bindings>();
    if (!b) b = n->AddComponent<Bindings>();
    // Paths start from this node and are resolved when the tree is complete. A target that is not
    // found leaves the name as it was: unbound, or bound as in the placed template. `name = name`
    // makes a copy for the callback, since structured bindings cannot be captured directly before
    // C++20.
    for (auto& [name, path] : binds->items())
      if (path.is_string())
        ctx.Resolve(*n, path.get<std::string>(), [b, name = name](Node* t) {
          if (t) b->nodes[name] = t->Ref();
        });
  }
  return n;
}

// The root comes back inactive, with its wanted state in `active`, so the caller decides when it
// comes to life.
NodePtr BuildTemplate(const json& j, const std::string& source, bool& active) {
  PrefabContext ctx(source);
  NodePtr root = BuildInactive(j, ctx, active);
  // After a failure the requests in `ctx` may point at nodes already destroyed, so they are
  // dropped without being run.
  if (root) ctx.Finish(*root);
  return root;
}

std::optional<Template> LoadTemplate(const fs::path& file) {
  std::string key = file.string();
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  std::string shown = Shown(file);
  auto text = ReadWholeFile(file);
  if (!text) {
    LogError("Broken template " + shown + ": it cannot be read");
    return std::nullopt;
  }
  std::string why;
  json j = ParseTemplateJson(*text, &why);
  // A failed parse gives a discarded value, which is not an object either, so one test covers
  // both; `why` is filled only in the discarded case.
  if (!j.is_object()) {
    LogError("Broken template " + shown + ": " + (j.is_discarded() ? why : "it is not a JSON object"));
    return std::nullopt;
  }
  Template t;
  t.root = BuildTemplate(j, shown, t.active);
  // The cause is already logged. Failures are not cached, so the next call reads the file and logs
  // again.
  if (!t.root) return std::nullopt;
  Cache()[key] = t;
  return t;
}

}  // namespace

json ParseTemplateJson(std::string_view text, std::string* why) {
  struct TooDeep {};
  // The parser keeps its own stack; stopping it at the limit keeps every later walk shallow.
  json::parser_callback_t limit = [](int depth, json::parse_event_t event, json&) {
    // The outermost value starts at depth 0, so 64 levels pass and the start of the 65th throws.
    // Returning false would only drop that value and let the parse go on.
    if (depth >= kMaxTemplateDepth &&
        (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start))
      throw TooDeep{};
    return true;
  };
  try {
    // The last argument turns syntax errors into a discarded value instead of an exception;
    // TooDeep, thrown by the callback, still gets out and is caught below.
    json j = json::parse(text.begin(), text.end(), limit, false);
    if (j.is_discarded() && why) *why = text.empty() ? "it is empty" : "it is not JSON (cut or damaged)";
    return j;
  } catch (const TooDeep&) {
    if (why) *why = "it nests deeper than " + std::to_string(kMaxTemplateDepth) + " levels";
    return json(json::value_t::discarded);
  }
}

// Builds straight from the JSON without caching the result, though templates it places are cached.
// `j` must be an object. The root is activated last, when all references are resolved.
NodePtr BuildNode(const json& j, const std::string& source) {
  bool active = true;
  NodePtr root = BuildTemplate(j, source, active);
  if (root) root->SetActive(active);
  return root;
}

NodePtr InstantiatePrefabFile(const fs::path& file) {
  auto t = LoadTemplate(file);
  if (!t) return nullptr;
  NodePtr copy = t->root->Clone();
  copy->SetActive(t->active);
  return copy;
}

// Trees already handed out are clones and stay as they are; the next load reads its file again.
void ClearPrefabCache() { Cache().clear(); }

// The tree stays in the cache, so a later InstantiatePrefabFile with the same file path only has
// to clone it.
bool PrepareTemplate(std::string_view path) {
  auto file = FindResource(path, {".prefab", ".scene", ".json"});
  return file && LoadTemplate(*file).has_value();
}

namespace {
// Follows every nested value, not just "children", so a "prefab" string anywhere in the JSON
// counts. "In the order met" is the order of the walk, in which the keys of an object come sorted.
// The depth limit of ParseTemplateJson bounds the recursion.
void CollectPrefabs(const json& j, std::vector<std::string>& out) {
  if (j.is_object())
    if (auto ref = j.find("prefab"); ref != j.end() && ref->is_string())
      if (std::find(out.begin(), out.end(), ref->get<std::string>()) == out.end()) out.push_back(ref->get<std::string>());
  if (j.is_structured())
    for (auto& child : j) CollectPrefabs(child, out);
}
}  // namespace

std::vector<std::string> TemplatePrefabs(std::string_view path) {
  std::vector<std::string> out;
  auto file = FindResource(path, {".prefab", ".scene", ".json"});
  if (!file) return out;
  // Only parses; nothing is built or cached. JSON that does not parse is neither object nor array,
  // so it adds no names.
  if (auto text = ReadWholeFile(*file)) CollectPrefabs(ParseTemplateJson(*text), out);
  return out;
}

}  // namespace eng
