/*
 * Creates effects from templates and runs the pictures that fly across the screen. Both kinds of
 * nodes are held by shared pointers in effects_ and images_, while freeImages_ lists plain
 * pointers to the pictures that are idle. A flight takes a picture with TakeIconImage, tweens it
 * and gives it back through ReturnIconImage, where the next flight finds it. Effects are placed
 * under the layer containers, which may be absent.
 */
#include "ui/run/effects/effect_host.h"

#include <algorithm>

#include "engine/assets.h"

namespace dungeon {

// ------------------------------------------------------------------ flying images

void FlyImage::SetPosition(Vec3 world) { GetNode().SetWorldPosition(EffectComponent::ToVec2(world)); }

void FlyImage::ScaleTo(float scale, float seconds) { eng::DoScale(&GetNode(), scale, seconds); }

void FlyImage::MoveTo(Vec3 world, float seconds, SimpleCallback done) {
  auto move = eng::DoMove(&GetNode(), EffectComponent::ToVec2(world), seconds);
  move->SetEase(eng::Ease::InOutSine);
  if (done) move->OnComplete(std::move(done));
}

void FlyImage::FadeTo(float alpha, float seconds, SimpleCallback done) {
  auto fade = eng::DoFade(GetImage(), alpha, seconds);
  if (done) fade->OnComplete(std::move(done));
}

// The turn is added to the present angle: from 30, a turn by 360 ends at 390.
void FlyImage::RotateBy(float degrees, float seconds) {
  eng::DoRotate(&GetNode(), GetNode().rotation + degrees, seconds)->SetEase(eng::Ease::Linear);
}

// Moves, scales and turns are tweens on the node, but fades are on the image, so both have to be
// stopped.
void FlyImage::KillTweens() {
  eng::Tweens().Kill(&GetNode());
  eng::Tweens().Kill(GetImage());
}

// ------------------------------------------------------------------ the host

EffectHost& EffectHost::Instance() {
  static EffectHost host;
  return host;
}

eng::Node* EffectHost::Container(EffectLayer layer) const {
  auto node = (layer == EffectLayer::gameScene ? sceneCache : topCache).lock();
  return node && !node->IsDestroyed() ? node.get() : nullptr;
}

EffectBase* EffectHost::CreateEffect(const std::string& path) {
  eng::Node* node = eng::CreateObject(path);
  if (!node) return nullptr;
  auto* effect = node->GetComponent<EffectComponent>();
  if (!effect) {
    // A template without an effect component is of no use here, so its fresh node is destroyed and
    // not left behind.
    node->Destroy();
    return nullptr;
  }
  effects_.push_back(node->Shared());
  return effect;
}

dungeon::FlyImage* EffectHost::TakeIconImage(const std::string& texturePath) {
  dungeon::FlyImage* image = nullptr;
  // Pictures destroyed while idle are dropped on the way. Their pointers can still be read because
  // images_ holds the nodes.
  while (!image && !freeImages_.empty()) {
    image = freeImages_.back();
    freeImages_.pop_back();
    if (image->GetNode().IsDestroyed()) image = nullptr;
  }
  if (!image) {
    auto node = eng::Node::Create("FlyImage");
    // A picture in flight must not catch presses meant for what lies under it.
    node->AddComponent<eng::Image>()->raycastTarget = false;
    image = node->AddComponent<dungeon::FlyImage>();
    images_.push_back(node);
    if (eng::Node* top = Container(EffectLayer::UITop)) top->AddChild(node);
    else eng::CurrentScene().Add(node);
  }
  eng::Node& n = image->GetNode();
  // The container may have been set or changed since the picture was made.
  if (eng::Node* top = Container(EffectLayer::UITop); top && n.Parent() != top) n.SetParent(top, false);
  eng::Image* picture = image->GetImage();
  picture->SetSprite(texturePath);
  // The last flight may have left the picture faded, scaled or turned, so everything a flight can
  // change is put back before it shows.
  picture->color = eng::Color::White();
  picture->preserveAspect = true;
  n.sizeDelta = {dungeon::FlyImage::kIconSize, dungeon::FlyImage::kIconSize};
  n.scale = {1, 1};
  n.rotation = 0;
  n.SetAsLastSibling();
  n.SetActive(true);
  return image;
}

void EffectHost::ReturnIconImage(dungeon::FlyImage* image) {
  if (!image) return;
  // A tween left running would move the picture in its next flight, or hand it back in the middle
  // of it.
  image->KillTweens();
  image->GetNode().SetActive(false);
  // A picture returned twice is listed once; otherwise two flights could get the same one.
  if (std::find(freeImages_.begin(), freeImages_.end(), image) == freeImages_.end()) freeImages_.push_back(image);
}

void EffectHost::ReturnImage(IFlyImage* image) { ReturnIconImage(dynamic_cast<dungeon::FlyImage*>(image)); }

IFlyImage* EffectHost::FlyImage(const std::string& texturePath, Vec3 from, Vec3 to, float seconds,
                                float spinDegrees, SimpleCallback landed) {
  dungeon::FlyImage* image = TakeIconImage(texturePath);
  // Without a sprite there is nothing to show, but landed still runs, so whatever waits for the
  // arrival goes on. It runs before the null is returned.
  if (!image->GetImage()->sprite) {
    ReturnIconImage(image);
    if (landed) landed();
    return nullptr;
  }
  image->SetPosition(from);
  if (spinDegrees != 0) image->RotateBy(spinDegrees, seconds);
  image->MoveTo(to, seconds, [this, image, landed] {
    // The picture goes back first, so a flight started from landed can use it again. Returning it
    // before arrival kills the move, and landed then does not run.
    ReturnIconImage(image);
    if (landed) landed();
  });
  return image;
}

std::vector<EffectComponent*> EffectHost::PlayingEffects() const {
  std::vector<EffectComponent*> out;
  for (const eng::NodePtr& node : effects_) {
    auto* effect = node && !node->IsDestroyed() ? node->GetComponent<EffectComponent>() : nullptr;
    // An effect switched on under a hidden parent is left out, as it is not on screen.
    if (effect && effect->IsPlaying() && node->ActiveInHierarchy()) out.push_back(effect);
  }
  return out;
}

void EffectHost::Shutdown() {
  // The pool lets go of the host before the nodes are released. The host itself lives on as a
  // static, so the containers must be set again before further use.
  EffectPool::SetHost(nullptr);
  effects_.clear();
  images_.clear();
  freeImages_.clear();
  sceneCache.reset();
  topCache.reset();
}

void EffectHost::ResetForTests() { Instance().Shutdown(); }

}  // namespace dungeon
