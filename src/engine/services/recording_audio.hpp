#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bounded_record.hpp"
#include "engine/services/audio_backend.hpp"

namespace hive {

enum class AudioPlayKind { Play, OneShot };

struct AudioPlay {
  AudioPlayKind kind = AudioPlayKind::Play;
  std::string clip;
  float volume = 1;  // the source's volume, times the one-shot's scale
  bool muted = false;
  double time = 0;  // the world's unscaled time when it started
  uint64_t source = 0;
};

// Plays nothing; keeps recent plays for tests and scripts, and times what Play
// started against the world's unscaled clock so that isPlaying ends with the clip.
class RecordingAudio : public IAudioBackend {
 public:
  uint64_t CreateSource() override;
  void DestroySource(uint64_t source) override;
  void Play(uint64_t source, const AudioClip& clip, bool loop) override;
  void Pause(uint64_t source) override;
  void Stop(uint64_t source) override;
  void PlayOneShot(uint64_t source, const AudioClip& clip, float volumeScale) override;
  void SetVolume(uint64_t source, float volume) override;
  void SetMute(uint64_t source, bool muted) override;
  bool IsPlaying(uint64_t source) const override;

  const std::vector<AudioPlay>& played() const { return played_.all(); }
  // Plays recorded since the previous call.
  std::vector<AudioPlay> TakeNew() { return played_.TakeNew(); }
  void Reset() { played_.Clear(); }

 private:
  struct Voice {
    float volume = 1;
    bool muted = false;
    bool loop = false;
    bool playing = false;
    float length = 0;
    double startedAt = 0;
  };

  Voice& voice(uint64_t source) { return voices_[source]; }
  static double Now();

  std::unordered_map<uint64_t, Voice> voices_;
  BoundedRecord<AudioPlay> played_;
  uint64_t nextId_ = 1;
};

}  // namespace hive
