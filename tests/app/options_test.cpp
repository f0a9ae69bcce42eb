/*
 * Checks how a command line becomes an Options value or an error text, and how the seed of a game
 * is then chosen. ParseOptions returns a ParseResult whose options are empty when parsing fails,
 * with the message in error. PlaySeed takes those options, a flag for a window played by hand and
 * the current time, which the test passes in itself so that the outcome can be repeated.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace stackhive {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  const ParseResult r = ParseOptions(
      {"--headless", "--seed", "42", "--step", "0.02", "--seconds", "3", "--bot", "naive", "--scene", "MainMenu"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->seed, 42u);
  EXPECT_TRUE(r.options->seedGiven);
  EXPECT_EQ(r.options->bot, BotKind::Naive);
  EXPECT_EQ(r.options->scene, "MainMenu");
  EXPECT_FLOAT_EQ(r.options->step, 0.02f);
  EXPECT_DOUBLE_EQ(r.options->seconds, 3.0);
}

// A value that reads as a number can still be out of range: 1e-40 is above 0 but below 0.001, and
// 1e300 fits a double but exceeds 3600. Another option's name counts as a missing value, so
// --levels does not take --seconds for its path, while -1 is read as a number and refused for its
// range.
TEST(OptionsTest, BadInputNamesTheProblem) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--seed"}, "--seed needs a whole number"},
      {{"--seed", "x1"}, "--seed needs a whole number"},
      {{"--step", "0"}, "--step needs a number of seconds from 0.001 to 1"},
      {{"--step", "1e-40"}, "--step needs a number of seconds from 0.001 to 1"},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds from 0 to 3600"},
      {{"--seconds", "1e300"}, "--seconds needs a number of seconds from 0 to 3600"},
      {{"--levels", "--seconds", "0.1"}, "the value of --levels is missing: it needs a path"},
      {{"--script"}, "the value of --script is missing: it needs a path"},
      {{"--bot", "smart"}, "--bot is tuned or naive, not 'smart'"},
      {{"--bot", "Naive"}, "--bot is tuned or naive, not 'Naive'"},
      {{"--bot", "--headless"}, "the value of --bot is missing: it is tuned or naive"},
      {{"--scene", "mainmenu"}, "--scene is Splash, MainMenu or PokerGameplay, not 'mainmenu'"},
      {{"--scene"}, "the value of --scene is missing: it is Splash, MainMenu or PokerGameplay"},
      {{"--scene", "Splash", "--autoplay", "3"}, "--autoplay plays in PokerGameplay and cannot start in Splash"},
  };
  for (const auto& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}

// A window played by hand deals new stacks at every launch; everything that must come out the same
// every time keeps the default seed, and a seed given always wins.
TEST(OptionsTest, OnlyAWindowPlayedByHandTakesItsSeedFromTheClock) {
  using namespace std::chrono_literals;
  const std::chrono::system_clock::time_point now{1'700'000'000'123'456us};
  const Options byDefault = *ParseOptions({}).options;
  const Options given = *ParseOptions({"--seed", "7"}).options;
  EXPECT_EQ(PlaySeed(byDefault, false, now), 1u);
  EXPECT_EQ(PlaySeed(given, false, now), 7u);
  EXPECT_EQ(PlaySeed(given, true, now), 7u);
  // A given 1 equals the default, so PlaySeed cannot decide by comparing the value.
  EXPECT_EQ(PlaySeed(*ParseOptions({"--seed", "1"}).options, true, now), 1u);
  const uint64_t first = PlaySeed(byDefault, true, now);
  EXPECT_NE(first, 1u);
  // Both moments lie in the same second (.123 and .124), so a seed made of whole seconds would
  // fail here.
  EXPECT_NE(PlaySeed(byDefault, true, now + 1ms), first) << "two launches a moment apart deal the same stacks";
  // What the window prints must be a seed --seed takes back.
  const ParseResult replay = ParseOptions({"--seed", std::to_string(first)});
  ASSERT_TRUE(replay.options) << replay.error;
  EXPECT_EQ(replay.options->seed, first);
}

}  // namespace
}  // namespace stackhive
