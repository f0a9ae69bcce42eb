#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/deferred.hpp"

namespace hive {

// A sound. Hosts that stream or decode by name leave its samples empty. Its length is known from the
// start; its samples may instead come from a maker that runs the first time a backend reads them.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  float length = 0;  // seconds

  // Mono PCM in [-1, 1]; the maker runs here if it has not yet.
  const std::vector<float>& samples() const { return samples_.get(); }

  static std::shared_ptr<AudioClip> Named(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
  }
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    const size_t count = samples.size();
    auto clip = Sized(std::move(name), count, sampleRate);
    clip->samples_ = Deferred<std::vector<float>>(std::move(samples));
    return clip;
  }
  // A clip of `sampleCount` samples that `make` makes when they are first read.
  static std::shared_ptr<AudioClip> FromMaker(std::string name, size_t sampleCount, int sampleRate,
                                              Deferred<std::vector<float>>::Maker make) {
    auto clip = Sized(std::move(name), sampleCount, sampleRate);
    clip->samples_ = Deferred<std::vector<float>>(std::move(make));
    return clip;
  }

 private:
  static std::shared_ptr<AudioClip> Sized(std::string name, size_t sampleCount, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = sampleRate > 0 ? static_cast<float>(sampleCount) / static_cast<float>(sampleRate) : 0.0f;
    clip->sampleRate = sampleRate;
    return clip;
  }

  Deferred<std::vector<float>> samples_;
};

}  // namespace hive
