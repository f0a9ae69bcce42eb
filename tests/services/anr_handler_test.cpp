/*
 * Checks how the store check reads the "StoreData" text, compares its keystoreAlias with the
 * handler's list and starts the watchdog. A test sets up the resource or the handler, runs
 * Analyse, then reads the result from the world's log, its watchdog slot and what the handler
 * kept. A match logs a line, an unlisted alias leaves no trace, and a missing or unusable text
 * leaves one error.
 */
#include "services/anr_handler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/resources.hpp"
#include "engine/services/watchdog.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

class ANRHandlerTest : public hive::test::WorldFixture {
 protected:
  ANRHandler handler;

  // Runs the check with `storeData` as the resource's text; nothing registered when it is null.
  void Analyse(const char* storeData) {
    if (storeData != nullptr) hive::Resources::Register("StoreData", storeData);
    handler.AnalyseANRThreads();
  }
  // The slot stays empty until a watchdog is made, so an empty slot counts as not running.
  bool WatchdogRunning() {
    const auto& watchdog = world().services().watchdog;
    return watchdog && watchdog->running();
  }
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    for (const hive::LogEntry& e : world().log().entries()) out.push_back(e.text);
    return out;
  }
};

TEST_F(ANRHandlerTest, AListedAliasStartsTheWatchdogAndSaysWhichMatched) {
  for (const char* alias : {"stackhive-release", "stackhive-preview"}) {
    SCOPED_TRACE(alias);
    // Both rounds share one world: with the first round's log left in place the second would find
    // two lines, and a watchdog left running would pass without being started again.
    world().log().Clear();
    world().services().watchdog.reset();
    Analyse((std::string(R"({"keystoreAlias": ")") + alias + "\"}").c_str());
    EXPECT_TRUE(WatchdogRunning());
    EXPECT_EQ(Logged(), std::vector<std::string>{std::string("STORE MATCHED = ") + alias});
    ASSERT_TRUE(handler.storeData);
    EXPECT_EQ(handler.storeData->keystoreAlias, alias);
    EXPECT_EQ(handler.pluginClass.name(), hive::Watchdog::kNativeClass);
  }
}

TEST_F(ANRHandlerTest, AnAliasListedTwiceIsMatchedTwiceAndOneWatchdogRuns) {
  // The third entry repeats the first, so two logged lines show that the search goes on past a
  // match.
  handler.keystores = {"ours", "theirs", "ours"};
  Analyse(R"({"keystoreAlias": "ours"})");
  EXPECT_EQ(Logged(), (std::vector<std::string>{"STORE MATCHED = ours", "STORE MATCHED = ours"}));
  EXPECT_TRUE(WatchdogRunning());
}

TEST_F(ANRHandlerTest, AnUnlistedAliasStartsNothingAndLogsNothing) {
  // Another name, an empty one and a listed one in capitals: the comparison is exact. Nothing is
  // cleared between rounds, so a stray line would stay visible to the later ones.
  for (const char* storeData : {R"({"keystoreAlias": "someone-else"})", R"({"keystoreAlias": ""})",
                                R"({"keystoreAlias": "STACKHIVE-RELEASE"})"}) {
    SCOPED_TRACE(storeData);
    Analyse(storeData);
    EXPECT_FALSE(world().services().watchdog);
    EXPECT_TRUE(Logged().empty());
  }
}

TEST_F(ANRHandlerTest, AMissingResourceIsAnErrorAndNothingStarts) {
  Analyse(nullptr);
  ASSERT_EQ(world().log().entries().size(), 1u);
  EXPECT_EQ(world().log().entries()[0].level, hive::LogLevel::Error);
  EXPECT_EQ(world().log().entries()[0].text, "'storeData' not found, ANR-Threads will not be analysed.");
  EXPECT_FALSE(world().services().watchdog);
  EXPECT_FALSE(handler.storeData);
}

TEST_F(ANRHandlerTest, AnUnusableResourceIsAnErrorNamingTheProblemAndNothingStarts) {
  struct Case {
    const char* storeData;
    const char* problem;
  };
  // The empty text is registered, so it fails as JSON and not as a missing resource. An array as
  // the whole text is one level deep and fails for its shape, while an array inside the object
  // makes a second level and fails for its depth.
  for (const Case& c : {Case{"stackhive-release", "not valid JSON"}, Case{"", "not valid JSON"},
                        Case{R"(["stackhive-release"])", "expected an object with a \"keystoreAlias\""},
                        Case{R"({"alias": "stackhive-release"})", "\"keystoreAlias\" is missing"},
                        Case{R"({"keystoreAlias": 7})", "\"keystoreAlias\" must be a string"},
                        Case{R"({"keystoreAlias": ["stackhive-release"]})", "nested deeper than 1 level"}}) {
    SCOPED_TRACE(c.storeData);
    world().log().Clear();
    Analyse(c.storeData);
    ASSERT_EQ(world().log().entries().size(), 1u);
    const hive::LogEntry& error = world().log().entries()[0];
    EXPECT_EQ(error.level, hive::LogLevel::Error);
    EXPECT_TRUE(error.text.starts_with("'storeData' is unusable (")) << error.text;
    EXPECT_NE(error.text.find(c.problem), std::string::npos) << error.text;
    EXPECT_TRUE(error.text.ends_with("), ANR-Threads will not be analysed.")) << error.text;
    EXPECT_FALSE(world().services().watchdog);
    EXPECT_FALSE(handler.storeData);
  }
}

// A platform without the class still says which store matched, after a warning naming the class.
TEST_F(ANRHandlerTest, AMatchWhereThePlatformHasNoSuchClassWarnsAndStartsNothing) {
  handler.pluginClassName = "hive.platform.Elsewhere";
  Analyse(R"({"keystoreAlias": "stackhive-release"})");
  EXPECT_FALSE(world().services().watchdog);
  EXPECT_FALSE(handler.pluginClass);
  EXPECT_EQ(Logged(),
            (std::vector<std::string>{"The watchdog's class 'hive.platform.Elsewhere' is not on this platform",
                                      "STORE MATCHED = stackhive-release"}));
}

}  // namespace
}  // namespace stackhive
