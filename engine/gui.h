#pragma once
// Dear ImGui overlays on the SDL renderer: our own render backend (triangles through
// SDL_RenderGeometryRaw, clip rectangles) and input feed (mouse, wheel, text).
#include <SDL2/SDL.h>

#include <functional>
#include <vector>

struct ImGuiContext;
struct ImFont;
struct ImDrawData;

namespace eng {

class GuiLayer {
 public:
  explicit GuiLayer(SDL_Renderer* renderer);
  ~GuiLayer();
  GuiLayer(const GuiLayer&) = delete;
  GuiLayer& operator=(const GuiLayer&) = delete;

  // Feeds an SDL event; `scale` turns window coordinates into renderer pixels.
  void HandleEvent(const SDL_Event& e, float scaleX, float scaleY);
  // True while a GUI window wants the pointer (the game should not get it).
  bool WantsPointer() const;
  // One GUI pass over the whole output: every hook draws its windows, then it is rendered.
  void Frame(float dt, int width, int height);
  int AddHook(std::function<void()> hook);
  void RemoveHook(int handle);
  // The text font at 20 pixels (the frame-rate box); the default one is 16.
  ImFont* LargeFont() const { return large_; }

 private:
  void Render(ImDrawData* data);
  SDL_Renderer* renderer_;
  ImGuiContext* context_ = nullptr;
  SDL_Texture* fontTexture_ = nullptr;
  ImFont* large_ = nullptr;
  float mouseX_ = -1, mouseY_ = -1;
  bool mouseDown_[3] = {false, false, false};
  float wheel_ = 0;
  struct Hook {
    int handle;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int next_ = 1;
};

}  // namespace eng
