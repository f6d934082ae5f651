/*
 * Answers the shell's platform calls from the engine's clock, input and current view, and from
 * three bound scene nodes. The node references are locked at each call, so a node that is gone
 * gives a fallback value or a call that does nothing. Languages come from SDL first and from the
 * environment otherwise.
 */
#include "shell/sdl/engine_platform.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/input.h"

namespace dungeon {

void EnginePlatform::SetTargetFrameRate(int fps) { eng::Clock().SetTargetFrameRate(fps); }
int EnginePlatform::GetTargetFrameRate() const { return eng::Clock().TargetFrameRate(); }
void EnginePlatform::SetMultiTouchEnabled(bool enabled) { eng::Input().SetMultiTouchEnabled(enabled); }
int EnginePlatform::ScreenWidth() const { return eng::CurrentView().ScreenWidth(); }
int EnginePlatform::ScreenHeight() const { return eng::CurrentView().ScreenHeight(); }

float EnginePlatform::ReferenceWidth() const {
  auto n = uiCanvas.lock();
  auto* s = n ? n->GetComponent<eng::CanvasScaler>() : nullptr;
  return s ? s->referenceResolution.x : eng::kReferenceWidth;
}

float EnginePlatform::ReferenceHeight() const {
  auto n = uiCanvas.lock();
  auto* s = n ? n->GetComponent<eng::CanvasScaler>() : nullptr;
  return s ? s->referenceResolution.y : eng::kReferenceHeight;
}

void EnginePlatform::SetSceneTouchEnabled(bool enabled) {
  auto n = sceneCanvas.lock();
  if (auto* r = n ? n->GetComponent<eng::GraphicRaycaster>() : nullptr) r->SetEnabled(enabled);
}

void EnginePlatform::SetLoadingVisible(bool visible) {
  if (auto n = loading.lock()) n->SetActive(visible);
}

std::string LocaleFromEnvironment(const char* value) {
  if (!value || !*value) return {};
  std::string s(value);
  // With neither character present the position is npos and the whole string stays. "C.UTF-8"
  // becomes "C" here, which is why the test for "C" comes after the cut.
  s = s.substr(0, s.find_first_of(".@"));
  if (s == "C" || s == "POSIX") return {};
  for (char& c : s)
    if (c == '_') c = '-';
  return s;
}

std::vector<std::string> EnginePlatform::PreferredLanguages() const {
  std::vector<std::string> out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null; the country may be null too, and
    // then "en" stands alone.
    for (SDL_Locale* l = locales; l->language; ++l)
      out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    SDL_free(locales);
  }
  // The first usable variable wins: LC_ALL=C with LANG=de_DE.UTF-8 gives "de-DE".
  if (out.empty())
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
      if (auto l = LocaleFromEnvironment(std::getenv(var)); !l.empty()) {
        out.push_back(l);
        break;
      }
  return out;
}

}  // namespace dungeon
