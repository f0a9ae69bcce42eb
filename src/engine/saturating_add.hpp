#pragma once
#include <cstdint>
#include <limits>

namespace hive {

// A counter that stops at the ends of its range instead of wrapping round, as the wallet and the stage
// counter do.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace hive
