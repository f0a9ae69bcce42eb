/*
 * Requests the loading-screen banner and decides what to do with it only when it arrives.
 * RequestBanner_lf replaces the held view and starts a load; HandleOnAdLoaded_lf then shows or
 * destroys the result according to canShowBanner, and a failed load schedules the same request
 * again. With no current network the request ends without a retry.
 */
#include "services/pluvo_banner_custom.hpp"

#include "engine/services/ad_network.hpp"

namespace stackhive {

void PluvoBannerCustom::OnDestroy() {
  if (customBannerView_lf) customBannerView_lf->Destroy();
  customBannerView_lf.reset();
}

void PluvoBannerCustom::RequestBanner_lf() {
  retry.Cancel(*this);
  const std::string unitId = TestAds ? testBannerId : customBannerId_lf;
  if (customBannerView_lf) {
    customBannerView_lf->Destroy();
    customBannerView_lf.reset();
  }
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network == nullptr) return;
  customBannerView_lf = network->CreateBannerView(unitId, hive::AdSize::MediumRectangle(), hive::AdPosition::TopLeft);
  std::weak_ptr<hive::IBannerView> view = customBannerView_lf;
  // Events of a view that has since been replaced or destroyed are not this banner's any more.
  auto current = [this, view] {
    auto v = view.lock();
    return v && v == customBannerView_lf;
  };
  customBannerView_lf->OnBannerAdLoaded = {*this, [this, current] {
                                             if (current()) HandleOnAdLoaded_lf();
                                           }};
  customBannerView_lf->OnBannerAdLoadFailed = {*this, [this, current](const hive::AdError&) {
                                                 if (current()) retry.Schedule(*this, [this] { RequestBanner_lf(); });
                                               }};
  customBannerView_lf->LoadAd(hive::AdRequest{});
}

// RequestBanner_lf calls this only for the view still held, so the pointer is set. One showing
// uses up the permission: if canShowBanner is true, the first load shows and clears it, and a
// second load is destroyed unless the flag was set again in between.
void PluvoBannerCustom::HandleOnAdLoaded_lf() {
  if (canShowBanner) {
    canShowBanner = false;
    customBannerView_lf->Show();
  } else {
    DestroyCustomBanner();
  }
}

void PluvoBannerCustom::DestroyCustomBanner() {
  if (customBannerView_lf) customBannerView_lf->Destroy();
  customBannerView_lf.reset();
  hive::Debug::Log("Destroy Custom Banner");
  canShowBanner = false;
}

}  // namespace stackhive
