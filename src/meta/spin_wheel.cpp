#include "meta/spin_wheel.hpp"

#include <string>

#include "engine/services/ad_network.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/services.hpp"
#include "engine/tween/tweening.hpp"
#include "hud/cash_burst.hpp"
#include "hud/economy_system.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_manager.hpp"

namespace stackhive {

void SpinWheel::Start() {
  currentRotationAmount = initialRotationAmount;
  // A spin a video paid for and the game stopped before paying out turns now.
  if (ReadPref(PrefKeys::OwedSpins) > 0) spinOwed_ = true;
}

namespace {

// The reward of a video may come while its card still covers the game; the wheel waits for the card
// to go, so that the player sees it turn.
bool AdOnScreen() {
  const hive::IAdNetwork* ads = hive::World::current().services().ads.get();
  return ads != nullptr && ads->onScreen().has_value();
}

}  // namespace

void SpinWheel::Update() {
  if (spinOwed_ && !busy() && !AdOnScreen()) Rotate();
  if (hive::Input::GetKeyDown(hive::KeyCode::Space)) RotateWheel();
}

void SpinWheel::RotateWheel() {
  // A second tween on the wheel would cut the first short and pay twice.
  if (busy() || spinOwed_ || AdOnScreen() || !AdsManager::instance) return;
  // The reward may arrive after the menu has gone; then there is no wheel left to turn.
  AdsManager::instance->_ShowRewardedAd(PrefKeys::OwedSpins, {this, &SpinWheel::Rotate}, nullptr);
}

void SpinWheel::Rotate() {
  if (!spinWheel) return;
  // An ad watched to its end is a spin owed, even when its reward comes while its card is still up or
  // a payout still runs.
  spinOwed_ = busy() || AdOnScreen();
  if (spinOwed_) return;
  hive::Transform& wheel = spinWheel->transform();
  spin_ = hive::Tweens::To(
              *spinWheel, [this] { return Angle(); },
              [&wheel](float z) {
                wheel.SetLocalEulerAngles({0, 0, z});
              },
              -currentRotationAmount, duration)
              .SetEase(hive::Ease::OutQuad)
              .SetLink(*this)
              .OnComplete({*this, [this] {
                             currentRotationAmount += rotationIncrement;
                             // The screen was closed before the wheel stopped: the prize is paid without the show.
                             if (!gameObject().activeInHierarchy()) {
                               GiveCash();
                               return;
                             }
                             StartCoroutine(AnimateCash());
                           }});
}

hive::Routine SpinWheel::AnimateCash() {
  // Kept as a time, since closing the screen ends the routine before its wait does.
  payoutEnds_ = hive::Time::time() + 0.5f;
  BurstCash(*this, cashObjects, cashTarget, [this] { GiveCash(); });
  co_await hive::WaitForSeconds(0.5f);
}

void SpinWheel::GiveCash() {
  hive::Debug::Log("coins:" + std::to_string(coins));
  // The prize, its total and the spin it settles reach the disk together.
  const hive::CommitScope commit;
  if (EconomySystem::instance) EconomySystem::instance->AddCash(coins);
  AddToPref(PrefKeys::WheelCashTotal, coins);
  TakeOwed(PrefKeys::OwedSpins);
  if (ReadPref(PrefKeys::OwedSpins) > 0) spinOwed_ = true;
}

float SpinWheel::Angle() const {
  if (!spinWheel) return 0;
  return hive::Mathf::Repeat(spinWheel->transform().localEulerAngles().z, 360);
}

bool SpinWheel::busy() const {
  if (spin_.IsActive() || hive::Time::time() < payoutEnds_) return true;
  for (const auto& cash : cashObjects) {
    if (cash && cash->activeSelf()) return true;
  }
  return false;
}

}  // namespace stackhive
