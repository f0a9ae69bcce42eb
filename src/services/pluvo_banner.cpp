/*
 * Creates the main banner, shows it when it loads and takes it down before another replaces it.
 * RequestBanner_lf picks the unit and the placement, creates the view, attaches its two handlers
 * and only then starts the load. ShowingBanner_lf links the request to those handlers: a loaded
 * view is shown only while it is set, and a failed load clears it.
 */
#include "services/pluvo_banner.hpp"

#include <array>
#include <utility>

#include "engine/services/ad_network.hpp"

namespace stackhive {

namespace {

struct Placement {
  bool PluvoBanner::*flag;
  hive::AdPosition position;
  const char* name;
};

// In the order in which the flags are looked at.
constexpr std::array<Placement, 6> kPlacements = {{
    {&PluvoBanner::TopCenter, hive::AdPosition::Top, "TopCenter"},
    {&PluvoBanner::BottomCenter, hive::AdPosition::Bottom, "BottomCenter"},
    {&PluvoBanner::TopLeft, hive::AdPosition::TopLeft, "TopLeft"},
    {&PluvoBanner::TopRight, hive::AdPosition::TopRight, "TopRight"},
    {&PluvoBanner::BottomLeft, hive::AdPosition::BottomLeft, "BottomLeft"},
    {&PluvoBanner::BottomRight, hive::AdPosition::BottomRight, "BottomRight"},
}};

// Follows table order, not the order of the fields: with BottomCenter and TopRight both set, the
// second row matches before the fourth and the banner goes to the bottom. Null means that no flag
// is set.
const Placement* FirstPlacement(const PluvoBanner& banner) {
  for (const Placement& p : kPlacements) {
    if (banner.*p.flag) return &p;
  }
  return nullptr;
}

}  // namespace

void PluvoBanner::OnDestroy() {
  if (bannerView_lf) bannerView_lf->Destroy();
  bannerView_lf.reset();
}

std::optional<hive::AdPosition> PluvoBanner::Position() const {
  const Placement* p = FirstPlacement(*this);
  return p != nullptr ? std::optional(p->position) : std::nullopt;
}

const char* PluvoBanner::PositionName() const {
  const Placement* p = FirstPlacement(*this);
  return p != nullptr ? p->name : nullptr;
}

// The caller must hold a view. The pointer stays set, so a caller that wants to let go of the view
// resets it afterwards.
void PluvoBanner::DestroyView() {
  bannerView_lf->Destroy();
  ShowingBanner_lf = false;
}

void PluvoBanner::ShowBanner() {
  if (bannerView_lf && ShowingBanner_lf) DestroyView();
  RequestBanner_lf();
}

void PluvoBanner::RequestBanner_lf() {
  const std::string unitId = TestAds ? testBannerId : bannerId_lf;
  if (bannerView_lf) {
    DestroyView();
    bannerView_lf.reset();
  }
  const std::optional<hive::AdPosition> position = Position();
  // The previous view is already gone by now, so a request with no flag set leaves no banner at
  // all.
  if (!position) return;
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network == nullptr) return;
  bannerView_lf = network->CreateBannerView(unitId, network->AnchoredAdaptiveBannerSize(), *position);
  // Weak because the view stores the handlers that capture it; a strong pointer there would form a
  // cycle and keep the view alive.
  std::weak_ptr<hive::IBannerView> view = bannerView_lf;
  bannerView_lf->OnBannerAdLoaded = {*this, [this, view] {
                                       // Only the view still held can be shown: an earlier one has been destroyed.
                                       auto loaded = view.lock();
                                       if (ShowingBanner_lf && loaded && loaded == bannerView_lf) loaded->Show();
                                     }};
  bannerView_lf->OnBannerAdLoadFailed = {*this, [this, view](const hive::AdError&) {
                                           auto failed = view.lock();
                                           if (failed && failed == bannerView_lf) ShowingBanner_lf = false;
                                         }};
  bannerView_lf->LoadAd(hive::AdRequest{});
  ShowingBanner_lf = true;
}

}  // namespace stackhive
