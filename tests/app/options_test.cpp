#include "app/options.hpp"

#include <gtest/gtest.h>

namespace stackhive {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  const ParseResult r =
      ParseOptions({"--headless", "--seed", "42", "--step", "0.02", "--seconds", "3", "--bot", "naive"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->seed, 42u);
  EXPECT_EQ(r.options->bot, BotKind::Naive);
  EXPECT_FLOAT_EQ(r.options->step, 0.02f);
  EXPECT_DOUBLE_EQ(r.options->seconds, 3.0);
}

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
  };
  for (const auto& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}

}  // namespace
}  // namespace stackhive
