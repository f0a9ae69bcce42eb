#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace hive {

namespace parse_detail {

// Floating-point from_chars is missing from some standard libraries (the browser build's), so both
// builds read floating-point text with strtod, held to from_chars' plain decimal form: no leading
// space, '+' or hexadecimal.
template <class T>
bool ParseFloatingPoint(std::string_view text, T& out) {
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == start) return false;
  const char first = text[start];
  // Also refuses "inf" and "nan", which no setting may hold.
  if (!((first >= '0' && first <= '9') || first == '.')) return false;
  if (first == '0' && text.size() > start + 1 && (text[start + 1] == 'x' || text[start + 1] == 'X')) return false;
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  T value{};
  if constexpr (std::is_same_v<T, float>) {
    value = std::strtof(terminated.c_str(), &end);
  } else if constexpr (std::is_same_v<T, double>) {
    value = std::strtod(terminated.c_str(), &end);
  } else {
    value = std::strtold(terminated.c_str(), &end);
  }
  if (errno == ERANGE || end != terminated.c_str() + terminated.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace parse_detail

// Reads all of `text` as a number: nothing may be left over, and a floating-point number must be
// finite.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return parse_detail::ParseFloatingPoint(text, out);
  } else {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
  }
}

}  // namespace hive
