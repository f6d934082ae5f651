#pragma once
// Node trees from JSON (prefabs and scenes); the format is described in docs/resources.md.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/node.h"

namespace eng {

// Settings that a scene gives a node, for the page or view that sits on it ("minShowTimeLen").
class Properties : public ComponentOf<Properties> {
 public:
  nlohmann::json values = nlohmann::json::object();
  float GetFloat(const std::string& key, float def = 0) const;
  int GetInt(const std::string& key, int def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
};

// Named references to nodes of the tree, so that code binds widgets by name.
class Bindings : public ComponentOf<Bindings> {
 public:
  std::map<std::string, NodeRef> nodes;
  Node* Get(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    Node* n = Get(name);
    return n ? n->GetComponent<T>() : nullptr;
  }
  void RemapNodes(const NodeMap& map) override {
    for (auto& [k, v] : nodes) Remap(v, map);
  }
};

// What a component maker gets besides its JSON.
class PrefabContext {
 public:
  explicit PrefabContext(std::string source) : source_(std::move(source)) {}
  // The node at a path relative to `from` ("Fill Area/Fill"; "/x" from the root; "" itself),
  // handed over once the whole tree is built (nothing, and an error, when there is none).
  void Resolve(Node& from, const std::string& path, std::function<void(Node*)> use);
  // Runs after every reference is resolved.
  void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
  const std::string& Source() const { return source_; }
  // Resolves everything asked for against the finished tree.
  void Finish(Node& root);

 private:
  struct Pending {
    Node* from;
    std::string path;
    std::function<void(Node*)> use;
  };
  std::string source_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> later_;
};

// Makes a component on the node from its JSON description.
using ComponentMaker = std::function<void(Node&, const nlohmann::json&, PrefabContext&)>;
void RegisterComponentType(const std::string& type, ComponentMaker maker);

// Templates are walked by recursion, so their JSON may nest objects and arrays at most this deep.
constexpr int kMaxTemplateDepth = 64;
// The JSON of a template file; discarded when it does not parse, or nests deeper than
// kMaxTemplateDepth (the parse stops there). `why` (when given) says which.
nlohmann::json ParseTemplateJson(std::string_view text, std::string* why = nullptr);

// Builds a tree; `source` names the file in error messages. Components come to life when the
// returned root is active (its JSON "active" is honoured). Nothing when a template it places does
// not build (see InstantiatePrefabFile).
NodePtr BuildNode(const nlohmann::json& j, const std::string& source);
// A fresh copy of the template in that file (parsed once and kept); nothing when broken: when it is
// not JSON, nests too deep, or places a template (however far down) that is missing or broken.
// Each failure is logged with the file it is in.
NodePtr InstantiatePrefabFile(const std::filesystem::path& file);
void ClearPrefabCache();
// Builds the template at a resource path ahead of its first use (the prefabs it places too);
// false when it is missing or broken.
bool PrepareTemplate(std::string_view path);
// The prefabs a template places itself (not those they place in turn), each once, in the order met.
std::vector<std::string> TemplatePrefabs(std::string_view path);

// JSON helpers shared by the component makers.
Vec2 JsonVec2(const nlohmann::json& j, Vec2 def);
Color JsonColor(const nlohmann::json& j, Color def);

}  // namespace eng
