#pragma once
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace hive {

// Reads all of `text` as a number: nothing may be left over, and a floating-point number must be
// finite, since from_chars also reads "inf" and "nan".
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

}  // namespace hive
