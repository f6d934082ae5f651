/*
 * Brings up SDL, a renderer and the services that depend on it, then drives frames until asked to
 * stop. A set renderer_ marks a successful start; after a failed one error_ holds the reason and
 * Step does nothing. Run times the frames and calls Step, which passes input, updates and drawing
 * through the process-wide services in a fixed order. Scene requests are only noted during a frame
 * and carried out at its end. Teardown releases whatever uses textures before the renderer itself.
 */
#include "engine/engine.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gui.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/pictures.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace eng {

namespace {
Engine* g_engine = nullptr;

// A portrait window of the reference shape that fits the desktop.
void DefaultWindowSize(int& w, int& h) {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  // The tighter side decides the scale: with the starting 1280 by 800 area and a 750 by 1334
  // reference, the height gives about 0.54 and a window of about 404 by 720.
  float s = std::min(static_cast<float>(usable.w) * 0.9f / kReferenceWidth,
                     static_cast<float>(usable.h) * 0.9f / kReferenceHeight);
  s = std::clamp(s, 0.3f, 1.0f);
  w = static_cast<int>(kReferenceWidth * s);
  h = static_cast<int>(kReferenceHeight * s);
}
}  // namespace

void ResetEngineServices() {
  // False also drops nodes that would survive a scene change, unlike the true that LoadSceneNow
  // passes.
  CurrentScene().Clear(false);
  Routines().Reset();
  Tweens().Reset();
  Input().Reset();
  Clock().Reset();
  CurrentView() = View();
}

Engine* Engine::Instance() { return g_engine; }

Engine::Engine(const EngineOptions& options) : options_(options) {
  ResetEngineServices();
  // Headless leaves video out, so no display is needed; the software renderer draws into a plain
  // surface.
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (options.headless ? 0 : SDL_INIT_VIDEO);
  // Touches arrive as fingers only; the mouse stays the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(flags) != 0) {
    error_ = std::string("SDL_Init: ") + SDL_GetError();
    LogError(error_);
    return;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (!TTF_WasInit()) TTF_Init();

  if (options.headless) {
    int w = options.width > 0 ? options.width : static_cast<int>(kReferenceWidth);
    int h = options.height > 0 ? options.height : static_cast<int>(kReferenceHeight);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    int w = options.width, h = options.height;
    // One missing dimension replaces both, so a lone width or height is not kept.
    if (w <= 0 || h <= 0) DefaultWindowSize(w, h);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  // Catches a failed surface, window or renderer alike. Returning here leaves renderer_ null,
  // which is what Ok() tests, and g_engine unchanged.
  if (!sdlRenderer_) {
    error_ = std::string("No renderer: ") + SDL_GetError();
    LogError(error_);
    return;
  }
  SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
  renderer_ = std::make_unique<Renderer>(sdlRenderer_);
  CurrentView().SetScreenSize(renderer_->OutputWidth(), renderer_->OutputHeight());
  SetAssetRenderer(sdlRenderer_);
  SetPictureCacheFolder(options.pictureCache ? *options.pictureCache : DefaultPictureCacheFolder());
  // Must follow SetScreenSize, which gives the view the size its scale is read after. The floor of
  // 1 keeps small windows from lowering the raster scale.
  SetSvgRasterScale(std::max(1.0f, CurrentView().Scale()));
  // A headless game plays to no one: it keeps its sound state on the silent output.
  if (options.audio) Audio().Open(!options.headless);
  if (options.gui) gui_ = std::make_unique<GuiLayer>(sdlRenderer_);
  // Set last, so Instance() does not hand out an engine whose start failed or is still under way.
  g_engine = this;
}

Engine::~Engine() {
  // Another engine may have taken the slot since; only its current holder clears it.
  if (g_engine == this) g_engine = nullptr;
  // Everything holding textures goes before the renderer.
  CurrentScene().Clear(false);
  Routines().Reset();
  Tweens().Reset();
  gui_.reset();
  StopPreparingPictures();
  ClearAssetCaches();
  Audio().Close();
  SetAssetRenderer(nullptr);
  renderer_.reset();
  // The renderer draws into the surface or window, so it is destroyed before them. The null checks
  // matter because this also runs after a start that stopped half way.
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

int Engine::ScreenWidth() const { return renderer_ ? renderer_->OutputWidth() : 0; }
int Engine::ScreenHeight() const { return renderer_ ? renderer_->OutputHeight() : 0; }

// Handles count up from 1 and are not reused, so a stale handle cannot remove a later hook.
int Engine::AddFrameHook(std::function<void(float)> hook) {
  hooks_.push_back({nextHook_, std::move(hook)});
  return nextHook_++;
}

void Engine::RemoveFrameHook(int handle) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.handle == handle; }),
               hooks_.end());
}

// Only records the request, so the running frame finishes on the old scene. A second valid request
// in the same frame replaces the first.
bool Engine::LoadScene(int index) {
  if (index < 0 || static_cast<size_t>(index) >= buildScenes_.size()) return false;
  pendingScene_ = index;
  return true;
}

