#pragma once
// The sound output the shell plays through. The engine implements it (SDL_mixer, or a silent
// backend that keeps the same state when no device opens); tests fake it.
#include <functional>
#include <memory>
#include <string>

namespace dungeon {

// A loaded sound.
class IAudioClip {
 public:
  virtual ~IAudioClip() = default;
  // The file name without directory and extension: "music/UI_GoldPick.mp3" -> "UI_GoldPick".
  virtual const std::string& Name() const = 0;
  virtual float Length() const = 0;  // seconds
};
using AudioClipPtr = std::shared_ptr<const IAudioClip>;

// One playback source (an effect channel, or the music stream).
class IAudioSource {
 public:
  virtual ~IAudioSource() = default;
  virtual void SetClip(AudioClipPtr clip) = 0;
  virtual const AudioClipPtr& Clip() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool Loop() const = 0;
  // Starts the clip from its beginning; nothing without a clip.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // Seconds into the clip.
  virtual float Position() const = 0;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  // Loads a clip by resource path; null when it is missing (the loader logs
  // "Path not found:[" + path without extension + "]").
  virtual AudioClipPtr LoadClip(const std::string& path) = 0;
  // The same, finished on the main thread on a later frame, never inside this call; nothing
  // is logged for a miss.
  virtual void LoadClipAsync(const std::string& path, std::function<void(AudioClipPtr)> done) = 0;
  // A new effect source: no clip, loop off, not playing.
  virtual std::unique_ptr<IAudioSource> CreateSource() = 0;
  // The one background-music stream.
  virtual IAudioSource& MusicSource() = 0;
};

}  // namespace dungeon
