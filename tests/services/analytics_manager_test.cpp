/*
 * Follows analytics events from the call that sends them to the line written on disk. The scene
 * tests send through AnalyticsManager and read the result from the world's LocalAnalytics, while
 * the LocalAnalyticsTest cases build that service directly over a temporary folder. Between them
 * they cover event names, appending, refused files, rollover and the dependency check of
 * ZorvikAnalytics. The static instance is set in the first frame after a load, so a scene test has
 * to run a frame before it sends anything.
 */
#include "services/analytics_manager.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/file_io.hpp"
#include "engine/services/local_analytics.hpp"
#include "services/zorvik_analytics.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

using hive::AnalyticsChannel;
using hive::AnalyticsEvent;
using hive::test::WorldFixture;

class AnalyticsManagerTest : public WorldFixture {
 protected:
  // A reference cast throws std::bad_cast if the world holds another analytics service, so a wrong
  // setup cannot pass as an empty event list.
  hive::LocalAnalytics& analytics() { return dynamic_cast<hive::LocalAnalytics&>(*world().services().analytics); }

  // Without the frame, instance would still be empty here and the dereference invalid.
  AnalyticsManager& StartManager() {
    LoadScene([](hive::Scene&) { hive::CreateGameObject("Analytics")->AddComponent<AnalyticsManager>(); });
    Frames(1);
    return *AnalyticsManager::instance;
  }
};

TEST_F(AnalyticsManagerTest, NamesAreBuiltByPlainConcatenation) {
  struct Case {
    std::function<void(AnalyticsManager&)> send;
    AnalyticsEvent expected;
  };
  // Names are joined with no separator beyond the fixed prefix: Levels(3, "x") gives "Level_" +
  // "3" + "x" = "Level_3x", and an empty argument leaves "Garage_" with its underscore. The last
  // row is the one that expects the Runtime channel.
  const Case cases[] = {
      {[](AnalyticsManager& m) { m.SendCustomMessage("Level_Completed"); },
       {AnalyticsChannel::Event, "Level_Completed"}},
      {[](AnalyticsManager& m) { m.ADS("Reward"); }, {AnalyticsChannel::Event, "ADS_Reward"}},
      {[](AnalyticsManager& m) { m.MainMenu("Play"); }, {AnalyticsChannel::Event, "MainMenu_Play"}},
      {[](AnalyticsManager& m) { m.Garage(""); }, {AnalyticsChannel::Event, "Garage_"}},
      {[](AnalyticsManager& m) { m.Levels(3, "x"); }, {AnalyticsChannel::Event, "Level_3x"}},
      {[](AnalyticsManager& m) { m.Levels(-20, "_end"); }, {AnalyticsChannel::Event, "Level_-20_end"}},
      {[](AnalyticsManager& m) { m.levels("name", 12); }, {AnalyticsChannel::Event, "name12"}},
      {[](AnalyticsManager& m) { m.levels("n", 7); }, {AnalyticsChannel::Event, "n7"}},
      {[](AnalyticsManager& m) { m.test("tap"); }, {AnalyticsChannel::Event, "tap1"}},
      {[](AnalyticsManager& m) { m.OrbAnalyticsEvent("Stage", 40); }, {AnalyticsChannel::Runtime, "Stage40"}},
  };
  AnalyticsManager& manager = StartManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.name);
    c.send(manager);
    // Comparing with a one-element list also rules out a second event. It relies on TakeNew
    // leaving out what earlier rows already took, since one manager serves the whole table.
    EXPECT_EQ(analytics().TakeNew(), std::vector<AnalyticsEvent>{c.expected});
  }
}

TEST_F(AnalyticsManagerTest, InstanceIsTakenAtStartAndTheLastStartedManagerKeepsIt) {
  AnalyticsManager* first = nullptr;
  AnalyticsManager* second = nullptr;
  LoadScene([&](hive::Scene&) {
    first = hive::CreateGameObject("First")->AddComponent<AnalyticsManager>();
    second = hive::CreateGameObject("Second")->AddComponent<AnalyticsManager>();
  });
  // Adding the components does not set instance; that waits for their start in the next frame.
  EXPECT_FALSE(AnalyticsManager::instance);
  Frames(1);
  EXPECT_EQ(AnalyticsManager::instance, second);
  hive::Destroy(second);
  Frames(1);
  EXPECT_FALSE(AnalyticsManager::instance);  // the first does not start again
  EXPECT_TRUE(first->alive());
}

TEST_F(AnalyticsManagerTest, EventsAreAppendedToTheLogFileAsTheyHappen) {
  AnalyticsManager& manager = StartManager();
  manager.SendCustomMessage("Level_Failed");
  manager.OrbAnalyticsEvent("Orb", 2);
  // A line break inside a name is written as a space, so one event stays one line of the log.
  manager.SendCustomMessage("two\nlines");
  const auto text = hive::ReadWholeFile(world().services().dataFolder / "analytics.log");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "event Level_Failed\nruntime Orb2\nevent two lines\n");
}

TEST(LocalAnalyticsTest, ALaterRunAppendsToTheSameLog) {
  hive::TemporaryFolder folder = hive::TemporaryFolder::Create("stackhive-analytics-");
  // The temporary object ends with this statement and plays the part of an earlier run.
  hive::LocalAnalytics(folder.path()).LogEvent("first");
  hive::LocalAnalytics second(folder.path());
  second.LogRuntimeEvent("second");
  // The list in memory holds just this object's events, though the file has both. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(second.events(), (std::vector<AnalyticsEvent>{{AnalyticsChannel::Runtime, "second"}}));
  EXPECT_EQ(hive::ReadWholeFile(second.file()), "event first\nruntime second\n");
}

