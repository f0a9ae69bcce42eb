#include "engine/services/watchdog.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/local_analytics.hpp"
#include "engine/services/native_classes.hpp"
#include "support/world_fixture.hpp"

namespace hive {
namespace {

using namespace std::chrono_literals;

// Limits are short so the tests take a fraction of a second, and the waits on the thread are long,
// so that a loaded machine slows them down without failing them.
constexpr auto kShortLimit = 50ms;
constexpr auto kNoticeTimeout = 5s;

class WatchdogTest : public test::WorldFixture {
 protected:
  Watchdog& Install(Watchdog::Clock::duration limit) {
    world().services().watchdog = std::make_unique<Watchdog>(limit);
    return *world().services().watchdog;
  }
  std::vector<LogEntry> Warnings() {
    std::vector<LogEntry> out;
    for (const LogEntry& e : world().log().entries()) {
      if (e.text.starts_with("Main thread stalled")) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> StallEvents() {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : dynamic_cast<LocalAnalytics&>(*world().services().analytics).events()) {
      if (e.name.starts_with("ANR_Stall_")) out.push_back(e.name);
    }
    return out;
  }
};

// "Main thread stalled for 0.3 s" -> 0.3.
double StalledSeconds(const LogEntry& e) {
  return std::stod(e.text.substr(std::string("Main thread stalled for ").size()));
}

// The frame in the middle stalls well past the limit: the thread notices it once, however long it
// lasts, and the frame that ends it writes the warning with the whole length and sends the event.
// Frames come again, then a second stall is reported as such.
TEST_F(WatchdogTest, EachStallIsReportedOnceWithItsLengthByTheFrameThatEndsIt) {
  Watchdog& watchdog = Install(kShortLimit);
  watchdog.Start();
  for (size_t stall = 1; stall <= 2; ++stall) {
    Frames(3);
    ASSERT_TRUE(watchdog.WaitUntilStalled(kNoticeTimeout)) << "stall " << stall;
    // Four limits more of stalling: a thread that reported on every look would report again.
    std::this_thread::sleep_for(4 * kShortLimit);
    EXPECT_EQ(Warnings().size(), stall - 1) << "nothing reaches the log while the main thread is stuck";
    Frames(1);
    ASSERT_EQ(Warnings().size(), stall);
    EXPECT_FALSE(watchdog.stalled());
    const LogEntry warning = Warnings().back();
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_GE(StalledSeconds(warning), 0.2) << warning.text;
    EXPECT_EQ(StallEvents(), std::vector<std::string>(stall, "ANR_Stall_0"));
  }
}

TEST_F(WatchdogTest, FramesThatKeepComingRaiseNoAlarm) {
  // A generous limit: only a frame loop frozen for a quarter of a second could trip it.
  Watchdog& watchdog = Install(250ms);
  watchdog.Start();
  const auto until = Watchdog::Clock::now() + 600ms;
  while (Watchdog::Clock::now() < until) {
    Frames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(watchdog.stalled());
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(StallEvents().empty());
}

TEST_F(WatchdogTest, NamesGiveTheLengthToATenthAndTheEventItsWholeSeconds) {
  struct Case {
    double seconds;
    const char* warning;
  };
  for (const Case& c : {Case{0.06, "Main thread stalled for 0.1 s"}, Case{5.24, "Main thread stalled for 5.2 s"},
                        Case{12.96, "Main thread stalled for 13.0 s"}}) {
    EXPECT_EQ(StallWarning(c.seconds), c.warning);
  }
}

// The platform bridge offers the watchdog as a class: "create" makes it idle, "start" starts its
// thread, and its end stops the thread even in the middle of a stall.
TEST_F(WatchdogTest, TheBridgeCreatesAndStartsItAndItsEndStopsTheThread) {
  Services& services = world().services();
  RegisterWatchdogClass(services, kShortLimit);
  EXPECT_FALSE(NativeBridge::FindClass("hive.platform.NoSuchClass"));
  EXPECT_FALSE(NativeBridge::FindClass("hive.platform.NoSuchClass").CallStatic("create"));
  const NativeClass plugin = NativeBridge::FindClass(Watchdog::kNativeClass);
  ASSERT_TRUE(plugin);
  EXPECT_FALSE(plugin.CallStatic("destroy"));
  ASSERT_FALSE(services.watchdog);

  ASSERT_TRUE(plugin.CallStatic("create"));
  ASSERT_TRUE(services.watchdog);
  EXPECT_FALSE(services.watchdog->running()) << "no thread before start";
  EXPECT_EQ(services.watchdog->stallLimit(), kShortLimit);
  ASSERT_TRUE(plugin.CallStatic("start"));
  EXPECT_TRUE(services.watchdog->running());
  ASSERT_TRUE(services.watchdog->WaitUntilStalled(kNoticeTimeout));
  services.watchdog.reset();
}

}  // namespace
}  // namespace hive
