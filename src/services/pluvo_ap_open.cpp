/*
 * Takes an app-open ad through a repeating cycle: LoadAd drops the held ad and asks the network,
 * OnLoaded stores the new one and ties its closing and its failure to show to Finished, and
 * Finished starts the next load. A failed load goes through RetryLoad instead. With no current
 * network LoadAd ends without scheduling a retry, so a later ShowAdIfAvailable has to start the
 * load.
 */
#include "services/pluvo_ap_open.hpp"

#include <utility>

#include "engine/services/ad_network.hpp"

namespace stackhive {

void PluvoAPOpen::Start() { LoadAd(); }

void PluvoAPOpen::OnDestroy() {
  if (appOpenAd_) appOpenAd_->Destroy();
  appOpenAd_.reset();
}

void PluvoAPOpen::LoadAd() {
  if (retry_) StopCoroutine(std::exchange(retry_, {}));
  if (appOpenAd_) {
    appOpenAd_->Destroy();
    appOpenAd_.reset();
  }
  isAdAvailable = false;
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network == nullptr) return;
  loading_ = true;
  network->LoadAppOpenAd(
      TestAds ? testAppOpenId : appOpenId, hive::AdRequest{},
      {*this, [this](std::shared_ptr<hive::IAppOpenAd> ad, const std::optional<hive::AdError>& error) {
         loading_ = false;
         if (!ad || error) {
           hive::Debug::LogError("App open ad failed to load: " + (error ? error->ToString() : std::string()));
           retry_ = StartCoroutine(RetryLoad());
           return;
         }
         OnLoaded(std::move(ad));
       }});
}

hive::Routine PluvoAPOpen::RetryLoad() {
  co_await hive::WaitForSecondsRealtime(retrySeconds);
  // Cleared first because LoadAd stops whatever coroutine retry_ holds, which here would be the
  // one now running.
  retry_ = {};
  LoadAd();
}

void PluvoAPOpen::OnLoaded(std::shared_ptr<hive::IAppOpenAd> ad) {
  hive::Debug::Log("App open ad loaded.");
  appOpenAd_ = std::move(ad);
  isAdAvailable = true;
  appOpenAd_->OnAdFullScreenContentClosed = {this, &PluvoAPOpen::Finished};
  appOpenAd_->OnAdFullScreenContentFailed = {*this, [this](const hive::AdError&) { Finished(); }};
}

void PluvoAPOpen::Finished() {
  showing_ = false;
  LoadAd();
}

void PluvoAPOpen::ShowAdIfAvailable() {
  if (showing_) return;
  if (appOpenAd_ && appOpenAd_->CanShowAd()) {
    // Set before Show, so that a failure reported from inside Show can still clear it.
    showing_ = true;
    appOpenAd_->Show();
    return;
  }
  // A load under way will make the ad available; asking again would only start a second one.
  if (!loading_) LoadAd();
}

}  // namespace stackhive
