#include <gtest/gtest.h>

#include "app/game_session.hpp"
#include "engine/services/watchdog.hpp"
#include "services/anr_handler.hpp"

namespace stackhive {
namespace {

// The game's own build is one of the listed stores: a session finds the shipped "StoreData" among its
// assets, and the check starts the watchdog.
TEST(StoreDataTest, TheShippedAliasIsListedAndASessionRunsTheWatchdog) {
  Options options;
  options.headless = true;
  std::string error;
  auto session = GameSession::Start(options, error);
  ASSERT_TRUE(session) << error;
  hive::World::Scope scope(session->world());
  ANRHandler handler;
  handler.AnalyseANRThreads();
  ASSERT_TRUE(handler.storeData);
  EXPECT_TRUE(session->world().log().Contains("STORE MATCHED = " + handler.storeData->keystoreAlias));
  ASSERT_TRUE(session->world().services().watchdog);
  EXPECT_TRUE(session->world().services().watchdog->running());
}

}  // namespace
}  // namespace stackhive
