/*
 * Opens sound files as clips and plays them as numbered voices on one shared output. An
 * AudioSource keeps only its voice number; the output maps it to the clip, the start time and the
 * mixer channel. Whether a voice has ended, and where it stands, follow from the clock and the
 * clip's length, so voices run on even without a mixer. Voice 0 means none, and a number that is
 * no longer known is ignored.
 */
#include "engine/audio.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {

AudioOutput& Audio() {
  // Never destroyed: sources held by other statics stop their voices when those go, whatever the
  // order; the engine closes the output itself when it shuts down.
  static AudioOutput* out = new AudioOutput;
  return *out;
}

// ------------------------------------------------------------------ clips

AudioClip::AudioClip(std::string name, std::string file, float length, Mix_Music* music)
    : name_(std::move(name)), file_(std::move(file)), length_(length), music_(music) {}

AudioClip::~AudioClip() {
  // Safe after the mixer closed too: both only free memory then.
  if (music_) Mix_FreeMusic(music_);
  if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::Chunk() {
  // The attempt counts only when there is a mixer, so a clip asked too early can still load later,
  // while a file that failed is not tried again.
  if (!triedChunk_ && Audio().HasMixer()) {
    triedChunk_ = true;
    chunk_ = Mix_LoadWAV(file_.c_str());
  }
  return chunk_;
}

namespace {

// Without a mixer nothing decodes the file, so it is checked as far as it can be: a WAV file by
// its header (which also gives its length), another by the signature its format starts with.
// Answers the reason it cannot be read, or nothing.
std::optional<std::string> CheckWithoutMixer(const std::string& file, float& length) {
  length = 0;
  std::string ext = std::filesystem::path(file).extension().string();
  if (ext == ".wav") {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) return std::string(SDL_GetError());
    SDL_FreeWAV(buf);
    int bytes = SDL_AUDIO_BITSIZE(wav.format) / 8;
    // For example 44100 samples, 2 channels and 2 bytes give 176400 bytes per second, so 352800
    // bytes last 2 seconds.
    double perSecond = static_cast<double>(wav.freq) * wav.channels * bytes;
    length = perSecond > 0 ? static_cast<float>(len / perSecond) : 0;
    return std::nullopt;
  }
  unsigned char head[4] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() < static_cast<std::streamsize>(sizeof head)) return std::string("too short");
  // An MP3 starts with an ID3 tag or with a frame, whose first eleven bits are all set: 0xFF and
  // the top three bits of the next byte. The length stays 0 for Ogg and MP3 files here.
  bool known = ext == ".ogg" ? std::memcmp(head, "OggS", 4) == 0
                             : std::memcmp(head, "ID3", 3) == 0 || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
  if (!known) return std::string("not an ") + (ext == ".ogg" ? "Ogg" : "MP3") + " file";
  return std::nullopt;
}

