#pragma once
// The sound player as a scene object names it ("AudioPlayer": "audio" the sound's path, "autoPlay"):
// with autoPlay it plays its sound once each time it becomes enabled, as when its page opens.
#include "engine/node.h"
#include "shell/audio_manager.h"

namespace dungeon {

class AudioPlayerComponent : public eng::ComponentOf<AudioPlayerComponent> {
 public:
  AudioPlayer player;
  void OnEnable() override { player.OnEnable(); }
};

// Plays the sound of the node's sound player once; nothing without one.
inline void PlaySoundOf(eng::Node& node) {
  if (auto* p = node.GetComponent<AudioPlayerComponent>()) p->player.Play();
}

}  // namespace dungeon
