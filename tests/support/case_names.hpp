#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace hive::test {

// `text` as a test's name: its letters and digits, each run of anything else one underscore, none at
// either end ("(Complete, Transform)" gives "Complete_Transform", "0.25 s" gives "0_25_s").
inline std::string TestNameOf(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// Names each parameterised test after what its case prints as (the case's PrintTo), so that the
// list of tests and a failure's "GetParam() = ..." say the same words.
struct PrintedName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return TestNameOf(::testing::PrintToString(info.param));
  }
};

}  // namespace hive::test
