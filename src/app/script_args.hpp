#pragma once
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "board/texture_info.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"

namespace stackhive {

// The kinds of argument a script command takes. Each is read from its words once, when the script
// is parsed, and reaches the command's handler as a value. kWords is how many words one takes; -1
// takes the rest of the line, at least one word, and so comes last.

struct Seconds {
  static constexpr int kWords = 1;
  double value = 0;
  bool operator==(const Seconds&) const = default;
};

// A cell of the board by its whole-number coordinates X Y.
struct BoardCell {
  static constexpr int kWords = 2;
  int x = 0;
  int y = 0;
  // "X, Y" as the script wrote them, so that messages quote the script.
  std::string written;
  bool operator==(const BoardCell&) const = default;
};

// A point of the 1080 x 1920 screen, (0, 0) at the bottom left.
struct ScreenPoint {
  static constexpr int kWords = 2;
  hive::Vector2 at;
  bool operator==(const ScreenPoint&) const = default;
};

// One of the offer's three slots, 1 on the left.
struct OfferSlot {
  static constexpr int kWords = 1;
  int number = 0;
  std::string written;
  bool operator==(const OfferSlot&) const = default;
};

// Tile kinds by name, bottom first.
struct TileKinds {
  static constexpr int kWords = -1;
  // Taller than any offer, so a script can set up a blast, and short enough to stay on the screen.
  static constexpr size_t kMost = 12;
  std::vector<TextureEnum> kinds;
  bool operator==(const TileKinds&) const = default;
};

struct FilePath {
  static constexpr int kWords = 1;
  std::string path;
  bool operator==(const FilePath&) const = default;
};

// A change to the house ad network's behaviour: "fill on", "fill off", "latency SECONDS", "fail-load"
// or "fail-show".
struct AdsChange {
  static constexpr int kWords = -1;
  enum class Kind { Fill, Latency, FailLoad, FailShow } kind = Kind::Fill;
  bool on = true;
  double seconds = 0;
  bool operator==(const AdsChange&) const = default;
};

// How the ad on screen ends: played to its end ("finish") or closed at once ("close").
struct AdEnd {
  static constexpr int kWords = 1;
  bool finish = true;
  bool operator==(const AdEnd&) const = default;
};

// What the platform does to the app: "pause" or "resume" (its pause callback), "background" or
// "foreground" (the ad network's app-state notice).
struct AppChange {
  static constexpr int kWords = 1;
  enum class Kind { Pause, Resume, Background, Foreground } kind = Kind::Pause;
  bool operator==(const AppChange&) const = default;
};

// A UI element by its object's name, such as PauseButton.
struct ObjectName {
  static constexpr int kWords = 1;
  std::string name;
  bool operator==(const ObjectName&) const = default;
};

// Text to type: the rest of the line as it stands, spaces and '#' included (kWholeLine).
struct TypedText {
  static constexpr int kWords = -1;
  static constexpr bool kWholeLine = true;
  std::string text;
  bool operator==(const TypedText&) const = default;
};

// A key of the keyboard by name: enter, backspace, space or escape.
struct KeyName {
  static constexpr int kWords = 1;
  hive::KeyCode key = hive::KeyCode::None;
  bool operator==(const KeyName&) const = default;
};

// How far to move the time of day: +HOURS forwards, -HOURS backwards.
struct ClockShift {
  static constexpr int kWords = 1;
  double hours = 0;
  bool operator==(const ClockShift&) const = default;
};

using ScriptValue = std::variant<Seconds, BoardCell, ScreenPoint, OfferSlot, TileKinds, FilePath, AdsChange, AdEnd,
                                 AppChange, ObjectName, TypedText, KeyName, ClockShift>;

// Each reads an argument from exactly its words; `command` names the command for messages. Returns
// what is wrong with the words, empty when nothing is.
using ArgWords = std::span<const std::string>;
std::string ReadArg(const std::string& command, ArgWords words, Seconds& out);
std::string ReadArg(const std::string& command, ArgWords words, BoardCell& out);
std::string ReadArg(const std::string& command, ArgWords words, ScreenPoint& out);
std::string ReadArg(const std::string& command, ArgWords words, OfferSlot& out);
std::string ReadArg(const std::string& command, ArgWords words, TileKinds& out);
std::string ReadArg(const std::string& command, ArgWords words, FilePath& out);
std::string ReadArg(const std::string& command, ArgWords words, AdsChange& out);
std::string ReadArg(const std::string& command, ArgWords words, AdEnd& out);
std::string ReadArg(const std::string& command, ArgWords words, AppChange& out);
std::string ReadArg(const std::string& command, ArgWords words, ObjectName& out);
std::string ReadArg(const std::string& command, ArgWords words, TypedText& out);
std::string ReadArg(const std::string& command, ArgWords words, KeyName& out);
std::string ReadArg(const std::string& command, ArgWords words, ClockShift& out);

}  // namespace stackhive
