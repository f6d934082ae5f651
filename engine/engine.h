#pragma once
// The engine: SDL set-up (a window, or an offscreen software renderer when headless), the
// frame loop and the scene list. One frame, in order:
//   1. the clock advances (scaled, capped delta; game time; real time)
//   2. SDL events reach the pointer input and the GUI overlays
//   3. work posted to the main thread runs (async loads, service callbacks)
//   4. pointer events are delivered to the widgets
//   5. each due fixed step (50 per second): components' FixedUpdate, then routines waiting for it
//   6. components' Update, then the frame hooks in the order they were added
//   7. routines resume (next frame, seconds, conditions)
//   8. tweens advance; finished sounds are forgotten
//   9. components' LateUpdate
//  10. layouts, canvases, the GUI overlays, then the frame is shown
//  11. routines waiting for the end of the frame resume
//  12. destroyed nodes go; a requested scene change happens
#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render.h"

namespace eng {

class GuiLayer;

struct EngineOptions {
  bool headless = false;
  // Headless: the size of the offscreen frame (default 750 by 1334). Windowed: the window's
  // starting size (default: a portrait window that fits the desktop).
  int width = 0, height = 0;
  std::string title = "Dungeon";
  bool audio = true;
  // Dear ImGui overlays (the debug log and the frame-rate box).
  bool gui = false;
  // Where rasterised SVG pictures are kept between runs (empty: nowhere); default: DefaultPictureCacheFolder.
  std::optional<std::filesystem::path> pictureCache;
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running (nothing before one is made).
  static Engine* Instance();
  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  bool Headless() const { return options_.headless; }

  // One frame that took `realSeconds` (tests drive the loop with this).
  void Step(float realSeconds);
  // Runs frames until the window closes, RequestQuit, or maxFrames frames (0: no limit).
  // Headless frames take one target frame time each and do not wait.
  void Run(long long maxFrames = 0);
  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  int ScreenWidth() const;
  int ScreenHeight() const;
  Renderer& GetRenderer() { return *renderer_; }
  SDL_Window* Window() const { return window_; }
  GuiLayer* Gui() const { return gui_.get(); }
  void SetClearColor(Color c) { clear_ = c; }

  // Draws the current state again and writes it as a PNG file.
  bool SaveScreenshot(const std::string& file);

  // Called every frame after the components' Update with the frame's delta time.
  int AddFrameHook(std::function<void(float)> hook);
  void RemoveFrameHook(int handle);

  // Scenes by build index: resource paths of scene templates ("Scenes/Logo.scene").
  void SetBuildScenes(std::vector<std::string> paths) { buildScenes_ = std::move(paths); }
  // Replaces the scene at the end of this frame (nodes kept across scene changes stay).
  // Answers false for an index that is not in the list.
  bool LoadScene(int index);
  // Replaces the scene now. False when the index is not in the list, or the scene does not build
  // (then the scene is left empty and the failure handler is told).
  bool LoadSceneNow(int index);
  // Told when a scene of the list does not build, with its path and the error lines logged while
  // it was tried (which file is missing or broken).
  using SceneFailureHandler = std::function<void(const std::string& path, const std::vector<std::string>& errors)>;
  void SetSceneFailureHandler(SceneFailureHandler handler) { sceneFailure_ = std::move(handler); }
  int CurrentSceneIndex() const { return sceneIndex_; }
  // The resource path of a build scene; empty for an index that is not in the list.
  std::string BuildScenePath(int index) const {
    return index >= 0 && static_cast<size_t>(index) < buildScenes_.size() ? buildScenes_[static_cast<size_t>(index)] : "";
  }

 private:
  void DrawFrame();
  void PumpEvents();

  EngineOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless frame
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<GuiLayer> gui_;
  Color clear_ = Color::Black();
  bool quit_ = false;
  struct Hook {
    int handle;
    std::function<void(float)> fn;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  std::vector<std::string> buildScenes_;
  SceneFailureHandler sceneFailure_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
};

// Resets every process-wide engine service (clock, scene, input, routines, tweens, view).
void ResetEngineServices();

}  // namespace eng
