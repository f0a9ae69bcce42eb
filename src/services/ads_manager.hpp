#pragma once
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "services/ads_values.hpp"

namespace stackhive {

class PluvoRewarded;

// The advertising facade on the ads object. It starts the ad network when it first starts; until
// the network reports that it is ready, every request does nothing.
class AdsManager : public hive::Component {
 public:
  inline static hive::WorldRef<AdsManager> instance;

  AdsType adsType = AdsType::TestAds;
  bool adsLoaded = false;
  hive::Ref<PluvoRewarded> pluvoRewarded;
  std::string RewardedID;
  bool ScreenChangeBool = false;

  void Awake() override;
  void Start() override;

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

// Creates the ads object, which lives through every scene change, and sets the house network's
// timings from `values`. The facade's sibling components are added before the facade finds them.
void BuildAdsObject(const AdsValues& values);

}  // namespace stackhive
