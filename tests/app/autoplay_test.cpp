#include "app/autoplay.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_session.hpp"
#include "app/offer_slots.hpp"
#include "board/grid_manager.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/services/temporary_folder.hpp"
#include "stacks/pickable_stack.hpp"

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

// A card that the bot did not ask for (an interstitial here) keeps it waiting until its close button
// works; then the bot presses that button and plays on.
TEST(AutoplayTest, TheBotClosesAnAdsCardThroughItsCloseButtonOnceItMay) {
  Options options;
  options.headless = true;
  options.seed = 3;
  std::string error;
  auto session = GameSession::Start(options, error);
  ASSERT_TRUE(session) << error;
  auto& network = dynamic_cast<hive::LocalAdNetwork&>(*session->world().services().ads);
  const hive::Object caller;
  std::shared_ptr<hive::IInterstitialAd> card;
  network.LoadInterstitialAd(
      "house-test-interstitial", {},
      {caller, [&card](std::shared_ptr<hive::IInterstitialAd> ad, auto) { card = std::move(ad); }});
  session->host().Advance(network.settings().loadSeconds + 0.1);
  ASSERT_TRUE(card);
  card->Show();
  double closedAt = -1;
  card->OnAdFullScreenContentClosed = {caller, [&] { closedAt = session->world().clock().realtimeSinceStartup; }};
  const double shownAt = session->world().clock().realtimeSinceStartup;
  AutoPlayer bot(*session, {.levels = 1, .stage = 0, .maxLevelSeconds = 20});
  std::ostringstream out;
  const auto results = bot.Run(out);
  EXPECT_FALSE(network.onScreen());
  EXPECT_GE(closedAt - shownAt, network.settings().closeDelaySeconds) << "closed before its close worked";
  EXPECT_LT(closedAt - shownAt, network.settings().closeDelaySeconds + 0.2) << "left waiting";
  ASSERT_EQ(results.size(), 1u);
  EXPECT_GT(results[0].placements, 0) << out.str();
}

// The naive bot carries the first offered stack to the first cell that takes one, in the board's
// order: here the first cell is a hole and the second locked, so the stack lands on the third.
TEST(AutoplayTest, TheNaiveBotDropsTheFirstOfferedStackOnTheFirstFreeCell) {
  const hive::TemporaryFolder folder = hive::TemporaryFolder::Create("stackhive-naive-bot-");
  Options options;
  options.headless = true;
  options.levelsFile = (folder.path() / "levels.json").string();
  std::ofstream(options.levelsFile)
      << R"({"layouts":[{"scoreToWin":500,"startInfos":[)"
         R"({"Coordinates":[0,0],"isOpen":false},{"Coordinates":[0,1],"isLocked":true}]}]})";
  std::string error;
  auto session = GameSession::Start(options, error);
  ASSERT_TRUE(session) << error;
  AutoPlayer bot(*session, {.levels = 1, .stage = 0, .maxLevelSeconds = 3, .bot = BotKind::Naive});
  std::vector<TextureEnum> offered, landed;
  int rests = 0;
  bot.onIdle = [&] {
    if (++rests == 1) {
      for (const HexagonController* tile : StackInSlot(1)->CurrentTiles()) offered.push_back(tile->texture);
    } else if (rests == 2) {
      landed = GridManager::instance->RecordAt({0, 2})->CellContentList;
    }
  };
  std::ostringstream out;
  bot.Run(out);
  ASSERT_GE(rests, 2) << out.str();
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(landed, offered);
}

}  // namespace
}  // namespace stackhive
