#include "hud/ui_manager.hpp"

#include "board/grid_manager.hpp"
#include "engine/services/audio_source.hpp"
#include "engine/services/feedback.hpp"
#include "engine/tween/tweening.hpp"
#include "game/game_manager.hpp"
#include "game/loading_manager.hpp"
#include "hud/cash_burst.hpp"
#include "hud/economy_system.hpp"
#include "meta/sound_manager.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "stacks/input_manager.hpp"

namespace stackhive {

void UiManager::Awake() {
  if (!instance) instance = this;
  HammerOff.Add(this, [this] { hammerMode = false; });
}

hive::Routine UiManager::StartHud() {
  co_await hive::WaitForSeconds(0.6f);
  if (SoundManager::instance && SoundManager::instance->BGAudioSource)
    SoundManager::instance->BGAudioSource->volume = 0;
  totalScore = GameManager::instance->MaxTargetScore;
  if (lvlBarSlider) {
    lvlBarSlider->maxValue = static_cast<float>(totalScore);
    // Points gained during the wait are already in currentScore, so the bar starts from them and
    // not from zero.
    lvlBarSlider->SetValue(static_cast<float>(currentScore));
  }
  ShowScore();
  if (AdsManager::instance) AdsManager::instance->_ShowBannerAd();
}

void UiManager::ShowScore() {
  if (scoreTxt) scoreTxt->text = std::to_string(currentScore) + "/" + std::to_string(totalScore);
}

void UiManager::UpdateScore(int score) {
  // The argument is a gain and not a total: 40 and then a call with 10 makes 50.
  currentScore += score;
  if (sliderParent) {
    // A pulse that began from one still running would grow from where that one stood and settle there:
    // each pulse starts from the holder's resting scale.
    hive::Transform& holder = sliderParent->transform();
    // During a pulse the holder's scale is somewhere in between, so it is taken as the resting
    // scale only when none is running.
    if (!pulse_.IsActive()) restingScale_ = holder.localScale;
    pulse_.Kill();
    holder.localScale = restingScale_;
    // Two yoyo loops go up and back: from 1 to 1.2 and down to 1 again, half a second in all.
    pulse_ = hive::TweenScale(holder, restingScale_ * 1.2f, 0.25f)
                 .SetEase(hive::Ease::OutBack)
                 .SetLoops(2, hive::LoopType::Yoyo);
  }
  // Only the bar glides to the new value; the label and the locked cells get the new total at
  // once.
  if (lvlBarSlider) hive::TweenValue(*lvlBarSlider, static_cast<float>(currentScore), 0.25f, false);
  ShowScore();
  if (GridManager::instance) GridManager::instance->CheckLockedCells(currentScore);
}

namespace {

void PlayClick() { hive::Feedback::Play("Click"); }

void AskForInterstitial() {
  if (AdsManager::instance) AdsManager::instance->_ShowInterstitialAd();
}

void LoadThroughLoadingScreen(const char* scene) {
  if (LoadingManager::instance) LoadingManager::instance->LoadScene(scene);
}

// True blocks picking and false allows it, the reverse of what the helper's name suggests.
void SetPicking(bool blocked) {
  if (InputManager::instance) InputManager::instance->SetBlockPicking(blocked);
}

}  // namespace

void UiManager::OnClickPause() {
  PlayClick();
  if (pausePanel) pausePanel->SetActive(true);
  hive::Time::SetTimeScale(0);
  SetPicking(true);
}

void UiManager::OnClickResume() {
  PlayClick();
  if (pausePanel) pausePanel->SetActive(false);
  // Sets the scale to 1 whatever it was before the pause.
  hive::Time::SetTimeScale(1);
  SetPicking(false);
  AskForInterstitial();
}

void UiManager::OnClickHome() {
  PlayClick();
  LoadThroughLoadingScreen("MainMenu");
  AskForInterstitial();
}

void UiManager::OnClickRestart() {
  PlayClick();
  LoadThroughLoadingScreen("PokerGameplay");
  AskForInterstitial();
}

hive::Routine UiManager::AnimateCash() {
  // The payment sits in the callback, so BurstCash decides when the cash arrives, not the wait
  // below.
  BurstCash(*this, cashObjects, cashTarget, [] {
    if (EconomySystem::instance) EconomySystem::instance->AddCash(10);
  });
  co_await hive::WaitForSeconds(0.5f);
}

void UiManager::ActivateHammer() {
  if (hammerMode) {
    // Put back before a stack is chosen, the strike stays paid for: a charge the next press takes out.
    if (!hammerAimed) {
      PlayClick();
      DeActivateHammer();
    }
    return;
  }
  // A strike a video paid for and no stack has taken yet needs no second video.
  if (ReadPref(PrefKeys::OwedHammers) > 0) {
    HammerRewarded();
    return;
  }
  if (!AdsManager::instance) return;
  // The reward may come after the scene has gone; then the strike stays owed for the next hammer.
  AdsManager::instance->_ShowRewardedAd(PrefKeys::OwedHammers, {this, &UiManager::HammerRewarded}, nullptr);
}

void UiManager::HammerRewarded() {
  PlayClick();
  hammerAimed = false;
  hammerMode = true;
  if (!HammerOn.empty()) HammerOn.Invoke();
  if (AnalyticsManager::instance) AnalyticsManager::instance->SendCustomMessage("Rewarded_Hammer");
}

}  // namespace stackhive