std::string Stem(const std::string& file) {
  std::string name = ResourceName(file);
  auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::shared_ptr<AudioClip> OpenAudioClip(std::string_view path) {
  auto file = FindResource(path, {".ogg", ".wav", ".mp3"});
  if (!file) return nullptr;
  std::string f = file->string();
  float length = 0;
  Mix_Music* music = nullptr;
  if (Audio().HasMixer()) {
    music = Mix_LoadMUS(f.c_str());
    if (!music) {
      LogError("Cannot read sound " + f + ": " + Mix_GetError());
      return nullptr;
    }
    // The duration is negative when the mixer cannot tell it; the length is then 0.
    double d = Mix_MusicDuration(music);
    length = d > 0 ? static_cast<float>(d) : 0;
  } else if (auto why = CheckWithoutMixer(f, length)) {
    LogError("Cannot read sound " + f + ": " + *why);
    return nullptr;
  }
  // The clip takes over the music handle and frees it in its destructor.
  return std::make_shared<AudioClip>(Stem(f), f, length, music);
}

// ------------------------------------------------------------------ output

void AudioOutput::Open(bool useDevice) {
  if (mixer_) return;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  silent_ = driver && std::strcmp(driver, "dummy") == 0;
  auto open = [&] {
    return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0 && Mix_AllocateChannels(32) > 0;
  };
  if (useDevice && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    ownsAudio_ = true;
    mixer_ = open();
  }
  if (!mixer_) {
    // No device: the dummy driver still decodes (and so knows lengths) but plays nothing.
    silent_ = true;
    // SDL picks the driver when its audio part starts, so the first start is undone before the
    // hint can take effect.
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ownsAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The hint is needed only during the start above; left in place, it would force the dummy
    // driver on a later Open too.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    mixer_ = ownsAudio_ && open();
  }
  if (mixer_) Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (!mixer_) LogWarning(std::string("No sound: ") + SDL_GetError());
}

void AudioOutput::Close() {
  // Voices go first, so clips that only they held are freed while the mixer is still open. The
  // numbering goes on, so an old voice number does not meet a new voice after reopening.
  voices_.clear();
  musicVoice_ = 0;
  if (mixer_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
  }
  mixer_ = false;
  if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsAudio_ = false;
  silent_ = true;
}

bool AudioOutput::Finished(const Voice& v) const {
  // A looping voice ends only through Stop or Close. Otherwise the clock decides, and a clip of
  // length 0 counts as finished at once.
  if (v.loop) return false;
  return Clock().RealTime() - v.start >= static_cast<double>(v.clip->Length());
}

int AudioOutput::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool music) {
  if (!clip) return 0;
  int id = next_++;
  Voice v{clip, loop, music, Clock().RealTime(), -1};
  // The volume is limited to 0..1 and scaled to the mixer's range of 0..128, so 0.5 gives 64.
  int mixVolume = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (music) {
    // The mixer plays one music at a time. The old voice must go before musicVoice_ takes the new
    // number, since Stop clears it.
    if (musicVoice_) Stop(musicVoice_);
    musicVoice_ = id;
    if (mixer_ && clip->Music()) {
      Mix_VolumeMusic(mixVolume);
      // The two calls count differently: here 1 means played once, while for a channel 0 means no
      // repeats. In both, -1 loops.
      Mix_PlayMusic(clip->Music(), loop ? -1 : 1);
    }
  } else if (mixer_) {
    if (Mix_Chunk* chunk = clip->Chunk()) {
      // Gives -1 when no channel is free. The voice is still recorded and runs by the clock, but
      // nothing is heard.
      v.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (v.channel >= 0) Mix_Volume(v.channel, mixVolume);
    }
  }
  voices_[id] = v;
  return id;
}

void AudioOutput::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The mixer reuses channels, so a voice's channel may already play another sound. It is halted
  // only while this voice is unfinished by the clock and the channel still holds this clip's
  // chunk.
  if (mixer_) {
    if (it->second.music) Mix_HaltMusic();
    else if (int ch = it->second.channel; ch >= 0 && !Finished(it->second) && Mix_GetChunk(ch) == it->second.clip->Chunk())
      Mix_HaltChannel(ch);
  }
  if (voice == musicVoice_) musicVoice_ = 0;
  voices_.erase(it);
}

bool AudioOutput::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !Finished(it->second);
}

float AudioOutput::Position(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Finished(it->second)) return 0;
  double elapsed = Clock().RealTime() - it->second.start;
  double len = it->second.clip->Length();
  // A loop wraps: 5 seconds into a clip of 2 seconds gives position 1.
  return static_cast<float>(it->second.loop && len > 0 ? std::fmod(elapsed, len) : elapsed);
}

void AudioOutput::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !mixer_) return;
  int v = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (it->second.music) Mix_VolumeMusic(v);
  else if (it->second.channel >= 0) Mix_Volume(it->second.channel, v);
}

void AudioOutput::Update() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Erasing a finished voice also lets go of its clip. The mixer is not touched, since a
    // one-shot sound ends there by itself.
    if (Finished(it->second)) {
      if (it->first == musicVoice_) musicVoice_ = 0;
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

// ------------------------------------------------------------------ source

void AudioSource::Play() {
  // Stopping first keeps a source to one voice, so a second Play restarts the sound instead of
  // layering it.
  Stop();
  if (clip) voice_ = Audio().Play(clip, loop, volume, streaming);
}

void AudioSource::Stop() {
  if (voice_) Audio().Stop(voice_);
  voice_ = 0;
}

void AudioSource::SetVolume(float v) {
  // Kept even when nothing plays, since the next Play starts with it.
  volume = v;
  if (voice_) Audio().SetVolume(voice_, v);
}

}  // namespace eng
