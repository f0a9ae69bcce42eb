/*
 * Generates random numbers from four words of state and maps them to integer and float ranges.
 * Every draw advances the state, so results depend on the seed and on the number and order of
 * earlier draws. The static Random functions share the current world's generator.
 */
#include "engine/random.hpp"

#include "engine/world.hpp"

namespace hive {

namespace {
uint64_t SplitMix(uint64_t& x) {
  // Advances the caller's x, so successive calls give different words.
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must lie in 1 to 31, since shifting by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would produce nothing but zeros.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomSource::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// The 24 bits kept fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float RandomSource::NextFloat01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

int RandomSource::RangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the distance between two ints can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // For a span of 10, 2^32 % 10 is 6, so the six highest values are drawn again.
  uint64_t r = NextU32();
  while (r >= limit) r = NextU32();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float RandomSource::RangeFloat(float min, float max) {
  // The highest draws give t = 1, which makes max reachable.
  const float t = static_cast<float>(NextU32()) * (1.0f / 4294967295.0f);
  return min + (max - min) * t;
}

void Random::InitState(uint64_t seed) { World::current().random().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) {
  return World::current().random().RangeInt(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
  return World::current().random().RangeFloat(minInclusive, maxInclusive);
}
float Random::value() { return World::current().random().RangeFloat(0.0f, 1.0f); }

}  // namespace hive
