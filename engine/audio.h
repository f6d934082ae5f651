#pragma once
// Sound on SDL2_mixer: effects as chunks on channels, one music stream. Whether a sound is
// playing and how far it is come from its start time and its clip's length, the same way on a
// real device, on the dummy driver and with no device at all (the silent output), so the game
// behaves alike everywhere.
#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, std::string file, float length, Mix_Music* music);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without directory and extension ("UI_GoldPick").
  const std::string& Name() const { return name_; }
  const std::string& File() const { return file_; }
  float Length() const { return length_; }
  Mix_Music* Music() const { return music_; }
  // Decoded on first use; nothing without a mixer.
  Mix_Chunk* Chunk();

 private:
  std::string name_, file_;
  float length_;
  Mix_Music* music_;
  Mix_Chunk* chunk_ = nullptr;
  bool triedChunk_ = false;
};

// Finds the clip by resource name (the path as given, else .ogg, .wav, .mp3); never logs.
std::shared_ptr<AudioClip> OpenAudioClip(std::string_view path);

class AudioOutput {
 public:
  // Opens the mixer on the audio device (or straight on the dummy driver when no device is
  // wanted); falls back to the dummy driver (silent) and then to no mixer at all (silent,
  // lengths known for WAV files only).
  void Open(bool useDevice = true);
  void Close();
  bool IsSilent() const { return silent_; }
  bool HasMixer() const { return mixer_; }

  // A playback; answers its voice id (never 0).
  int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool music);
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  // Seconds into the clip (wrapping for loops); 0 for a voice that is not playing.
  float Position(int voice) const;
  void SetVolume(int voice, float volume);
  // Forgets finished voices (once per frame).
  void Update();
  size_t VoiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    bool loop;
    bool music;
    double start;
    int channel;  // -1: not on a mixer channel
  };
  bool Finished(const Voice& v) const;
  std::map<int, Voice> voices_;
  int next_ = 1;
  int musicVoice_ = 0;
  bool mixer_ = false;
  bool silent_ = true;
  bool ownsAudio_ = false;
};

AudioOutput& Audio();

// One playback source: a clip, a loop flag and a volume; play, stop and ask.
class AudioSource {
 public:
  AudioSource() = default;
  // A copy takes the settings, not the playback.
  AudioSource(const AudioSource& o) : clip(o.clip), loop(o.loop), volume(o.volume), streaming(o.streaming) {}
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() { Stop(); }

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  // Plays on the one music stream (starting it stops the music that was playing).
  bool streaming = false;

  // From the start of the clip; nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const { return voice_ && Audio().IsPlaying(voice_); }
  float Time() const { return voice_ ? Audio().Position(voice_) : 0; }
  void SetVolume(float v);

 private:
  int voice_ = 0;
};

}  // namespace eng
