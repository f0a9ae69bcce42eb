/*
 * Turns the words of a script line into typed values, one overload for each argument kind, picked
 * by the type of the out parameter. An overload returns an empty string when the words are good
 * and otherwise the message to show, so the out value counts only after an empty return. The words
 * are indexed directly, which means the caller must pass exactly as many as the kind takes.
 */
#include "app/script_args.hpp"

#include "engine/parse.hpp"

namespace stackhive {

namespace {

// A day of play is far beyond any scenario; more is a typo.
constexpr double kLongestWait = 24 * 3600;

}  // namespace

std::string ReadArg(const std::string& command, ArgWords words, Seconds& out) {
  // Both ends are allowed: 0 and 86400 pass, while -1 and 86401 are refused.
  if (!hive::ParseNumber(words[0], out.value) || out.value < 0 || out.value > kLongestWait) {
    return command + " needs a number of seconds, got '" + words[0] + "'";
  }
  return {};
}

std::string ReadArg(const std::string& command, ArgWords words, BoardCell& out) {
  int* const coordinates[2] = {&out.x, &out.y};
  for (size_t i = 0; i < 2; ++i) {
    if (!hive::ParseNumber(words[i], *coordinates[i])) {
      return command + " needs whole-number coordinates, got '" + words[i] + "'";
    }
  }
  // Rebuilt from the words, so "2 3" is quoted in later messages as "2, 3".
  out.written = words[0] + ", " + words[1];
  return {};
}

std::string ReadArg(const std::string& command, ArgWords words, ScreenPoint& out) {
  float* const coordinates[2] = {&out.at.x, &out.at.y};
  const float limits[2] = {1080, 1920};
  for (size_t i = 0; i < 2; ++i) {
    float& v = *coordinates[i];
    // The far edges count as on the screen: x may be 1080, but 1081 is refused.
    if (!hive::ParseNumber(words[i], v) || v < 0 || v > limits[i]) {
      return command + " needs a point of the 1080 x 1920 screen, got '" + words[i] + "'";
    }
  }
  return {};
}

std::string ReadArg(const std::string&, ArgWords words, OfferSlot& out) {
  if (!hive::ParseNumber(words[0], out.number) || out.number < 1 || out.number > 3) {
    return "SLOT must be 1, 2 or 3, got '" + words[0] + "'";
  }
  out.written = words[0];
  return {};
}

std::string ReadArg(const std::string&, ArgWords words, TileKinds& out) {
  // Checked before the names are, so thirteen words are reported as too many even when one is
  // misspelt.
  if (words.size() > TileKinds::kMost) {
    return "a stack holds at most " + std::to_string(TileKinds::kMost) + " tiles, not " + std::to_string(words.size());
  }
  for (const std::string& word : words) {
    const std::optional<TextureEnum> kind = TileKindFromString(word);
    if (!kind) return "unknown tile kind '" + word + "' (kinds: Red, Green, Blue, Yellow, Purple)";
    out.kinds.push_back(*kind);
  }
  return {};
}

std::string ReadArg(const std::string&, ArgWords words, FilePath& out) {
  out.path = words[0];
  return {};
}

}  // namespace stackhive
