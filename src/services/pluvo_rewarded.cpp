/*
 * Loads a rewarded ad, shows it on request and loads the next one after it closes or fails to
 * show. RequestRewardedVideoAd starts each load, and OnLoaded stores the result and attaches the
 * event handlers before it can be shown. Those handlers, together with the load callback, keep
 * showing_, closedAt_ and loadsPending_ up to date, and state() and ShownWithin() answer from
 * these.
 */
#include "services/pluvo_rewarded.hpp"

#include <utility>

#include "engine/services/ad_network.hpp"

namespace stackhive {

void PluvoRewarded::Start() { RequestRewardedVideoAd(); }

void PluvoRewarded::OnDestroy() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
}

// Exactly one path is taken: either the ad is shown and the reward callback moves into its
// handler, or the reward callback is dropped, the not-available callback runs and a new load
// starts.
void PluvoRewarded::ShowRewardedVideo(hive::OwnedCallback<void()> rewardCallBack,
                                      const std::function<void()>& videoNotAvailableCallBack) {
  if (rewardedAd && rewardedAd->CanShowAd()) {
    // Set before Show, so that a failure reported during the call can clear it again.
    showing_ = true;
    // The handler keeps this request's callback only: a later show brings its own.
    rewardedAd->Show({*this, [rewardCallBack = std::move(rewardCallBack)](const hive::Reward&) {
                        rewardCallBack.Run("ad completion");
                      }});
    return;
  }
  if (videoNotAvailableCallBack) videoNotAvailableCallBack();
  RequestRewardedVideoAd();
}

void PluvoRewarded::RequestRewardedVideoAd() {
  retry.Cancel(*this);
  const std::string unitId = TestAds ? testRewardedId : rewardedId;
  // A held ad is given up even if it could still be shown, so calling this while one is ready
  // costs that ad until the new load finishes.
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  hive::Debug::Log("Loading the rewarded ad.");
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network == nullptr) return;
  // A count rather than a flag, because a show that finds no ad can start a second load while the
  // first is under way. With two pending, the first failure takes the count from 2 to 1 and
  // state() still reports Loading.
  ++loadsPending_;
  network->LoadRewardedAd(
      unitId, hive::AdRequest{},
      {*this, [this](std::shared_ptr<hive::IRewardedAd> ad, const std::optional<hive::AdError>& error) {
         --loadsPending_;
         if (!ad || error) {
           hive::Debug::LogError("Rewarded ad failed to load an ad with error : " +
                                 (error ? error->ToString() : std::string()));
           retry.Schedule(*this, [this] { RequestRewardedVideoAd(); });
           return;
         }
         retry.Succeeded();
         OnLoaded(std::move(ad));
       }});
}

void PluvoRewarded::OnLoaded(std::shared_ptr<hive::IRewardedAd> ad) {
  hive::Debug::Log("Rewarded ad loaded with response : " + ad->GetResponseInfo());
  rewardedAd = std::move(ad);
  RegisterEventHandlers(*rewardedAd);
}

void PluvoRewarded::RegisterEventHandlers(hive::IRewardedAd& ad) {
  ad.OnAdPaid = {
      *this, [](const hive::AdValue& value) {
        hive::Debug::Log("Rewarded ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
      }};
  ad.OnAdImpressionRecorded = {*this, [] { hive::Debug::Log("Rewarded ad recorded an impression."); }};
  ad.OnAdClicked = {*this, [] { hive::Debug::Log("Rewarded ad was clicked."); }};
  ad.OnAdFullScreenContentOpened = {*this, [] { hive::Debug::Log("Rewarded ad full screen content opened."); }};
  ad.OnAdFullScreenContentClosed = {*this, [this] {
                                      hive::Debug::Log("Rewarded ad full screen content closed.");
                                      showing_ = false;
                                      // Only a close records the time; an ad that failed to open
                                      // does not count for ShownWithin once showing_ is cleared.
                                      closedAt_ = hive::Time::realtimeSinceStartup();
                                      RequestRewardedVideoAd();
                                    }};
  ad.OnAdFullScreenContentFailed = {
      *this, [this](const hive::AdError& error) {
        hive::Debug::LogError("Rewarded ad failed to open full screen content with error : " + error.ToString());
        showing_ = false;
        RequestRewardedVideoAd();
      }};
}

PluvoRewarded::State PluvoRewarded::state() const {
  // Tested first because the ad on screen is still held in rewardedAd.
  if (showing_) return State::Showing;
  if (rewardedAd && rewardedAd->CanShowAd()) return State::Ready;
  return loadsPending_ > 0 ? State::Loading : State::Empty;
}

// The limit is exclusive: with `seconds` at 5 and a close at 100, the answer is true at 104 and
// false at 105. Before the first close closedAt_ is empty, and only an ad on screen gives true.
bool PluvoRewarded::ShownWithin(float seconds) const {
  return showing_ || (closedAt_ && hive::Time::realtimeSinceStartup() - *closedAt_ < seconds);
}

const char* ToString(PluvoRewarded::State state) {
  switch (state) {
    case PluvoRewarded::State::Loading:
      return "loading";
    case PluvoRewarded::State::Empty:
      return "empty";
    case PluvoRewarded::State::Ready:
      return "ready";
    case PluvoRewarded::State::Showing:
      return "showing";
  }
  // Reached only by a value outside the four enumerators.
  return "empty";
}

}  // namespace stackhive
