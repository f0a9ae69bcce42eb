#pragma once
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "services/ad_retry.hpp"

namespace hive {
class IBannerView;
}

namespace stackhive {

// The medium-rectangle banner shown while a scene loads. A failed load is tried again until one loads;
// a banner that loads once it may no longer be shown is destroyed.
class PluvoBannerCustom : public hive::Component {
 public:
  std::string customBannerId_lf;
  std::shared_ptr<hive::IBannerView> customBannerView_lf;
  // The next banner to load may be shown.
  bool canShowBanner = false;
  bool TestAds = false;
  std::string testBannerId;
  AdRetry retry;

  void OnDestroy() override;

  void RequestBanner_lf();
  void HandleOnAdLoaded_lf();
  void DestroyCustomBanner();
};

}  // namespace stackhive
