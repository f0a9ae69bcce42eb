// The level on the board in the HUD and on the win card, and the chest every tenth level holds: its 50 go
// into the wallet with the level's 10, once for each chest, and the win card opens it.
#include <string>

#include "game/gameplay_fixture.hpp"
#include "game/level_chests.hpp"
#include "hud/economy_system.hpp"
#include "hud/level_end_show.hpp"
#include "hud/ui_pictures.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive::test {
namespace {

struct ChestCase {
  const char* what;
  int stage;
  int lastChest;  // the chest opened before, by its level
  int paid;
  int lastChestAfter;
  const char* title;
  const char* chestLine;
};

void PrintTo(const ChestCase& c, std::ostream* out) { *out << c.what; }

class LevelChestTest : public GameplayTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(LevelChestTest, AWinPaysTheLevelAndItsChestOnceAndTheCardTellsOfBoth) {
  const ChestCase& c = GetParam();
  WritePref(PrefKeys::CumulativeStages, c.stage);
  WritePref(PrefKeys::LastChestLevel, c.lastChest);
  Load();
  Advance(0.6);
  EXPECT_EQ(CanvasManager::instance->hudLevelText->text, "LEVEL " + std::to_string(c.stage));
  StartLevel();
  game().EndGame(true);
  EXPECT_EQ(EconomySystem::instance->cash, c.paid);
  EXPECT_EQ(ReadPref(PrefKeys::LastChestLevel), c.lastChestAfter);
  EXPECT_EQ(ReadPref(PrefKeys::CumulativeStages), c.stage + 1);
  const LevelEndShow& card = *world().FindObjectOfType<LevelEndShow>();
  Advance(card.sinkSeconds + card.revealSeconds + card.chestSeconds + 0.2);
  EXPECT_EQ(card.titleText->text, c.title);
  EXPECT_TRUE(card.chestText->gameObject().activeInHierarchy());
  EXPECT_EQ(card.chestText->text, c.chestLine);
  const bool opened = c.lastChestAfter != c.lastChest;
  EXPECT_EQ(card.picture->sprite, opened ? card.chestOpen : UiSprite(UiPicture::Coin));
}

INSTANTIATE_TEST_SUITE_P(
    Wins, LevelChestTest,
    ::testing::Values(ChestCase{"FirstLevel", 1, 0, 10, 0, "LEVEL 1 COMPLETE!", "9 levels to the next chest"},
                      ChestCase{"OneBeforeAChest", 9, 0, 10, 0, "LEVEL 9 COMPLETE!", "1 level to the next chest"},
                      ChestCase{"AChestLevel", 10, 0, 10 + kChestCash, 10, "LEVEL 10 COMPLETE!", "Chest opened: +50"},
                      // The stage set back to a chest already opened: the level pays, the chest does not again.
                      ChestCase{"AChestOpenedBefore", 10, 10, 10, 10, "LEVEL 10 COMPLETE!",
                                "10 levels to the next chest"},
                      ChestCase{"TheNextChest", 20, 10, 10 + kChestCash, 20, "LEVEL 20 COMPLETE!", "Chest opened: +50"},
                      ChestCase{"PastAChest", 11, 10, 10, 10, "LEVEL 11 COMPLETE!", "9 levels to the next chest"}),
    [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace stackhive::test
