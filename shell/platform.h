#pragma once
// What the shell needs of the screens and the platform. The UI implements these; tests fake them.
#include <functional>
#include <string>
#include <vector>

namespace dungeon {

using SimpleCallback = std::function<void()>;

// A screen as the shell and the run see it.
class IPage {
 public:
  virtual ~IPage() = default;
  virtual void Open() = 0;
  // Closes an open page when it agrees to close, or always with force.
  virtual void Close(bool force = false) = 0;
  virtual bool IsOpen() const = 0;
  // Pages that prepare themselves over several frames at start-up.
  virtual void StartPreInit() {}
  virtual bool IsPreInitFinished() const { return true; }
};

// The full-screen panel that fades the scene in and out; 0 seconds is immediate.
class ICommonPanel {
 public:
  virtual ~ICommonPanel() = default;
  virtual void FadeIn(float seconds, SimpleCallback done) = 0;
  virtual void FadeOut(float seconds, SimpleCallback done) = 0;
};

// Engine facilities the shell switches or reads.
class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual int GetTargetFrameRate() const = 0;
  virtual void SetMultiTouchEnabled(bool enabled) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The reference resolution of the interface's canvas scaler (750 by 1334).
  virtual float ReferenceWidth() const = 0;
  virtual float ReferenceHeight() const = 0;
  // The pointer raycaster of the scene canvas (cells and skill slots).
  virtual void SetSceneTouchEnabled(bool enabled) = 0;
  // The loading indicator.
  virtual void SetLoadingVisible(bool visible) = 0;
  // The device's preferred languages, most preferred first, as "zh-CN", "en-US".
  virtual std::vector<std::string> PreferredLanguages() const = 0;
};

}  // namespace dungeon
