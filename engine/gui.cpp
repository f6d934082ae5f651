/*
 * Runs an ImGui context on top of an SDL renderer. HandleEvent stores pointer, button and wheel
 * state and passes typed text straight to ImGui; Frame copies that state into ImGui's IO, runs the
 * hooks between NewFrame and Render, then draws the resulting lists. ImGui works on one global
 * current context, so this layer's own is selected before ImGui is used. The renderer is borrowed
 * and must outlive the layer, whose destructor frees the font texture.
 */
#include "engine/gui.h"

#include <imgui.h>

#include <algorithm>

#include "engine/assets.h"

namespace eng {

GuiLayer::GuiLayer(SDL_Renderer* renderer) : renderer_(renderer) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.BackendRendererName = "dungeon_sdl_geometry";
  // Render honours VtxOffset, so 16-bit indices can still serve a list of more than 65536
  // vertices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::StyleColorsDark();

  auto font = LoadFont(kDefaultFont);
  if (font) {
    // The first font added becomes ImGui's default, so the 16 pixel size has to come before the 20
    // pixel one.
    io.Fonts->AddFontFromFileTTF(font->File().c_str(), 16.0f);
    large_ = io.Fonts->AddFontFromFileTTF(font->File().c_str(), 20.0f);
  }
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  if (!large_) large_ = io.Fonts->Fonts[0];

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Builds the atlas, so every font must have been added by now. At four bytes a pixel, a 512 wide
  // atlas has a pitch of 2048.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (fontTexture_) {
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fontTexture_, SDL_ScaleModeLinear);
  }
  // Comes back as cmd.GetTexID() in Render.
  io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_));
}

GuiLayer::~GuiLayer() {
  ImGui::SetCurrentContext(context_);
  ImGui::DestroyContext(context_);
  if (fontTexture_) SDL_DestroyTexture(fontTexture_);
}

void GuiLayer::HandleEvent(const SDL_Event& e, float sx, float sy) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      mouseX_ = static_cast<float>(e.motion.x) * sx;
      mouseY_ = static_cast<float>(e.motion.y) * sy;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b >= 0) mouseDown_[b] = e.type == SDL_MOUSEBUTTONDOWN;
      mouseX_ = static_cast<float>(e.button.x) * sx;
      mouseY_ = static_cast<float>(e.button.y) * sy;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Several wheel events may arrive between two frames; Frame hands over their sum and zeroes
      // it.
      wheel_ += static_cast<float>(e.wheel.y);
      break;
    case SDL_TEXTINPUT:
      ImGui::SetCurrentContext(context_);
      ImGui::GetIO().AddInputCharactersUTF8(e.text.text);
      break;
    default:
      break;
  }
}

bool GuiLayer::WantsPointer() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetIO().WantCaptureMouse;
}

int GuiLayer::AddHook(std::function<void()> hook) {
  // Handles count up from 1 and are not reused, so removing a stale one does nothing.
  hooks_.push_back({next_, std::move(hook)});
  return next_++;
}

void GuiLayer::RemoveHook(int handle) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.handle == handle; }),
               hooks_.end());
}

void GuiLayer::Frame(float dt, int width, int height) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui needs a positive time step, so a dt of 0 counts as 1/60 second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  io.MousePos = ImVec2(mouseX_, mouseY_);
  for (int i = 0; i < 3; ++i) io.MouseDown[i] = mouseDown_[i];
  io.MouseWheel = wheel_;
  wheel_ = 0;
  ImGui::NewFrame();
  // Hooks may add or remove hooks while they run; the copy keeps this loop valid and the change
  // shows from the next frame.
  auto hooks = hooks_;
  for (auto& h : hooks) h.fn();
  ImGui::Render();
  Render(ImGui::GetDrawData());
}

void GuiLayer::Render(ImDrawData* data) {
  if (!data || data->CmdListsCount == 0) return;
  ImVec2 origin = data->DisplayPos;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* verts = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // The reset request needs no work, since each drawn command sets its own clip rectangle.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      // ClipRect holds two corners, SDL wants a corner and a size: (10, 20, 110, 70) with origin 0
      // becomes x 10, y 20, w 100, h 50.
      SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - origin.x), static_cast<int>(cmd.ClipRect.y - origin.y),
                    static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      // The command's indices count from VtxOffset, so the vertex count passed below is what
      // remains after it.
      const ImDrawVert* base = verts + cmd.VtxOffset;
      // ImDrawVert holds position, uv and a packed RGBA colour: hand SDL the three streams.
      const auto* bytes = reinterpret_cast<const Uint8*>(base);
      SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()),
                            reinterpret_cast<const float*>(bytes + offsetof(ImDrawVert, pos)), sizeof(ImDrawVert),
                            reinterpret_cast<const SDL_Color*>(bytes + offsetof(ImDrawVert, col)), sizeof(ImDrawVert),
                            reinterpret_cast<const float*>(bytes + offsetof(ImDrawVert, uv)), sizeof(ImDrawVert),
                            list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                            static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace eng
