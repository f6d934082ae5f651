#pragma once
// The shell's sound output on the engine's mixer (or its silent output).
#include "engine/audio.h"
#include "shell/audio_backend.h"

namespace dungeon {

class EngineAudio : public IAudioBackend {
 public:
  AudioClipPtr LoadClip(const std::string& path) override;
  void LoadClipAsync(const std::string& path, std::function<void(AudioClipPtr)> done) override;
  std::unique_ptr<IAudioSource> CreateSource() override;
  IAudioSource& MusicSource() override;

 private:
  std::unique_ptr<IAudioSource> music_;
};

}  // namespace dungeon
