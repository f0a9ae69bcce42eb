/*
 * Turns the words of the command line into one Options value or one line saying what is wrong, and
 * writes the texts shown for --help and for a bad command line. ParseOptions goes through the
 * words once and stops at the first problem, so a caller gets either a complete Options or none.
 * Rules that tie two options together wait until all the words are read. PlaySeed is a separate
 * step, called once it is known whether a person plays the run by hand.
 */
#include "app/options.hpp"

#include <algorithm>

#include "app/script_commands.hpp"
#include "engine/parse.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/splash_scene.hpp"

namespace stackhive {

namespace {

// The match is exact, so "splash" is refused. GameSession::Start later looks the name up in the
// build list, and this check keeps unknown names from getting that far.
bool IsSceneName(const std::string& name) {
  return name == kSplashSceneName || name == kMainMenuSceneName || name == kGameplaySceneName;
}

// Splits at the first '=', so "A=b=c" gives "A" and "b=c". "A=" passes with an empty value, while
// "=5" and a text without '=' are refused, leaving both outputs as they were.
bool SplitPair(const std::string& text, std::string& name, std::string& value) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  name = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

}  // namespace

// The ranges and defaults in this text are typed by hand: 0.001 to 1 for --step, and 3600 for
// kLongestRun. Change them here whenever ParseOptions or the defaults in Options change.
std::string Usage() {
  return "usage: stackhive [--headless] [--seed N] [--step SECONDS] [--seconds SECONDS] [--data-dir DIR]\n"
         "                 [--levels FILE] [--set NAME=VALUE]... [--pref KEY=VALUE]... [--script FILE|-]\n"
         "                 [--autoplay N [--stage K] [--bot tuned|naive]] [--screenshot FILE [--after SECONDS]]\n"
         "                 [--scene NAME] [--help]\n"
         "  --headless         run without a window on a virtual clock\n"
         "  --seed N           seed of the game's random numbers (default 1; a window played by hand takes\n"
         "                     one from the clock and prints it)\n"
         "  --step SECONDS     length of one frame of the virtual clock, 0.001 to 1 (default 1/60)\n"
         "  --seconds SECONDS  virtual time a headless run without a script lasts, 0 to 3600 (default 1)\n"
         "  --data-dir DIR     where preferences and the save file live (headless default: a fresh\n"
         "                     temporary folder; otherwise $XDG_DATA_HOME/stackhive)\n"
         "  --levels FILE      level layouts to play instead of assets/levels.json\n"
         "  --set NAME=VALUE   override a scene value, e.g. --set BlastObjectiveAmount=5\n"
         "  --pref KEY=VALUE   store a preference before the game starts, e.g. --pref n_cumulativeStages=5\n"
         "  --script FILE|-    run a script on the virtual clock, headless or in the window (commands: --help)\n"
         "  --autoplay N       let the bot play N levels through the pointer and print how each went\n"
         "  --stage K          with --autoplay: play every level on stage K (layout K-1, repeating)\n"
         "  --bot tuned|naive  with --autoplay: the tuned bot plans its drops (default); the naive one drops\n"
         "                     the first offered stack on the first free cell\n"
         "  --screenshot FILE  in the window: save a PNG of the frame and exit (after a script, if any)\n"
         "  --after SECONDS    with --screenshot and no script: play this long first, a plain number from\n"
         "                     0 to 3600 such as 2.5 (default 0)\n"
         "  --scene NAME       start in scene Splash, MainMenu or PokerGameplay (default: the splash for a\n"
         "                     window played by hand, where the menu follows; PokerGameplay otherwise)\n"
         "  --help             show this, and the commands a script can use\n";
}

// Appends a table built from the ScriptCommands() rows to the option text, so a new row shows up
// here without an edit.
std::string Help() {
  std::string text = Usage() + "\nscript commands, one a line ('#' starts a comment):\n";
  for (const ScriptCommandRow& row : ScriptCommands()) {
    std::string usage = row.usage;
    // Pads the usage to 20 columns, or by one space when it is longer: 12 characters grow to 20
    // and 25 grow to 26, so the description is always set apart.
    usage.resize(std::max<size_t>(usage.size() + 1, 20), ' ');
    text += "  " + usage + row.about + "\n";
  }
  return text +
         "  KIND... is tiles bottom first, each Red, Green, Blue, Yellow or Purple; SLOT is 1 to 3 from the left;\n"
         "  X Y is a cell of the board; SX SY is a point of the 1080 x 1920 screen, (0, 0) at the bottom left\n";
}

// Tests seedGiven rather than the seed's value, because "--seed 1" asks for the same number as the
// default and must still be kept in a window played by hand.
uint64_t PlaySeed(const Options& options, bool playedByHand, std::chrono::system_clock::time_point now) {
  if (options.seedGiven || !playedByHand) return options.seed;
  // Microseconds wrap after about 17 minutes; nine digits are easy to copy onto a command line.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  // Keeps the last nine digits, the part that changes quickest between launches: 1700000123456789
  // microseconds give seed 123456789.
  return static_cast<uint64_t>(micros) % 1'000'000'000;
}

// A repeated option overwrites its earlier value, except --set and --pref, which pile up in the
// order given. Numbers are parsed straight into `o`; that is fine because each failure returns no
// options at all, so a half-filled `o` is not seen outside.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only looks ahead; nothing is consumed yet. `v` is null at the last word.
    const std::string* v = i + 1 < args.size() ? &args[i + 1] : nullptr;
    // The next word is this option's value, unless it is another option: "--levels --seconds 0.1" lacks
    // the levels file rather than naming one "--seconds".
    if (v != nullptr && v->rfind("--", 0) == 0) v = nullptr;
    // Steps over the value only when there is one, so the loop's own ++i then lands on the next
    // option. Call it at most once per option, or a second word is skipped. A single dash still
    // counts as a value: "--script -" gets "-", and "--seconds -5" reaches the range check.
    auto takeValue = [&]() -> const std::string* {
      if (v != nullptr) ++i;
      return v;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seed") {
      const std::string* s = takeValue();
      if (s == nullptr || !hive::ParseNumber(*s, o.seed)) return {std::nullopt, "--seed needs a whole number"};
      o.seedGiven = true;
    } else if (a == "--step") {
      // The range test is written as a negation so that a NaN, for which both comparisons are
      // false, is refused too.
      const std::string* s = takeValue();
      // A frame of a millisecond already plays an hour in 3.6 million frames.
      if (s == nullptr || !hive::ParseNumber(*s, o.step) || !(o.step >= 0.001 && o.step <= 1)) {
        return {std::nullopt, "--step needs a number of seconds from 0.001 to 1"};
      }
    } else if (a == "--seconds") {
      const std::string* s = takeValue();
      // Both ends are allowed. The cast to int in the message makes the limit read 3600 instead of
      // 3600.000000.
      if (s == nullptr || !hive::ParseNumber(*s, o.seconds) || o.seconds < 0 || o.seconds > kLongestRun) {
        return {std::nullopt,
                "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestRun))};
      }
    } else if (a == "--data-dir" || a == "--levels" || a == "--script") {
      const std::string* s = takeValue();
      if (s == nullptr) return {std::nullopt, "the value of " + a + " is missing: it needs a path"};
      // An empty path must not get through: in Options an empty string means the option was not
      // given, so `--levels ""` would quietly play the default layouts.
      if (s->empty()) return {std::nullopt, a + " needs a path"};
      (a == "--data-dir" ? o.dataDir : a == "--levels" ? o.levelsFile : o.script) = *s;
    } else if (a == "--autoplay" || a == "--stage") {
      const std::string* s = takeValue();
      int n = 0;
      // Zero is refused because 0 in `autoplay` and `stage` means the option is off.
      if (s == nullptr || !hive::ParseNumber(*s, n) || n < 1) {
        return {std::nullopt, a + " needs a whole number of at least 1"};
      }
      (a == "--autoplay" ? o.autoplay : o.stage) = n;
    } else if (a == "--bot") {
      const std::string* s = takeValue();
      if (s == nullptr) return {std::nullopt, "the value of --bot is missing: it is tuned or naive"};
      if (*s != "tuned" && *s != "naive") return {std::nullopt, "--bot is tuned or naive, not '" + *s + "'"};
      // The line above let only two words through, so whatever is not "naive" here is "tuned".
      o.bot = *s == "naive" ? BotKind::Naive : BotKind::Tuned;
    } else if (a == "--scene") {
      const std::string* s = takeValue();
      if (s == nullptr)
        return {std::nullopt, "the value of --scene is missing: it is Splash, MainMenu or PokerGameplay"};
      if (!IsSceneName(*s)) return {std::nullopt, "--scene is Splash, MainMenu or PokerGameplay, not '" + *s + "'"};
      o.scene = *s;
    } else if (a == "--set") {
      const std::string* s = takeValue();
      std::string name, value;
      if (s == nullptr || !SplitPair(*s, name, value)) return {std::nullopt, "--set needs NAME=VALUE"};
      // The value stays text and the name is not checked here; GameSession::Start passes both to
      // GameplayValues::Set, which reports a bad one.
      o.sets.emplace_back(name, value);
    } else if (a == "--pref") {
      const std::string* s = takeValue();
      std::string name, value;
      int number = 0;
      if (s == nullptr || !SplitPair(*s, name, value) || !hive::ParseNumber(value, number)) {
        return {std::nullopt, "--pref needs KEY=VALUE with a whole number"};
      }
      // Stored as a number, unlike --set, so a value that is not a whole number fails before any
      // game starts.
      o.prefs.emplace_back(name, number);
    } else {
      // Also reached by a stray word: in "--headless foo", --headless takes no value, so "foo" is
      // read as an option.
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  // The bot plays levels from their start surface, which only the play scene has.
  if (o.autoplay > 0 && !o.scene.empty() && o.scene != kGameplaySceneName) {
    // Tested after the loop, so --scene and --autoplay may come in either order. An empty scene
    // passes because the session then starts in the gameplay scene.
    return {std::nullopt, "--autoplay plays in PokerGameplay and cannot start in " + o.scene};
  }
  // --help is only a flag in the result, so a bad option beside it is still reported as an error.
  return {o, {}};
}

}  // namespace stackhive