bool Engine::LoadSceneNow(int index) {
  if (index < 0 || static_cast<size_t>(index) >= buildScenes_.size()) return false;
  CurrentScene().Clear(true);
  // Set before building, so the index names this scene even when it fails to build.
  sceneIndex_ = index;
  const std::string& path = buildScenes_[static_cast<size_t>(index)];
  std::vector<std::string> errors;
  // Gathers the error lines logged while the scene is built. The sink refers to the local vector,
  // so it must be removed before this method returns; removing it before the summary is logged
  // also keeps that line from being listed twice.
  int sink = AddLogSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  bool built = CreateObject(path) != nullptr;
  RemoveLogSink(sink);
  if (built) return true;
  errors.push_back("The scene " + path + " did not load");
  LogError(errors.back());
  if (sceneFailure_) sceneFailure_(path, errors);
  return false;
}

void Engine::PumpEvents() {
  SDL_Event e;
  int outW = ScreenWidth(), outH = ScreenHeight();
  int winW = outW, winH = outH;
  if (window_) SDL_GetWindowSize(window_, &winW, &winH);
  // Renderer pixels per window point: a 400-point window with 800 pixels of output gives 2, so a
  // click at x = 100 becomes 200. A zero window size falls back to 1.
  float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
  float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (gui_) gui_->HandleEvent(e, sx, sy);
    bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
    // An overlay that wants the pointer keeps mouse events from the game, except while the game's
    // pointer is held; then they pass on, so a press begun in the game also gets its release.
    if (pointer && gui_ && gui_->WantsPointer() && !Input().PointerHeld()) continue;
    if (pointer) {
      // Mouse coordinates are window points; the canvas works in renderer pixels.
      SDL_Event scaled = e;
      if (e.type == SDL_MOUSEMOTION) {
        scaled.motion.x = static_cast<Sint32>(static_cast<float>(e.motion.x) * sx);
        scaled.motion.y = static_cast<Sint32>(static_cast<float>(e.motion.y) * sy);
      } else {
        scaled.button.x = static_cast<Sint32>(static_cast<float>(e.button.x) * sx);
        scaled.button.y = static_cast<Sint32>(static_cast<float>(e.button.y) * sy);
      }
      Input().HandleSdlEvent(scaled, outW, outH);
    } else {
      Input().HandleSdlEvent(e, outW, outH);
    }
  }
}

// Draws without presenting, so both Step and SaveScreenshot can use it. The size is read again
// because the events handled earlier in the frame may have resized the window; layouts need it
// before the canvases draw, and the overlays go on top.
void Engine::DrawFrame() {
  CurrentView().SetScreenSize(ScreenWidth(), ScreenHeight());
  ApplyAllLayouts();
  renderer_->Clear(clear_);
  DrawCanvases(*renderer_);
  if (gui_) gui_->Frame(Clock().UnscaledDeltaTime(), ScreenWidth(), ScreenHeight());
}

void Engine::Step(float realSeconds) {
  if (!renderer_) return;
  FrameClock& clock = Clock();
  clock.BeginFrame(realSeconds);
  CurrentView().SetScreenSize(ScreenWidth(), ScreenHeight());
  PumpEvents();
  RunMainThreadQueue();
  Input().ProcessFrame();

  Scene& scene = CurrentScene();
  // The number of due steps is taken once, before the loop, and may be zero.
  for (int i = clock.TakeFixedSteps(); i > 0; --i) {
    scene.ForEachLiveComponent([&](Component& c) { c.FixedUpdate(clock.FixedDeltaTime()); });
    Routines().ResumeAfterFixedStep();
  }
  float dt = clock.DeltaTime();
  scene.ForEachLiveComponent([&](Component& c) { c.Update(dt); });
  // Hooks may add or remove hooks while they run, so a copy is walked: an added hook first runs
  // next frame, and a removed one may still run in this frame.
  auto hooks = hooks_;
  for (auto& h : hooks) h.fn(dt);
  Routines().ResumeAfterUpdate();
  Tweens().Advance(dt, clock.UnscaledDeltaTime());
  Audio().Update();
  scene.ForEachLiveComponent([&](Component& c) { c.LateUpdate(dt); });

  DrawFrame();
  if (window_) SDL_RenderPresent(sdlRenderer_);
  Routines().ResumeAtEndOfFrame();
  scene.FlushDestroyed();
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    // Cleared before loading, so a LoadScene call made while the new scene is built survives to
    // the next frame.
    pendingScene_ = -1;
    LoadSceneNow(index);
  }
}

void Engine::Run(long long maxFrames) {
  long long frames = 0;
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
    float target = Clock().TargetFrameSeconds();
    if (options_.headless) {
      // Simulated time does not depend on how fast the machine runs; without a target each frame
      // counts as 1/60 second.
      Step(target > 0 ? target : 1.0f / 60.0f);
    } else {
      Uint64 now = SDL_GetPerformanceCounter();
      Step(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq)));
      // Holds the start of this frame, not its end, so the delay below counts towards the next
      // frame's duration.
      last = now;
      // Pace to the target frame rate.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
      // With a 1/60 second target and 4 ms spent, 12.67 ms remain and the cast waits 12.
      if (target > 0 && spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
    ++frames;
  }
}

bool Engine::SaveScreenshot(const std::string& file) {
  if (!renderer_) return false;
  // Drawn again because the contents of a window's back buffer are undefined after a present; the
  // pixels must be read before the next one.
  DrawFrame();
  SDL_Surface* shot = surface_;
  bool owned = false;
  if (!shot) {
    int w = ScreenWidth(), h = ScreenHeight();
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    owned = true;
    SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  }
  bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok) LogError("Cannot write " + file + ": " + IMG_GetError());
  // Only the read-back copy is freed; the headless surface belongs to the engine and is still
  // drawn into.
  if (owned) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace eng
