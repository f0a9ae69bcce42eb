#pragma once
#include <functional>

#include "engine/engine.hpp"

namespace stackhive {

// The advertising facade. Until an ad network is started behind it, every
// request does what it does before start-up: nothing.
class AdsManager : public hive::Component {
 public:
  inline static hive::WorldRef<AdsManager> instance;

  void Awake() override;

  void _ShowRewardedAd(const std::function<void()>& successCallback, const std::function<void()>& failCallback);
  void _ShowInterstitialAd();
  void _ShowBannerAd();
  void _DestroyBannerAd();
  void _ShowCustomBanner();
  void _DestroyCustomBannerAd();

  // Requests seen so far, for tests and scripts.
  int interstitialRequests = 0;
  int rewardedRequests = 0;
  int bannerRequests = 0;
};

}  // namespace stackhive
