/*
 * Checks the wallet's balance, label and save file around the half-second wait before it reads the
 * saved cash. Each test builds a scene with a single wallet, with or without a label, and steps
 * time across that wait.
 */
#include <limits>

#include "engine/ui/text.hpp"
#include "hud/economy_system.hpp"
#include "persist/save_system.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

class EconomyTest : public hive::test::WorldFixture {
 protected:
  EconomySystem* wallet = nullptr;
  // Stays null when the wallet is made without a label.
  hive::Text* label = nullptr;
  void MakeWallet(bool withLabel) {
    LoadScene([&](hive::Scene&) {
      wallet = hive::CreateGameObject("Wallet")->AddComponent<EconomySystem>();
      if (withLabel) {
        label = hive::CreateGameObject("CashText")->AddComponent<hive::Text>();
        wallet->cashTexts.emplace_back(label);
      }
    });
  }
};

TEST_F(EconomyTest, AFirstRunWritesZeroAfterHalfASecondAndShowsIt) {
  MakeWallet(true);
  Advance(0.45);
  EXPECT_FALSE(SaveSystem::SaveExists());
  Advance(0.1);
  ASSERT_TRUE(SaveSystem::SaveExists());
  EXPECT_EQ(SaveData::Instance().cash, 0);
  EXPECT_EQ(label->text, "0");
}

TEST_F(EconomyTest, AWalletWithoutLabelsSavesSilently) {
  MakeWallet(false);
  Advance(0.6);
  wallet->AddCash(25);
  wallet->SubtractCash(40);
  EXPECT_EQ(wallet->GetCash(), -15);  // no check on spending: a negative balance is kept
  EXPECT_FALSE(LogContains("updated cash"));
  SaveData::Reset();
  SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance().cash, -15);
}

// The early change gives 70 + 10 = 80 at once. The delayed read must then neither put back 70 nor
// add the 10 again.
TEST_F(EconomyTest, AChangeBeforeTheSavedBalanceIsReadAddsToIt) {
  SaveData::Instance().cash = 70;
  SaveSystem::SaveProgress();
  MakeWallet(true);
  wallet->AddCash(10);  // during the first half second
  EXPECT_EQ(wallet->cash, 80);
  Advance(0.6);
  EXPECT_EQ(wallet->cash, 80);
  EXPECT_EQ(label->text, "80");
}

TEST_F(EconomyTest, TheBalanceStopsAtTheEndsOfItsRange) {
  MakeWallet(false);
  Advance(0.6);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  wallet->AddCash(kMax);
  wallet->AddCash(10);
  EXPECT_EQ(wallet->cash, kMax);
  // From the maximum, three subtractions give 0, then -2147483647, then the minimum, where the
  // balance stops instead of wrapping round.
  wallet->SubtractCash(kMax);
  wallet->SubtractCash(kMax);
  wallet->SubtractCash(kMax);
  EXPECT_EQ(wallet->cash, kMin);
  // The minimum has no positive counterpart in 32 bits, so negating the amount first would
  // overflow.
  wallet->SubtractCash(kMin);  // minus the lowest number: no overflow either
  EXPECT_EQ(wallet->cash, 0);
}

}  // namespace
}  // namespace stackhive
