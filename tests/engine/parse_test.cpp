/*
 * Pins down which texts ParseNumber accepts for whole and floating types, and that it stores what
 * it read up to the largest 64-bit value.
 */
#include "engine/parse.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace hive {
namespace {

TEST(ParseNumberTest, TakesOnlyTextThatIsWhollyANumber) {
  // The two flags differ where a text is a number but not an int: "0.25" and "1e3" are no whole
  // numbers, and "99999999999" is past an int's range yet fits a float. "1e999" is too large for
  // both.
  const struct {
    const char* text;
    bool asInt;
    bool asFloat;
  } cases[] = {
      {"12", true, true},     {"-3", true, true},      {"0.25", false, true},        {"1e3", false, true},
      {"12x", false, false},  {"x12", false, false},   {" 12", false, false},        {"12 ", false, false},
      {"", false, false},     {"+1", false, false},    {"inf", false, false},        {"nan", false, false},
      {"-inf", false, false}, {"1e999", false, false}, {"99999999999", false, true}, {".5", false, true},
      {"-.5", false, true},   {"0x1p3", false, false}, {"-0x10", false, false},      {"1e", false, false},
  };
  for (const auto& c : cases) {
    int i = 0;
    float f = 0;
    EXPECT_EQ(ParseNumber(c.text, i), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(ParseNumber(c.text, f), c.asFloat) << '"' << c.text << '"';
  }
}

TEST(ParseNumberTest, StoresWhatItReads) {
  int i = 0;
  double d = 0;
  uint64_t u = 0;
  ASSERT_TRUE(ParseNumber("-42", i));
  ASSERT_TRUE(ParseNumber("1.5", d));
  ASSERT_TRUE(ParseNumber("18446744073709551615", u));
  EXPECT_EQ(i, -42);
  EXPECT_DOUBLE_EQ(d, 1.5);
  EXPECT_EQ(u, UINT64_MAX);
  // A negative text is refused for an unsigned type rather than wrapped round.
  EXPECT_FALSE(ParseNumber("-1", u));
}

}  // namespace
}  // namespace hive
