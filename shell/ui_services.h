#pragma once
// What the shell's UI tools need of the effects and screens. The effect pool and the pages
// implement these; tests fake them.
#include <string>
#include <utility>

#include "shell/platform.h"

namespace dungeon {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

// A pooled visual effect.
class IEffect {
 public:
  virtual ~IEffect() = default;
  // The effect's text label (the first child of its first child).
  virtual void SetText(const std::string& text) = 0;
  virtual void SetLocalPosition(Vec3 position) = 0;
  virtual void SetPosition(Vec3 world) = 0;
  virtual void Play(bool withSound) = 0;
  // Replaces the end callback. It must be called exactly once per play when the effect
  // ends, also when it is stopped or returned to the pool early.
  virtual void SetOnComplete(SimpleCallback done) = 0;
};

// A pooled image with its tweens (game time, completion callbacks).
class IFlyImage {
 public:
  virtual ~IFlyImage() = default;
  virtual void SetPosition(Vec3 world) = 0;
  virtual void ScaleTo(float scale, float seconds) = 0;
  // The callback runs when the move ends; a killed move drops it without calling it.
  virtual void MoveTo(Vec3 world, float seconds, SimpleCallback done) = 0;
  // Fades the picture to the alpha over the seconds; done runs when the fade ends (at once where the
  // picture cannot fade).
  virtual void FadeTo(float /*alpha*/, float /*seconds*/, SimpleCallback done) {
    if (done) done();
  }
};

class IEffectPool {
 public:
  virtual ~IEffectPool() = default;
  // Null when the effect cannot be made (the pool logs why).
  virtual IEffect* Get(const std::string& path) = 0;
  // A pooled image showing the texture at that path; null when it cannot be made.
  virtual IFlyImage* TakeImage(const std::string& texturePath) = 0;
  virtual void ReturnImage(IFlyImage* image) = 0;
};

// The shared message box.
class IMsgBox {
 public:
  virtual ~IMsgBox() = default;
  // Opens the box with the standard title and the text; onConfirm runs when the player confirms
  // (closing the box instead runs nothing).
  virtual void Show(const std::string& text, SimpleCallback onConfirm) = 0;
  // A notice: done runs once when the box goes away, confirmed or closed.
  virtual void ShowNotice(const std::string& text, SimpleCallback done) = 0;
  // A notice under a title and a subtitle of its own (an empty subtitle shows none).
  virtual void ShowTitledNotice(const std::string& title, const std::string& subTitle, const std::string& text,
                                SimpleCallback done) {
    (void)title;
    (void)subTitle;
    ShowNotice(text, std::move(done));
  }
};

class IUiServices {
 public:
  virtual ~IUiServices() = default;
  // Shakes the scene page's position, fading out. Only an earlier shake is cut short (its
  // tweens killed, the page put back at rest); other tweens of the page keep running.
  virtual void ShakeScene(float seconds, float strength, int vibrato, float randomness) = 0;
  // The one message box, made on first request and again when its scene destroyed it.
  virtual IMsgBox* GetMsgBox() = 0;
};

}  // namespace dungeon
