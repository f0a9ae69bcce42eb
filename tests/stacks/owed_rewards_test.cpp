// A video's reward whose payer has gone by the time the video earns it stays owed, and the next press of the
// same button pays it without another video.
#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_analytics.hpp"
#include "engine/ui/rect_transform.hpp"
#include "hud/ui_manager.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_manager.hpp"
#include "stacks/stack_fixture.hpp"

namespace stackhive::test {
namespace {

enum class Reward { NewStacks, Hammer, UnlockedCell };

struct OwedCase {
  const char* what;
  Reward reward;
  const PrefKey* owed;
  const char* event;  // the analytics event its payment sends
};

void PrintTo(const OwedCase& c, std::ostream* out) { *out << c.what; }

class OwedRewardTest : public StackTest, public ::testing::WithParamInterface<OwedCase> {
 protected:
  void Board() {
    StartInfo locked;
    locked.Coordinates = {2, 1};
    locked.isLocked = true;
    locked.unlockWithAd = true;
    Play({locked, Filled(1, 1, {R, G})});
    Paid();
  }
  void Ask() {
    switch (GetParam().reward) {
      case Reward::NewStacks:
        return spawner().RespawnStack();
      case Reward::Hammer:
        return UiManager::instance->ActivateHammer();
      case Reward::UnlockedCell:
        return TapWorld(GridManager::CellPosition(2, 1));
    }
  }
  // Whether the reward has been paid since the board was built: its event, and what it does.
  bool Paid() {
    bool sent = false;
    for (const auto& e : dynamic_cast<hive::LocalAnalytics&>(*world().services().analytics).TakeNew())
      sent = sent || e.name == GetParam().event;
    switch (GetParam().reward) {
      case Reward::NewStacks:
        return sent && spawner().stacks.size() == 3;
      case Reward::Hammer:
        return sent && UiManager::instance->hammerMode;
      case Reward::UnlockedCell:
        return sent && !Cell(2, 1).isLocked;
    }
    return false;
  }
  hive::LocalAdNetwork& Network() { return dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads); }
};

TEST_P(OwedRewardTest, ARewardWhosePayerWentIsPaidByTheNextPressWithoutAVideo) {
  const OwedCase& c = GetParam();
  Board();
  Ask();
  ASSERT_TRUE(Network().onScreen()) << "a video answers the press";
  // The scene goes while the video plays, as a phone's scene can when the app is sent away.
  Board();
  Network().Finish();
  Frames(2);
  EXPECT_EQ(ReadPref(*c.owed), 1) << "the reward is owed";
  ASSERT_FALSE(Paid());

  const int requests = AdsManager::instance->rewardedRequests;
  Ask();
  Frames(2);
  EXPECT_EQ(AdsManager::instance->rewardedRequests, requests) << "no second video";
  EXPECT_FALSE(Network().onScreen());
  EXPECT_TRUE(Paid());
  // A strike is spent when it lands on a stack.
  if (c.reward == Reward::Hammer) {
    EXPECT_EQ(ReadPref(*c.owed), 1);
    TapWorld(GridManager::CellPosition(1, 1));
    Advance(2.5);
  }
  EXPECT_EQ(ReadPref(*c.owed), 0);
}

TEST_P(OwedRewardTest, AVideoWatchedWithItsPayerThereIsPaidAndOwesNothing) {
  const OwedCase& c = GetParam();
  Board();
  Ask();
  Network().Finish();
  Frames(2);
  EXPECT_TRUE(Paid());
  if (c.reward == Reward::Hammer) {
    TapWorld(GridManager::CellPosition(1, 1));
    Advance(2.5);
  }
  EXPECT_EQ(ReadPref(*c.owed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, OwedRewardTest,
    ::testing::Values(OwedCase{"NewStacks", Reward::NewStacks, &PrefKeys::OwedNewStacks, "Rewarded_Spawn_Stack"},
                      OwedCase{"Hammer", Reward::Hammer, &PrefKeys::OwedHammers, "Rewarded_Hammer"},
                      OwedCase{"UnlockedCell", Reward::UnlockedCell, &PrefKeys::OwedUnlocks, "Rewarded_Unlocked_Cell"}),
    [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace stackhive::test
