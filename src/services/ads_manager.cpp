#include "services/ads_manager.hpp"

namespace stackhive {

void AdsManager::Awake() {
  if (!instance) instance = this;
}

void AdsManager::_ShowRewardedAd(const std::function<void()>&, const std::function<void()>&) { ++rewardedRequests; }
void AdsManager::_ShowInterstitialAd() { ++interstitialRequests; }
void AdsManager::_ShowBannerAd() { ++bannerRequests; }
void AdsManager::_DestroyBannerAd() {}
void AdsManager::_ShowCustomBanner() {}
void AdsManager::_DestroyCustomBannerAd() {}

}  // namespace stackhive
