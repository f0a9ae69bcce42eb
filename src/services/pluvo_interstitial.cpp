/*
 * Cycles one interstitial through load, show and reload. RequestInterstitial_lf discards the held
 * ad and asks for another, OnLoaded stores it and points its close and failure events back at the
 * request, and a failed load schedules the request through retry.
 */
#include "services/pluvo_interstitial.hpp"

#include <utility>

#include "engine/services/ad_network.hpp"

namespace stackhive {

void PluvoInterstitial::Start() { RequestInterstitial_lf(); }

void PluvoInterstitial::OnDestroy() {
  if (interstitial_lf) interstitial_lf->Destroy();
  interstitial_lf.reset();
}

void PluvoInterstitial::RequestInterstitial_lf() {
  // A retry left waiting would run this method again later and destroy the ad that this request
  // brings.
  retry.Cancel(*this);
  const std::string unitId = TestAds ? testInterstitialId : interstitialId_lf;
  if (interstitial_lf) {
    interstitial_lf->Destroy();
    interstitial_lf.reset();
  }
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network == nullptr) return;
  network->LoadInterstitialAd(
      unitId, hive::AdRequest{},
      {*this, [this](std::shared_ptr<hive::IInterstitialAd> ad, const std::optional<hive::AdError>& error) {
         if (!ad || error) {
           hive::Debug::LogError("Failed To Load: interstitial_lf");
           retry.Schedule(*this, [this] { RequestInterstitial_lf(); });
           return;
         }
         OnLoaded(std::move(ad));
       }});
}

void PluvoInterstitial::OnLoaded(std::shared_ptr<hive::IInterstitialAd> ad) {
  // Two loads may be under way (a show found none and asked again): the last to finish is kept.
  if (interstitial_lf) interstitial_lf->Destroy();
  interstitial_lf = std::move(ad);
  interstitial_lf->OnAdFullScreenContentClosed = {this, &PluvoInterstitial::RequestInterstitial_lf};
  interstitial_lf->OnAdFullScreenContentFailed = {*this, [this](const hive::AdError&) { RequestInterstitial_lf(); }};
}

// Does not wait for an ad: when none can be shown, the call only starts a load, which serves a
// later call.
void PluvoInterstitial::ShowInterstitial() {
  if (interstitial_lf && interstitial_lf->CanShowAd()) {
    interstitial_lf->Show();
  } else {
    RequestInterstitial_lf();
  }
}

}  // namespace stackhive
