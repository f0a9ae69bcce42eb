#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "meta/picture.hpp"

namespace stackhive {

class Orb_DailyRewardButton;
class Orb_CustomRewardMethods;

// The schedule of the daily rewards: one claim per 24 hours of the device's time of day, day buttons
// taken in turn and round again after the last. It keeps the next claim's time and the next button's
// index in the preferences, opens the daily screen by itself when the menu starts with a claim ready
// and nothing else open, and counts down to the next claim otherwise.
//
// A clock set back never hands out a claim, and never leaves more than 24 hours to wait: a next claim
// further away than that is brought back to 24 hours from the time the clock now reads.
class DailyRewardTimer : public hive::Component {
 public:
  static constexpr int64_t kClaimSeconds = int64_t{24} * 60 * 60;
  // The preferences hold whole seconds since 2020-01-01 UTC, in 64 bits once a time passes 2088.
  static constexpr int64_t kEpoch = 1577836800;
  // 2200-01-01: a stored time past it, or before the epoch, cannot be right.
  static constexpr int64_t kLatestStored = int64_t{7258118400} - kEpoch;
  static constexpr std::string_view kNextClaimKey = "DailyRewardNextClaim";
  static constexpr std::string_view kNextIndexKey = "DailyRewardNextDay";

  inline static hive::WorldRef<DailyRewardTimer> instance;

  std::vector<hive::Ref<Orb_DailyRewardButton>> dayButtons;
  hive::Ref<Orb_CustomRewardMethods> rewardMethods;
  Picture cashIcon;
  Picture diamondIcon;
  Picture specialIcon;
  hive::Ref<hive::GameObject> dailyPanel;
  hive::Ref<hive::Button> claimButton;
  hive::Ref<hive::Text> claimCaption;
  hive::Ref<hive::Text> timerText;
  // The diamonds claimed so far, under the reward methods' key.
  hive::Ref<hive::Text> diamondsText;
  // A cash claim's pictures, which jump out of the claimed day and fly to the wallet, as the wheel's
  // payout does.
  std::vector<hive::Ref<hive::GameObject>> cashObjects;
  hive::Ref<hive::GameObject> cashTarget;

  void Awake() override;
  void Start() override;
  void Update() override { ShowSchedule(); }

  // The index of the day button claimed next, from 0.
  int currentIndex() const { return index_; }
  Orb_DailyRewardButton* CurrentButton() const;
  bool ClaimReady();
  // Seconds until the next claim; 0 when one is ready.
  int64_t SecondsLeft();
  // The same from the preferences alone, for when no timer is loaded.
  static int64_t SecondsLeftFromStore();

  void ShowDailyScreen();
  void HideDailyScreen();
  // Books the current day's reward and moves on to the next day; nothing while no claim is ready.
  void Claim();

  // "Next reward in 05:12:33".
  static std::string CountdownText(int64_t seconds);

 private:
  hive::Routine OpenWhenReady();
  void ShowSchedule();
  void FlyOut(const Orb_DailyRewardButton& claimed);
  void Store() const;
  // The stored next claim; one that cannot be right is read once as ready now, with a warning.
  static int64_t StoredNextClaim();

  int index_ = 0;
  int64_t nextClaim_ = 0;  // seconds since kEpoch
};

}  // namespace stackhive
