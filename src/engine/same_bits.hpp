#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace hive {

// Whether two plain values hold the same bits: a sign of zero that changes counts as a change.
// Word by word rather than through memcmp, which WebAssembly calls instead of inlining.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  std::array<uint32_t, sizeof(T) / sizeof(uint32_t)> words[2]{};
  std::memcpy(words[0].data(), &a, sizeof(T));
  std::memcpy(words[1].data(), &b, sizeof(T));
  return words[0] == words[1];
}

}  // namespace hive
