/*
 * Plays sound effects on a growing pool of voices and music on the backend's single stream. An
 * effect passes MayStart, takes a voice, joins playingEffects and gets its clip from the cache or
 * the backend; a timer, a stop or the effects switch later returns the voice to freeSources.
 * Timers and loads outlive the calls that began them, so each carries a number drawn from
 * nextToken and does nothing to the voice or the music stream once that number is out of date.
 */
#include "shell/audio_manager.h"

#include <algorithm>
#include <utility>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "shell/timer_util.h"

namespace dungeon {

AudioManager::State& AudioManager::S() {
  static State state;
  return state;
}

void AudioManager::Init(IAudioBackend* backend, Settings settings) {
  auto& s = S();
  s.backend = backend;
  s.sameEffectMax = settings.sameEffectPlayingMaxCount;
  s.effectMax = settings.effectPlayingMaxCount;
  if (backend && s.freeSources.empty()) {
    auto first = std::make_shared<Voice>();
    // The voice goes into two lists: voices keeps it alive for good, freeSources marks it as idle.
    first->source = backend->CreateSource();
    s.voices.push_back(first);
    s.freeSources.push_back(first);
  }
}

bool AudioManager::EffectsOn() { return PlayerProfile::GetInstance().IsEffectOn(); }
bool AudioManager::MusicOn() { return PlayerProfile::GetInstance().IsMusicOn(); }

std::string AudioManager::ClipName(std::string_view path) {
  auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // The dot is looked for after the folders are cut off, so "sfx.v2/hit" gives "hit". With no dot
  // the search answers npos and the whole name stays.
  return std::string(path.substr(0, path.find_last_of('.')));
}

int AudioManager::PlayingEffectsCount() { return static_cast<int>(S().playingEffects.size()); }

// Fresh copies: started less than 0.2 s ago, or still loading for an asynchronous play.
int AudioManager::SameEffectPlayingCount(const std::string& path) {
  auto name = ClipName(path);
  int count = 0;
  for (const auto& v : S().playingEffects) {
    const auto& clip = v->source->Clip();
    if ((clip && clip->Name() == name && v->source->Position() < 0.2f) || v->IsLoading(name)) ++count;
  }
  return count;
}

// The limits as the sound design set them: more than effectMax effects already playing
// refuses (so one more than the limit still starts); the asynchronous road allows one more
// fresh copy of a clip than the synchronous one.
bool AudioManager::MayStart(const std::string& path, bool async) {
  auto& s = S();
  if (!s.backend || !EffectsOn()) return false;
  if (PlayingEffectsCount() > s.effectMax) return false;
  int same = SameEffectPlayingCount(path);
  // With sameEffectMax 3 and three fresh copies, 3 < 3 refuses a synchronous play while 3 <= 3
  // lets an asynchronous one start.
  return async ? same <= s.sameEffectMax : same < s.sameEffectMax;
}

std::shared_ptr<AudioManager::Voice> AudioManager::TakeVoice() {
  auto& s = S();
  std::shared_ptr<Voice> v;
  // The last free voice is held back: with one left, a new voice is created instead. Taking from
  // the front reuses the voice that has been idle longest.
  if (s.freeSources.size() > 1) {
    v = s.freeSources.front();
    s.freeSources.erase(s.freeSources.begin());
  } else {
    v = std::make_shared<Voice>();
    v->source = s.backend->CreateSource();
    s.voices.push_back(v);
  }
  v->token = ++nextToken;
  return v;
}

void AudioManager::ReturnVoice(const std::shared_ptr<Voice>& v) {
  auto& s = S();
  s.playingEffects.erase(std::remove(s.playingEffects.begin(), s.playingEffects.end(), v), s.playingEffects.end());
  // The search keeps a voice returned twice from being listed twice, which would let two effects
  // share one source.
  if (std::find(s.freeSources.begin(), s.freeSources.end(), v) == s.freeSources.end()) s.freeSources.push_back(v);
  // A new token cuts off callbacks from the former use. If a voice taken with token 5 is stopped
  // and gets 6, the timer holding 5 leaves it alone.
  v->token = ++nextToken;
  v->pendingName.clear();
}

void AudioManager::Start(const std::shared_ptr<Voice>& v, const AudioClipPtr& clip, bool loop) {
  v->pendingName.clear();
  v->source->SetClip(clip);
  v->source->SetLoop(loop);
  v->source->Play();
  // A looping effect has no end to wait for, so it gets no timer and keeps its place in
  // playingEffects until it is stopped.
  if (loop) return;
  std::weak_ptr<Voice> weak = v;
  TimerUtil::SetTimeOut(clip->Length(), [weak, token = v->token](float) {
    auto voice = weak.lock();
    if (!voice || voice->token != token) return;  // stopped or reused since
    voice->source->Stop();
    ReturnVoice(voice);
  });
}

void AudioManager::PlayEffect(const std::string& path, bool loop) {
  if (!MayStart(path, false)) return;
  auto v = TakeVoice();
  S().playingEffects.push_back(v);
  auto clip = LoadClip(path);
  if (!clip) {
    eng::LogError("clip is null with path:" + path);
    ReturnVoice(v);
    return;
  }
  Start(v, clip, loop);
}

void AudioManager::PlayEffectAsync(const std::string& path, bool loop) {
  if (!MayStart(path, true)) return;
  auto v = TakeVoice();
  S().playingEffects.push_back(v);
  // A reused source still holds its former clip, and StopEffect would match this voice by that old
  // name during the load.
  v->source->SetClip(nullptr);
  // Must be set before LoadClip: a cached clip calls back inside that call, and Start then clears
  // the name.
  v->pendingName = ClipName(path);
  std::weak_ptr<Voice> weak = v;
  LoadClip(path, [weak, token = v->token, loop, path](AudioClipPtr clip) {
    if (!clip) eng::LogError("clip is null with path:" + path);
    auto voice = weak.lock();
    if (!voice || voice->token != token) return;  // stopped or switched off while loading
    if (!clip) {
      ReturnVoice(voice);
      return;
    }
    Start(voice, clip, loop);
  });
}

void AudioManager::StopEffect(const std::string& path) {
  auto name = ClipName(path);
  // Walks a copy, because ReturnVoice erases from playingEffects and would invalidate the
  // iterators of the live list.
  auto playing = S().playingEffects;
  for (auto it = playing.rbegin(); it != playing.rend(); ++it) {
    const auto& clip = (*it)->source->Clip();
    if ((clip && clip->Name() == name) || (*it)->IsLoading(name)) {
      (*it)->source->Stop();
      ReturnVoice(*it);
    }
  }
}

IAudioSource* AudioManager::GetBGMSource() { return S().backend ? &S().backend->MusicSource() : nullptr; }

void AudioManager::PlayBGM(const std::string& path, bool loop) {
  auto* m = GetBGMSource();
  if (!m) return;
  // Names are compared without folder or extension; a track already playing goes on from where it
  // is and keeps its loop setting.
  if (m->IsPlaying() && m->Clip() && m->Clip()->Name() == ClipName(path)) return;
  m->Stop();
  // Only the latest request may set the music: an older load finishing later is ignored.
  auto request = S().bgmRequest = ++nextToken;
  LoadClip(path, [request, loop, path](AudioClipPtr clip) {
    if (!clip) eng::LogError("clip is null with path:" + path);
    auto* music = GetBGMSource();
    if (!music || request != S().bgmRequest) return;
    // Set even when music is off, so OnSwitchChange has a clip to start later. After a failed load
    // this is null, which removes the former track.
    music->SetClip(std::move(clip));
    music->SetLoop(loop);
    if (MusicOn()) music->Play();
  });
}

void AudioManager::StopBGM() {
  auto* m = GetBGMSource();
  if (!m) return;
  m->Stop();
  S().bgmRequest = ++nextToken;  // a load still on its way must not start the music again
}

// Reads the switches from the profile, so the new setting must be stored there before this is
// called.
void AudioManager::OnSwitchChange() {
  if (auto* m = GetBGMSource()) {
    if (!MusicOn())
      m->Stop();
    else if (!m->IsPlaying())
      m->Play();
  }
  if (EffectsOn()) return;
  auto playing = S().playingEffects;
  for (auto it = playing.rbegin(); it != playing.rend(); ++it) {
    (*it)->source->Stop();
    ReturnVoice(*it);
  }
}

// The voice does not join playingEffects, so the limits, StopEffect and OnSwitchChange pass it by.
// The pool still owns the source; the caller gives it back through ReturnSource.
IAudioSource* AudioManager::TakeSource() { return S().backend ? TakeVoice()->source.get() : nullptr; }

std::shared_ptr<AudioManager::Voice> AudioManager::VoiceOf(const IAudioSource* source) {
  for (const auto& v : S().voices)
    if (v->source.get() == source) return v;
  return nullptr;
}

void AudioManager::ReturnSource(IAudioSource* source) {
  if (auto v = VoiceOf(source)) ReturnVoice(v);
}

AudioClipPtr AudioManager::LoadClip(const std::string& path) {
  auto& s = S();
  if (auto it = s.clipCache.find(path); it != s.clipCache.end()) return it->second;
  auto clip = s.backend ? s.backend->LoadClip(path) : nullptr;
  // A miss is stored as null too, so later requests for the path are answered from the cache
  // without asking the backend again.
  s.clipCache[path] = clip;
  return clip;
}

void AudioManager::LoadClip(const std::string& path, std::function<void(AudioClipPtr)> done) {
  auto& s = S();
  if (auto it = s.clipCache.find(path); it != s.clipCache.end()) {
    // For a cached path, done runs before this call returns, so callers must have their state
    // ready first.
    done(it->second);
    return;
  }
  if (!s.backend) return;
  s.backend->LoadClipAsync(path, [path, done = std::move(done)](AudioClipPtr clip) {
    S().clipCache[path] = clip;
    done(std::move(clip));
  });
}

int AudioManager::SourceCount() { return static_cast<int>(S().voices.size()); }

// Dropping the voices lets the weak pointers in waiting timers and loads expire, so those
// callbacks find no voice to act on.
void AudioManager::ResetForTests() { S() = State{}; }

void AudioPlayer::Play(bool async) { Sound(async, false); }
void AudioPlayer::PlayLoop(bool async) { Sound(async, true); }

void AudioPlayer::Sound(bool async, bool loop) {
  if (m_AudioPath.empty()) return;
  if (async)
    AudioManager::PlayEffectAsync(m_AudioPath, loop);
  else
    AudioManager::PlayEffect(m_AudioPath, loop);
}

// Works by clip name, so copies of the same sound started elsewhere stop as well.
void AudioPlayer::Stop() { AudioManager::StopEffect(m_AudioPath); }

void AudioPlayer::OnEnable() {
  if (AutoPlay) Play(false);
}

}  // namespace dungeon
