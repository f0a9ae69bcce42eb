#include "app/autoplay.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_session.hpp"

namespace stackhive {
namespace {

// Between two levels the bot waits for the screen to fade and the scene to reload, about a second,
// and never for its three-second limit.
TEST(AutoplayTest, TheNextLevelBeginsAsSoonAsTheSceneHasReloaded) {
  Options options;
  options.headless = true;
  options.seed = 5;
  std::string error;
  auto session = GameSession::Start(options, error);
  ASSERT_TRUE(session) << error;
  AutoPlayer bot(*session, {.levels = 3, .stage = 0, .maxLevelSeconds = 600});
  std::ostringstream out;
  const auto results = bot.Run(out);
  ASSERT_EQ(results.size(), 3u);
  double playing = 0;
  for (const LevelResult& r : results) playing += r.seconds;
  // Each level starts after a 1 s wait; each change waits 0.9 s before its tap, then for the reload.
  const double between = (session->world().clock().time - playing - 3 * 1.0) / 2 - 0.9;
  EXPECT_LT(between, 1.5) << out.str();
  EXPECT_GT(between, 0.9);
}

}  // namespace
}  // namespace stackhive
