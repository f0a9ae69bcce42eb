#pragma once
#include <memory>
#include <string>
#include <vector>

namespace hive {

// A sound. Hosts that stream or decode by name leave `samples` empty.
struct AudioClip {
  std::string name;
  std::vector<float> samples;  // mono PCM in [-1, 1]
  int sampleRate = 44100;
  float length = 0;  // seconds

  static std::shared_ptr<AudioClip> Named(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
  }
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    clip->samples = std::move(samples);
    clip->sampleRate = sampleRate;
    return clip;
  }
};

}  // namespace hive
