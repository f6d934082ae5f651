/*
 * Stands in for the audio backend without making a sound: a clip is a name with a length, and
 * playing time passes only when Advance is called. Clips are registered under their resource name
 * and found again by direct or queued loads, which a test finishes in the order it wants. Effect
 * sources and the music source count their starts in one shared map.
 */
#include "support/fake_audio.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace dungeon::fake {

void AudioSource::Play() {
  // Without a clip nothing starts and nothing is counted. Playing again while already playing
  // restarts at 0 and counts as another start.
  if (!clip) return;
  playing = true;
  position = 0;
  ++plays;
  if (playLog) ++(*playLog)[clip->Name()];
}

void AudioBackend::AddClip(const std::string& path, float length) { clips_[eng::ResourceName(path)] = length; }

AudioClipPtr AudioBackend::Find(const std::string& path) const {
  auto it = clips_.find(eng::ResourceName(path));
  if (it == clips_.end()) return nullptr;
  // The map key keeps the folder, but the clip's name is the part after the last slash: music/X
  // becomes X, which is also the key of the start counts.
  auto slash = it->first.find_last_of('/');
  return std::make_shared<AudioClip>(slash == std::string::npos ? it->first : it->first.substr(slash + 1), it->second);
}

AudioClipPtr AudioBackend::LoadClip(const std::string& path) {
  ++syncLoads;
  auto clip = Find(path);
  if (!clip) eng::LogError("Path not found:[" + eng::ResourceName(path) + "]");
  return clip;
}

void AudioBackend::LoadClipAsync(const std::string& path, std::function<void(AudioClipPtr)> done) {
  // A clip that isn't found reaches the callback as null and, unlike in LoadClip, logs no error.
  if (loadsFinishAtOnce) return done(Find(path));
  loads_.push_back({path, std::move(done)});
}

void AudioBackend::AddShippedClips(float length) {
  // Passing the error code makes a missing folder an empty range instead of an exception, so no
  // clips are added then.
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(eng::ResourceRoot() / "music", ec))
    AddClip("music/" + file.path().filename().string(), length);
}

std::unique_ptr<IAudioSource> AudioBackend::CreateSource() {
  auto source = std::make_unique<AudioSource>();
  source->playLog = &played;
  sources.push_back(source.get());
  return source;
}

void AudioBackend::FinishLoad(std::size_t index) {
  if (index >= loads_.size()) return;
  // The load is taken out of the queue before its callback runs, because the callback may ask for
  // another load and change the queue.
  auto load = std::move(loads_[index]);
  loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(index));
  load.done(Find(load.path));
}

void AudioBackend::FinishAllLoads() {
  while (!loads_.empty()) FinishLoad(0);
}

void AudioBackend::Advance(float seconds) {
  for (auto* s : sources)
    if (s->playing) s->position += seconds;
  if (music.playing) music.position += seconds;
}

std::vector<std::string> AudioBackend::PlayingEffects() const {
  std::vector<std::string> names;
  for (auto* s : sources)
    if (s->playing && s->clip) names.push_back(s->clip->Name());
  return names;
}

}  // namespace dungeon::fake
