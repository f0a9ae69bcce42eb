#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stackhive {

// The longest stretch of virtual time a run plays without a script (--seconds, --after): beyond an
// hour a typo would look like a hang.
inline constexpr double kLongestRun = 3600;

// How the bot chooses its drops: `Tuned` weighs every offered stack on every free cell; `Naive` drops
// the first offered stack on the first free cell, as a player who does not look would.
enum class BotKind { Tuned, Naive };

struct Options {
  bool headless = false;
  bool help = false;
  uint64_t seed = 1;
  bool seedGiven = false;  // --seed was on the command line
  double step = 1.0f / 60.0f;
  // Headless runs without a script stop after this much virtual time.
  double seconds = 1.0;
  std::string dataDir;
  std::string levelsFile;
  std::string script;  // a path, or "-" for standard input
  int autoplay = 0;    // levels the bot plays
  int stage = 0;       // holds the bot on one stage when above 0
  BotKind bot = BotKind::Tuned;
  // The scene a run starts in; empty: the splash for a window played by hand, else "PokerGameplay".
  std::string scene;
  std::vector<std::pair<std::string, std::string>> sets;
  std::vector<std::pair<std::string, int>> prefs;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The seed a run plays with: --seed when it was given; else, for a window played by hand, one read
// from `now`, so that every launch deals different stacks; else the default, so that headless,
// scripted and screenshot runs come out the same every time.
uint64_t PlaySeed(const Options& options, bool playedByHand, std::chrono::system_clock::time_point now);
// The options, shown with a bad command line.
std::string Usage();
// What --help shows: the options and every script command.
std::string Help();

}  // namespace stackhive
