#pragma once
// Sound effects and the background music: limits how many effects sound at once in total and
// per clip, pools the playback sources, caches the loaded clips and applies the player's
// effect and music switches (PlayerProfile). Class-level state, made by Init (the manager's start-up).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/audio_backend.h"

namespace dungeon {

class AudioManager {
 public:
  struct Settings {
    int sameEffectPlayingMaxCount = 2;
    int effectPlayingMaxCount = 3;
  };
  // Start-up: the first pooled source and the limits. Without it (or without a backend)
  // every operation does nothing. The switches are the player's (PlayerProfile).
  static void Init(IAudioBackend* backend, Settings settings);
  static void Init(IAudioBackend* backend) { Init(backend, Settings{}); }

  static void PlayEffect(const std::string& path, bool loop = false);
  static void PlayEffectAsync(const std::string& path, bool loop = false);
  static void StopEffect(const std::string& path);
  static void PlayBGM(const std::string& path, bool loop = true);
  static void StopBGM();
  static void OnSwitchChange();

  static int PlayingEffectsCount();
  static int SameEffectPlayingCount(const std::string& path);
  static IAudioSource* GetBGMSource();
  static IAudioSource* TakeSource();
  static void ReturnSource(IAudioSource* source);
  static AudioClipPtr LoadClip(const std::string& path);
  static void LoadClip(const std::string& path, std::function<void(AudioClipPtr)> done);

  // "music/UI_GoldPick.mp3" -> "UI_GoldPick".
  static std::string ClipName(std::string_view path);
  // Sources made so far (the pool and those handed out).
  static int SourceCount();
  static void ResetForTests();

 private:
  // A pooled source. Every hand-out and return gets a new token, so a release timer or a
  // load finishing for an earlier use finds a different token and leaves the source alone.
  struct Voice {
    std::unique_ptr<IAudioSource> source;
    std::uint64_t token = 0;
    std::string pendingName;  // clip name of an asynchronous play still loading
    bool IsLoading(const std::string& name) const { return !pendingName.empty() && pendingName == name; }
  };
  struct State {
    IAudioBackend* backend = nullptr;
    int sameEffectMax = 2;
    int effectMax = 3;
    std::map<std::string, AudioClipPtr> clipCache;
    std::vector<std::shared_ptr<Voice>> voices;
    std::vector<std::shared_ptr<Voice>> freeSources;
    std::vector<std::shared_ptr<Voice>> playingEffects;
    std::uint64_t bgmRequest = 0;
  };
  static State& S();
  static bool EffectsOn();
  static bool MusicOn();
  static bool MayStart(const std::string& path, bool async);
  static std::shared_ptr<Voice> TakeVoice();
  // Out of the effects, back to the pool (no double entry), with a new token.
  static void ReturnVoice(const std::shared_ptr<Voice>& voice);
  // Plays the clip on the voice and, for a one-shot, sets its release timer.
  static void Start(const std::shared_ptr<Voice>& voice, const AudioClipPtr& clip, bool loop);
  static std::shared_ptr<Voice> VoiceOf(const IAudioSource* source);
  static inline std::uint64_t nextToken = 0;
};

// Plays one configured sound through the AudioManager (click and loop sounds of pages).
class AudioPlayer {
 public:
  bool AutoPlay = false;
  std::string m_AudioPath;

  void Play(bool async = false);
  void PlayLoop(bool async = false);
  void Stop();
  // Called each time the component becomes enabled.
  void OnEnable();

 private:
  void Sound(bool async, bool loop);
};

}  // namespace dungeon
