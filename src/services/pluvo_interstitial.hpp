#pragma once
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "services/ad_retry.hpp"

namespace hive {
class IInterstitialAd;
}

namespace stackhive {

// Keeps one interstitial loaded at all times: it loads again after every close, failure to show and
// failed load.
class PluvoInterstitial : public hive::Component {
 public:
  std::string interstitialId_lf;
  std::shared_ptr<hive::IInterstitialAd> interstitial_lf;
  bool TestAds = false;
  std::string testInterstitialId;
  AdRetry retry;

  void Start() override;
  void OnDestroy() override;

  void RequestInterstitial_lf();
  void ShowInterstitial();

 private:
  void OnLoaded(std::shared_ptr<hive::IInterstitialAd> ad);
};

}  // namespace stackhive
