#pragma once
#include <cstdint>

#include "engine/services/audio_clip.hpp"

namespace hive {

// Plays sounds for audio sources, each known by the id CreateSource gave it.
// A source keeps its own volume and mute; one-shots on it overlap freely and
// do not interrupt what Play started.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  virtual uint64_t CreateSource() = 0;
  virtual void DestroySource(uint64_t source) = 0;

  // Starts `clip` from its beginning, replacing whatever the source played.
  virtual void Play(uint64_t source, const AudioClip& clip, bool loop) = 0;
  virtual void Pause(uint64_t source) = 0;
  virtual void Stop(uint64_t source) = 0;
  virtual void PlayOneShot(uint64_t source, const AudioClip& clip, float volumeScale) = 0;
  virtual void SetVolume(uint64_t source, float volume) = 0;
  virtual void SetMute(uint64_t source, bool muted) = 0;

  // Whether what Play started is still sounding (one-shots are not counted).
  virtual bool IsPlaying(uint64_t source) const = 0;
};

}  // namespace hive
