#pragma once
// Makes the effects and flying pictures of the effect pool on the engine: effect templates by
// resource path, kept for the whole process, and a pool of icon images for flights. The game
// scene names the two containers effects live in: the board's layer and the layer above the
// interface.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "run/effect_pool.h"
#include "ui/run/effects/effect_component.h"

namespace dungeon {

// A pooled picture that flies between two places.
class FlyImage : public eng::ComponentOf<FlyImage>, public IFlyImage {
 public:
  static constexpr float kIconSize = 88.4f;
  void SetPosition(Vec3 world) override;
  void ScaleTo(float scale, float seconds) override;
  void MoveTo(Vec3 world, float seconds, SimpleCallback done) override;
  void FadeTo(float alpha, float seconds, SimpleCallback done) override;
  void RotateBy(float degrees, float seconds);
  // Stops its moves and turns (their callbacks are dropped).
  void KillTweens();
  eng::Image* GetImage() const { return GetNode().GetComponent<eng::Image>(); }
};

class EffectHost : public IEffectHost {
 public:
  static EffectHost& Instance();

  // The containers of the two layers; effects stay where they are made while one is missing.
  eng::NodeRef sceneCache, topCache;
  eng::Node* Container(EffectLayer layer) const;

  EffectBase* CreateEffect(const std::string& path) override;
  // A picture that cannot be made lands at once.
  IFlyImage* FlyImage(const std::string& texturePath, Vec3 from, Vec3 to, float seconds, float spinDegrees,
                SimpleCallback landed) override;
  // A pooled image of the icon size, white, scale 1, shown, above the interface.
  dungeon::FlyImage* TakeIconImage(const std::string& texturePath);
  void ReturnIconImage(dungeon::FlyImage* image);
  IFlyImage* TakeImage(const std::string& texturePath) override { return TakeIconImage(texturePath); }
  void ReturnImage(IFlyImage* image) override;

  std::size_t MadeEffectCount() const { return effects_.size(); }
  // The effects made so far that are on screen now (playing, under shown parents).
  std::vector<EffectComponent*> PlayingEffects() const;
  // Pictures handed out and not yet given back (flights on their way).
  std::size_t ImagesOut() const { return images_.size() - freeImages_.size(); }
  // Lets go of every effect and picture (before the renderer goes away at the end of the program).
  void Shutdown();
  static void ResetForTests();

 private:
  std::vector<eng::NodePtr> effects_;  // every effect ever made: never destroyed while pooled
  std::vector<eng::NodePtr> images_;
  std::vector<dungeon::FlyImage*> freeImages_;
};

}  // namespace dungeon
