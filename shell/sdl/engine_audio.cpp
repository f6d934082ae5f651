/*
 * Adapts the engine's clips and sources to the game's audio interfaces. Loaded engine clips are
 * wrapped in EngineClip, and Source unwraps them again when a clip is set. Effects get a new
 * source per request, owned by the caller, while music shares one streaming source that stays with
 * EngineAudio.
 */
#include "shell/sdl/engine_audio.h"

#include "engine/assets.h"

namespace dungeon {

namespace {

class EngineClip : public IAudioClip {
 public:
  explicit EngineClip(std::shared_ptr<eng::AudioClip> clip) : clip_(std::move(clip)) {}
  const std::string& Name() const override { return clip_->Name(); }
  float Length() const override { return clip_->Length(); }
  const std::shared_ptr<eng::AudioClip>& Engine() const { return clip_; }

 private:
  std::shared_ptr<eng::AudioClip> clip_;
};

// A failed load stays a null pointer instead of becoming a wrapper around nothing, since
// EngineClip uses its clip unchecked.
AudioClipPtr Wrap(std::shared_ptr<eng::AudioClip> clip) {
  return clip ? std::make_shared<const EngineClip>(std::move(clip)) : nullptr;
}

class Source : public IAudioSource {
 public:
  explicit Source(bool music) { source_.streaming = music; }
  void SetClip(AudioClipPtr clip) override {
    clip_ = std::move(clip);
    // A null clip, or one of another IAudioClip type, leaves the engine source without a clip,
    // though Clip() still returns what was set.
    auto* c = dynamic_cast<const EngineClip*>(clip_.get());
    source_.clip = c ? c->Engine() : nullptr;
  }
  const AudioClipPtr& Clip() const override { return clip_; }
  void SetLoop(bool loop) override { source_.loop = loop; }
  bool Loop() const override { return source_.loop; }
  void Play() override { source_.Play(); }
  void Stop() override { source_.Stop(); }
  bool IsPlaying() const override { return source_.IsPlaying(); }
  float Position() const override { return source_.Time(); }

 private:
  AudioClipPtr clip_;
  eng::AudioSource source_;
};

}  // namespace

AudioClipPtr EngineAudio::LoadClip(const std::string& path) { return Wrap(eng::LoadAudioClip(path)); }

void EngineAudio::LoadClipAsync(const std::string& path, std::function<void(AudioClipPtr)> done) {
  eng::LoadAudioClipAsync(path, [done = std::move(done)](std::shared_ptr<eng::AudioClip> clip) {
    // An empty callback is allowed; otherwise it gets the wrapped clip, or null when the engine
    // hands over none.
    if (done) done(Wrap(std::move(clip)));
  });
}

std::unique_ptr<IAudioSource> EngineAudio::CreateSource() { return std::make_unique<Source>(false); }

IAudioSource& EngineAudio::MusicSource() {
  // Made at the first request; later calls return the same source, so its clip and loop setting
  // carry over.
  if (!music_) music_ = std::make_unique<Source>(true);
  return *music_;
}

}  // namespace dungeon
