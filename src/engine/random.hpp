#pragma once
#include <cstdint>

namespace hive {

// Seeded uniform random numbers, the same sequence on every platform
// (xoshiro128** with our own range mapping, no standard distributions).
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [0, 1)
  float NextFloat01();
  // [minInclusive, maxExclusive); returns min when the range is empty.
  int RangeInt(int minInclusive, int maxExclusive);
  // [min, max], both ends included.
  float RangeFloat(float min, float max);

 private:
  uint32_t s_[4] = {};
};

// The game's view of the current world's random numbers.
struct Random {
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
};

}  // namespace hive
