#pragma once
#include <cstdint>
#include <memory>

#include "engine/component.hpp"
#include "engine/services/audio_clip.hpp"

namespace hive {

class IAudioBackend;

// Plays clips through the world's audio backend. Changes to `volume` and
// `mute` reach the backend before the next play and at the end of each frame.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;  // 0..1
  bool mute = false;
  // Plays `clip` whenever the source becomes active and enabled.
  bool playOnAwake = true;

  void Play();
  void Stop();
  void Pause();
  // Plays `oneShot` over whatever this source is playing, at volume * volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  IAudioBackend& backend() const;
  // Creates the backend source on first use and brings its volume and mute up to date.
  bool Prepare(const char* action);
  void SyncSettings();

  uint64_t id_ = 0;
  float reportedVolume_ = -1;
  bool reportedMute_ = false;
};

}  // namespace hive
