#include "services/ads_manager.hpp"

#include "engine/services/ad_network.hpp"
#include "engine/services/local_ad_network.hpp"
#include "services/pluvo_rewarded.hpp"

namespace stackhive {

void AdsManager::Awake() {
  if (!instance) instance = this;
  pluvoRewarded = GetComponent<PluvoRewarded>();
  if (pluvoRewarded) {
    pluvoRewarded->rewardedId = RewardedID;
    if (adsType == AdsType::TestAds) pluvoRewarded->TestAds = true;
  }
}

void AdsManager::Start() {
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network == nullptr) return;
  network->SetRaiseAdEventsOnMainThread(true);
  hive::Ref<AdsManager> self(this);
  try {
    network->Initialize([self](const hive::AdapterStatusMap& statuses) {
      if (!self) return;
      self->adsLoaded = true;
      for (const auto& [name, status] : statuses) {
        hive::Debug::Log("Adapter: " + name +
                         (status.state == hive::AdapterState::Ready ? " is initialized." : " not ready."));
      }
    });
  } catch (const std::exception&) {
    adsLoaded = false;
  }
}

void AdsManager::_ShowRewardedAd(const std::function<void()>& successCallback,
                                 const std::function<void()>& failCallback) {
  ++rewardedRequests;
  if (!adsLoaded || !pluvoRewarded) return;
  pluvoRewarded->ShowRewardedVideo(successCallback, failCallback);
}

void AdsManager::_ShowInterstitialAd() { ++interstitialRequests; }
void AdsManager::_ShowBannerAd() { ++bannerRequests; }
void AdsManager::_DestroyBannerAd() {}
void AdsManager::_ShowCustomBanner() {}
void AdsManager::_DestroyCustomBannerAd() {}

void BuildAdsObject(const AdsValues& values) {
  if (auto* local = dynamic_cast<hive::LocalAdNetwork*>(hive::AdNetwork::current())) {
    hive::LocalAdSettings& settings = local->settings();
    settings.initSeconds = values.adsInitSeconds;
    settings.loadSeconds = values.adsLoadSeconds;
    settings.rewardedSeconds = values.rewardedSeconds;
  }
  hive::GameObject* ads = hive::CreateGameObject("AdsManager");
  auto* rewarded = ads->AddComponent<PluvoRewarded>();
  rewarded->testRewardedId = values.testRewardedId;
  // The facade's settings are in place before it wakes, as a scene editor's would be.
  ads->SetActive(false);
  auto* facade = ads->AddComponent<AdsManager>();
  facade->adsType = values.adsType;
  facade->RewardedID = values.RewardedID;
  ads->SetActive(true);
  hive::DontDestroyOnLoad(ads);
}

}  // namespace stackhive
