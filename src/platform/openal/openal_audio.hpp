#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/audio_backend.hpp"

namespace hive {

class Log;

// Plays clips through an OpenAL device: one AL source per audio source for
// what Play starts, and a shared pool of voices for one-shots so that they
// overlap. Each clip's samples are uploaded once, on first play.
class OpenAlAudio : public IAudioBackend {
 public:
  static constexpr int kOneShotVoices = 16;

  // Opens `deviceName` (the default device when null) with a context of its
  // own; null with `error` filled in when the device or the context fails.
  static std::unique_ptr<OpenAlAudio> Open(const char* deviceName, Log* log, std::string* error);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  uint64_t CreateSource() override;
  void DestroySource(uint64_t source) override;
  // A clip without samples plays nothing and is warned about once, by name.
  void Play(uint64_t source, const AudioClip& clip, bool loop) override;
  void Pause(uint64_t source) override;
  // Stops the source's one-shots too: a stopped (or disabled) source falls silent.
  void Stop(uint64_t source) override;
  void PlayOneShot(uint64_t source, const AudioClip& clip, float volumeScale) override;
  void SetVolume(uint64_t source, float volume) override;
  void SetMute(uint64_t source, bool muted) override;
  bool IsPlaying(uint64_t source) const override;

  // One-shots still sounding, across every source.
  int soundingOneShots() const;

 private:
  struct Source {
    ALuint al = 0;
    float volume = 1;
    bool muted = false;
  };
  struct Voice {
    ALuint al = 0;
    uint64_t owner = 0;
    float scale = 1;
    uint64_t startedAt = 0;  // order of starting, to steal the oldest when all sound
  };
  struct CachedBuffer {
    size_t sampleCount = 0;
    int sampleRate = 0;
    ALuint buffer = 0;
  };

  OpenAlAudio(ALCdevice* device, ALCcontext* context, Log* log);
  void Bind() const;
  void CreateVoices();
  Source* Find(uint64_t source);
  // The clip's buffer, uploaded on first use; 0 when the clip has no samples.
  ALuint BufferFor(const AudioClip& clip);
  ALuint Upload(const AudioClip& clip);
  void WarnOnce(const std::string& clipName);
  Voice& FreeOrOldestVoice();
  void StopOneShotsOf(uint64_t owner);
  void ApplyGains(uint64_t owner, const Source& source);
  static float Gain(const Source& source, float scale) { return source.muted ? 0.0f : source.volume * scale; }
  static bool Sounding(ALuint al);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  Log* log_ = nullptr;
  std::unordered_map<uint64_t, Source> sources_;
  std::array<Voice, kOneShotVoices> voices_{};
  std::map<std::string, std::vector<CachedBuffer>, std::less<>> buffers_;
  std::vector<std::string> warned_;
  uint64_t nextId_ = 1;
  uint64_t oneShotCount_ = 0;
};

}  // namespace hive
