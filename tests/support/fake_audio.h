#pragma once
// An audio backend for tests: clips by resource name with a settable length, sources that
// keep their playing state and position, and asynchronous loads finished on demand in any order.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/audio_backend.h"

namespace dungeon::fake {

class AudioClip : public IAudioClip {
 public:
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
  const std::string& Name() const override { return name_; }
  float Length() const override { return length_; }

 private:
  std::string name_;
  float length_;
};

class AudioSource : public IAudioSource {
 public:
  void SetClip(AudioClipPtr c) override { clip = std::move(c); }
  const AudioClipPtr& Clip() const override { return clip; }
  void SetLoop(bool l) override { loop = l; }
  bool Loop() const override { return loop; }
  void Play() override;
  void Stop() override { playing = false; }
  bool IsPlaying() const override { return playing; }
  float Position() const override { return position; }

  AudioClipPtr clip;
  bool loop = false, playing = false;
  float position = 0;
  int plays = 0;
  std::map<std::string, int>* playLog = nullptr;  // counts each start by clip name
};

class AudioBackend : public IAudioBackend {
 public:
  AudioBackend() { music.playLog = &played; }
  // Makes "music/X.mp3" loadable (matched by resource name, so "music/X.ogg" finds it too).
  void AddClip(const std::string& path, float length);
  AudioClipPtr LoadClip(const std::string& path) override;
  void LoadClipAsync(const std::string& path, std::function<void(AudioClipPtr)> done) override;
  std::unique_ptr<IAudioSource> CreateSource() override;
  IAudioSource& MusicSource() override { return music; }

  // Finishes the asynchronous load at that place in the queue (0: the oldest).
  void FinishLoad(std::size_t index = 0);
  void FinishAllLoads();
  std::size_t PendingLoads() const { return loads_.size(); }
  // Moves every playing source (effects and music) on by that many seconds.
  void Advance(float seconds);
  // Clip names of the effect sources now playing, in creation order of the sources.
  std::vector<std::string> PlayingEffects() const;

  // Makes every sound under the resources' "music" folder loadable, each that long.
  void AddShippedClips(float length);

  AudioSource music;
  std::vector<AudioSource*> sources;  // effect sources, owned by the AudioManager
  std::map<std::string, int> played;  // starts of every source (music too) by clip name
  bool loadsFinishAtOnce = false;      // asynchronous loads answer inside the call
  int syncLoads = 0;

 private:
  AudioClipPtr Find(const std::string& path) const;
  std::map<std::string, float> clips_;
  struct Load {
    std::string path;
    std::function<void(AudioClipPtr)> done;
  };
  std::deque<Load> loads_;
};

}  // namespace dungeon::fake
