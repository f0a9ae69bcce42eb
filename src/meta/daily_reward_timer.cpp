/*
 * Runs the claim schedule from two stored values, the next claim's time and the next day's index.
 * Start loads both, and from then on the copies in memory lead: SecondsLeft measures the time
 * against the clock, ShowSchedule repaints the screen from that result, and Claim moves both
 * values on and stores them. Start must come before a claim, because until then the next claim's
 * time is 0, which reads as long past.
 */
#include "meta/daily_reward_timer.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/services/data_commits.hpp"
#include "engine/services/wall_clock.hpp"
#include "engine/ui/image.hpp"
#include "hud/cash_burst.hpp"
#include "meta/main_menu_manager.hpp"
#include "meta/orb_custom_reward_methods.hpp"
#include "meta/orb_daily_reward_button.hpp"
#include "meta/sound_manager.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

namespace {

// Shifted to the same zero as the stored times, so the two can be subtracted directly.
int64_t Now() { return hive::WallClock::Now() - DailyRewardTimer::kEpoch; }

bool Shown(const hive::Ref<hive::GameObject>& screen) { return screen && screen->activeSelf(); }

// The menu's other screens; the daily screen waits for the player's own tap while one is open.
bool OtherScreenOpen() {
  const MainMenuManager* menu = MainMenuManager::instance.get();
  return menu != nullptr && (Shown(menu->settingsPanel) || Shown(menu->spinPanel) || Shown(menu->profilePanel));
}

constexpr hive::Color kReadyDay = hive::Color::FromHex(0xFFC93C);
constexpr hive::Color kClaimedDay = hive::Color::FromHex(0xB8C0CC);
constexpr hive::Color kComingDay = hive::Color::FromHex(0xFFFFFF);
constexpr hive::Color kClaimColour = hive::Color::FromHex(0x2E7D32);
constexpr hive::Color kWaitingClaim = hive::Color::FromHex(0xE3E7ED);
constexpr hive::Color kWaitingCaption = hive::Color::FromHex(0x4A5363);

}  // namespace

void DailyRewardTimer::Awake() {
  if (!instance) instance = this;
}

int64_t DailyRewardTimer::StoredNextClaim() {
  // A missing key reads as 0, the epoch itself, so a first run has its claim ready at once.
  const int64_t stored = ReadPrefLong(kNextClaimKey, 0);
  if (stored >= 0 && stored <= kLatestStored) return stored;
  const int64_t now = Now();
  hive::Debug::LogWarning("\"" + std::string(kNextClaimKey) + "\" holds " + std::to_string(stored) +
                          ", a time that cannot be right; the daily reward is ready now");
  // Writing the repaired time back keeps the next read from meeting the bad value and warning
  // again.
  WritePrefLong(kNextClaimKey, now);
  return now;
}

void DailyRewardTimer::Start() {
  nextClaim_ = StoredNextClaim();
  const int days = static_cast<int>(dayButtons.size());
  // Fits a stored index to the buttons there are: with 7 buttons, a stored 9 becomes 6. With no
  // buttons it stays 0 and CurrentButton returns null.
  index_ = days > 0 ? std::clamp(ReadPref(kNextIndexKey, 0), 0, days - 1) : 0;
  ShowSchedule();
  StartCoroutine(OpenWhenReady());
}

hive::Routine DailyRewardTimer::OpenWhenReady() {
  // After the first frame, in which a first run opens the profile.
  co_await hive::NextFrame();
  if (ClaimReady() && !OtherScreenOpen()) ShowDailyScreen();
}

Orb_DailyRewardButton* DailyRewardTimer::CurrentButton() const {
  if (index_ < 0 || static_cast<size_t>(index_) >= dayButtons.size()) return nullptr;
  return dayButtons[static_cast<size_t>(index_)].get();
}

// Reading the time left can also write preferences, since a wait that is too long is cut and
// stored here. A claim 30 hours ahead becomes one 24 hours ahead, and a restart keeps that.
int64_t DailyRewardTimer::SecondsLeft() {
  const int64_t now = Now();
  if (nextClaim_ - now > kClaimSeconds) {
    nextClaim_ = now + kClaimSeconds;
    Store();
  }
  return std::max<int64_t>(0, nextClaim_ - now);
}