// Whatever stands at the log's name that is no regular file is refused with one warning: a link's
// target is never written, and the events stay in memory.
TEST(LocalAnalyticsTest, OnlyARegularFileIsWrittenNeverThroughALink) {
  hive::TemporaryFolder elsewhere = hive::TemporaryFolder::Create("stackhive-elsewhere-");
  const std::filesystem::path outside = elsewhere.path() / "notes.txt";
  // Each row puts something else at the log's path and names the reason the warning must give. The
  // link to nowhere matters because opening it for writing could create its target.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  } cases[] = {
      {"a link to a file", [&](const auto& log) { std::filesystem::create_symlink(outside, log); },
       "it is a symbolic link"},
      {"a link to nowhere", [&](const auto& log) { std::filesystem::create_symlink(elsewhere.path() / "new", log); },
       "it is a symbolic link"},
      {"a folder", [](const auto& log) { std::filesystem::create_directory(log); }, "it is a folder, not a file"},
      {"a fifo", [](const auto& log) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(outside) << "mine\n";
    hive::TemporaryFolder folder = hive::TemporaryFolder::Create("stackhive-analytics-");
    // A world for each case starts with an empty log, so the count of one warning below is exact.
    hive::HeadlessHost run(hive::WorldOptions{.services = hive::MakeRecordingServices(folder.path())});
    hive::LocalAnalytics analytics(folder.path());
    // The obstacle appears after construction, so the refusal has to come when an event is logged.
    // Two events follow to show that the warning is not repeated.
    c.make(analytics.file());
    analytics.LogEvent("Level_Completed");
    analytics.LogEvent("Level_Failed");
    EXPECT_EQ(analytics.events().size(), 2u);
    const auto& log = hive::World::current().log().entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, hive::LogLevel::Warning);
    EXPECT_EQ(log[0].text, analytics.file().string() + ": not written (" + c.problem +
                               "); analytics events are kept in memory only");
    EXPECT_EQ(hive::ReadWholeFile(outside), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "new"));
  }
}

// A log that would pass 1 MiB becomes analytics.log.1, replacing the older one, and a new one begins.
TEST(LocalAnalyticsTest, AFullLogBecomesTheOlderOne) {
  hive::TemporaryFolder folder = hive::TemporaryFolder::Create("stackhive-analytics-");
  const std::filesystem::path older = folder.path() / "analytics.log.1";
  std::ofstream(older) << "event the oldest\n";
  const std::string line = "event Level_Completed\n";
  // The line is 22 bytes, so the filler is 1048576 - 22 = 1048554. The first event then brings the
  // file to exactly 1 MiB, which still fits, and the second forces the rollover.
  const std::string almost((size_t{1} << 20) - line.size(), 'x');
  std::ofstream(folder.path() / "analytics.log") << almost;
  hive::LocalAnalytics analytics(folder.path());
  analytics.LogEvent("Level_Completed");  // fills it to the byte
  EXPECT_EQ(hive::ReadWholeFile(analytics.file()), almost + line);
  analytics.LogEvent("Level_Failed");
  EXPECT_EQ(hive::ReadWholeFile(older), almost + line);
  EXPECT_EQ(hive::ReadWholeFile(analytics.file()), "event Level_Failed\n");
}

TEST_F(AnalyticsManagerTest, DependencyCheckKeepsTheAppOnlyWhenAvailable) {
  struct Case {
    // False leaves the component's own check in place, which is expected to find the dependencies
    // available.
    bool injected;
    DependencyStatus status;
    bool appKept;
    const char* error;
  };
  const Case cases[] = {
      {false, DependencyStatus::Available, true, nullptr},
      {true, DependencyStatus::Available, true, nullptr},
      {true, DependencyStatus::Missing, false, "Could not resolve all Zorvik dependencies: Missing"},
      {true, DependencyStatus::Outdated, false, "Could not resolve all Zorvik dependencies: Outdated"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.status));
    // The same world serves all cases, so errors of an earlier one would spoil the count.
    world().log().Clear();
    ZorvikAnalytics* check = nullptr;
    LoadScene([&](hive::Scene&) {
      check = hive::CreateGameObject("Zorvik")->AddComponent<ZorvikAnalytics>();
      // Set while the scene loads, before the frame that runs the check. Capturing c by reference
      // is fine because that frame runs within this iteration.
      if (c.injected) check->dependencyCheck = [&c] { return c.status; };
      hive::CreateGameObject("Analytics")->AddComponent<AnalyticsManager>();
    });
    Frames(1);
    EXPECT_EQ(check->app, c.appKept ? world().services().analytics.get() : nullptr);
    std::vector<hive::LogEntry> errors;
    for (const hive::LogEntry& e : world().log().entries()) {
      if (e.level == hive::LogLevel::Error) errors.push_back(e);
    }
    ASSERT_EQ(errors.size(), c.error != nullptr ? 1u : 0u);
    if (c.error != nullptr) {
      EXPECT_EQ(errors[0].text, c.error);
    }
    // Events go to the SDK whatever the check found.
    AnalyticsManager::instance->SendCustomMessage("Rewarded_Hammer");
    EXPECT_EQ(analytics().TakeNew(), (std::vector<AnalyticsEvent>{{AnalyticsChannel::Event, "Rewarded_Hammer"}}));
  }
}

}  // namespace
}  // namespace stackhive
