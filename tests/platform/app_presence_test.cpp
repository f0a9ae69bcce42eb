#include "platform/desktop/app_presence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hive::test {
namespace {

// Window events in the orders window systems send them, and the moves the game hears of: "B" to the
// background, "F" back to the foreground.
TEST(AppPresenceTest, EachMoveIsReportedOnceWhateverEventsCarryIt) {
  enum Event { Minimise, Restore, Blur, Focus };
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::string heard;
  };
  const Case cases[] = {
      {"MinimisedThenRestored", {Blur, Minimise, Restore, Focus}, "BF"},
      {"IconifyReportedFirst", {Minimise, Blur, Focus, Restore}, "BF"},
      {"AnotherWindowAndBack", {Blur, Focus, Blur, Focus}, "BFBF"},
      {"FocusWhileStillMinimised", {Minimise, Focus, Blur, Restore, Focus}, "BF"},
      {"RestoredWithoutFocus", {Blur, Minimise, Restore}, "BF"},
      {"FocusAtStartUp", {Focus, Restore}, ""},
  };
  for (const Case& c : cases) {
    AppPresence presence;
    std::string heard;
    for (const Event e : c.events) {
      const std::optional<bool> move = e == Minimise  ? presence.Iconified(true)
                                       : e == Restore ? presence.Iconified(false)
                                                      : presence.Focused(e == Focus);
      if (move) heard += *move ? "B" : "F";
    }
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

}  // namespace
}  // namespace hive::test