int64_t DailyRewardTimer::SecondsLeftFromStore() {
  // Limits only the returned number to the same 24 hours; the shortened wait itself is not stored.
  return std::clamp<int64_t>(StoredNextClaim() - Now(), 0, kClaimSeconds);
}

bool DailyRewardTimer::ClaimReady() { return SecondsLeft() == 0; }

void DailyRewardTimer::ShowDailyScreen() {
  if (dailyPanel) dailyPanel->SetActive(true);
  ShowSchedule();
}

void DailyRewardTimer::HideDailyScreen() {
  if (dailyPanel) dailyPanel->SetActive(false);
}

void DailyRewardTimer::Claim() {
  const Orb_DailyRewardButton* button = CurrentButton();
  // A null button also covers an empty list, which keeps the modulo below from dividing by zero.
  if (button == nullptr || !ClaimReady()) return;
  // The reward, its total, the next day and the next time reach the disk together or not at all.
  const hive::CommitScope commit;
  // The reward methods read the claimed button at the current index, so the index moves on after.
  if (rewardMethods) {
    switch (button->_reward) {
      case _Reward::Cash:
        rewardMethods->GiveCashReward();
        break;
      case _Reward::Diamond:
        rewardMethods->GiveDiamondReward();
        break;
      case _Reward::Special:
        break;
    }
  }
  index_ = (index_ + 1) % static_cast<int>(dayButtons.size());
  // Counted from the moment of the claim, not from when it fell due: claiming five hours late
  // moves the next one five hours later too.
  nextClaim_ = Now() + kClaimSeconds;
  Store();
  if (SoundManager::instance) SoundManager::instance->PlaySFXSound("Star");
  // The button was looked up before the index moved on, so the pictures leave from the day just
  // claimed.
  FlyOut(*button);
  ShowSchedule();
}

void DailyRewardTimer::FlyOut(const Orb_DailyRewardButton& claimed) {
  if (claimed._reward != _Reward::Cash || cashObjects.empty() || !cashObjects.front() || !cashTarget) return;
  // Moves the first picture's parent, which carries everything under it to the claimed day before
  // the burst starts.
  cashObjects.front()->transform().parent()->SetPosition(claimed.transform().position());
  BurstCash(*this, cashObjects, cashTarget, nullptr);
}

void DailyRewardTimer::Store() const {
  WritePrefLong(kNextClaimKey, nextClaim_);
  WritePref(kNextIndexKey, index_);
}

// Repainting every frame is what turns the button and colours over when the wait reaches zero; no
// event announces it.
void DailyRewardTimer::ShowSchedule() {
  const int64_t left = SecondsLeft();
  if (claimButton) {
    claimButton->interactable = left == 0;
    // Pale while it waits, so that it does not look pressable.
    if (auto* face = claimButton->GetComponent<hive::Image>()) face->color = left == 0 ? kClaimColour : kWaitingClaim;
  }
  if (claimCaption) claimCaption->color = left == 0 ? hive::Color::white() : kWaitingCaption;
  if (timerText) timerText->text = left == 0 ? "Your reward is ready" : CountdownText(left);
  for (size_t i = 0; i < dayButtons.size(); ++i) {
    if (!dayButtons[i]) continue;
    auto* face = dayButtons[i]->GetComponent<hive::Image>();
    if (face == nullptr) continue;
    const int day = static_cast<int>(i);
    // Only a day that can be claimed now wears the claim's gold; a locked one waits like the days after it.
    const bool claimable = day == index_ && left == 0;
    // With index 2, days 0 and 1 show as claimed and day 2 turns gold only once the wait is over.
    // After the last day the index is 0 again, so no day shows as claimed.
    face->color = claimable ? kReadyDay : (day < index_ ? kClaimedDay : kComingDay);
  }
  if (diamondsText && rewardMethods) {
    diamondsText->text = "Diamonds: " + std::to_string(ReadPref(rewardMethods->diamondRewardID, 0));
  }
}

std::string DailyRewardTimer::CountdownText(int64_t seconds) {
  char text[48];
  // 18753 seconds give 5 hours, 12 minutes and 33 seconds, shown as 05:12:33. Hours are not
  // wrapped, so a full wait reads 24:00:00.
  std::snprintf(text, sizeof text, "Next reward in %02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace stackhive
