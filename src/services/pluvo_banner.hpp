#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"

namespace hive {
class IBannerView;
enum class AdPosition;
}  // namespace hive

namespace stackhive {

// The main banner at an edge of the screen: one view at a time, placed by the first position flag set.
class PluvoBanner : public hive::Component {
 public:
  std::string bannerId_lf;
  std::shared_ptr<hive::IBannerView> bannerView_lf;
  bool TestAds = false;
  std::string testBannerId;
  // Position flags; the facade sets one, the scene may set others. The first set in the order
  // TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight places the banner.
  bool TopCenter = false;
  bool TopLeft = false;
  bool TopRight = false;
  bool BottomCenter = false;
  bool BottomRight = false;
  bool BottomLeft = false;
  // A banner has been asked for and has not been destroyed or failed since.
  bool ShowingBanner_lf = false;

  void OnDestroy() override;

  void ShowBanner();
  void RequestBanner_lf();
  // Where a new banner would go, or nothing when no flag is set.
  std::optional<hive::AdPosition> Position() const;
  // The name of the flag that places the banner ("BottomCenter", ...), or null.
  const char* PositionName() const;

 private:
  void DestroyView();
};

}  // namespace stackhive
