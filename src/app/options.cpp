#include "app/options.hpp"

#include <charconv>
#include <cmath>

namespace stackhive {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Usage() {
  return "usage: stackhive [--headless] [--seed N] [--step SECONDS] [--seconds SECONDS] [--help]\n"
         "  --headless         run without a window on a virtual clock\n"
         "  --seed N           seed of the game's random numbers (default 1)\n"
         "  --step SECONDS     length of one headless frame (default 1/60)\n"
         "  --seconds SECONDS  virtual time a headless run lasts (default 1)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      (void)what;
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seed") {
      const std::string* v = value("seed");
      if (v == nullptr || !ParseNumber(*v, o.seed)) return {std::nullopt, "--seed needs a whole number"};
    } else if (a == "--step") {
      const std::string* v = value("step");
      if (v == nullptr || !ParseNumber(*v, o.step) || !(o.step > 0 && o.step <= 1)) {
        return {std::nullopt, "--step needs a number of seconds above 0 and at most 1"};
      }
    } else if (a == "--seconds") {
      const std::string* v = value("seconds");
      if (v == nullptr || !ParseNumber(*v, o.seconds) || !(o.seconds >= 0) || !std::isfinite(o.seconds)) {
        return {std::nullopt, "--seconds needs a number of seconds of at least 0"};
      }
    } else {
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  return {o, {}};
}

}  // namespace stackhive
