#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/anr_handler.hpp"

namespace stackhive {

enum class AdsType { TestAds = 0, LiveAds = 1 };

// Where the main banner goes.
enum class BannerPosition {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomCenter = 3,
  BottomLeft = 4,
  BottomRight = 5
};

const char* ToString(BannerPosition position);
// The position of that name ("TopCenter", ...), or nothing.
std::optional<BannerPosition> BannerPositionNamed(const std::string& name);

// What the scene editor holds for the ads object: its mode, its unit identifiers, where the banner
// goes, the stores that run the stall watchdog and, for the house network, how quickly it answers.
struct AdsValues {
  AdsType adsType = AdsType::TestAds;
  std::string RewardedID = "stackhive-rewarded";
  std::string BannerID_LF = "stackhive-banner";
  std::string CustomBannerID_LF = "stackhive-loading-banner";
  std::string InterstitialID_LF = "stackhive-interstitial";
  std::string APPOpenID = "stackhive-app-open";
  // The network's published test identifiers, one a format (both banners share one).
  std::string testRewardedId = "house-test-rewarded";
  std::string testBannerId = "house-test-banner";
  std::string testInterstitialId = "house-test-interstitial";
  std::string testAppOpenId = "house-test-app-open";
  // Along the top edge, over the wallet and the hint, where the board, the offer and every button
  // stay in view and in reach: the bottom edge holds the HAMMER and NEW STACKS buttons, which a
  // banner there would cover and whose taps it would take.
  BannerPosition bannerPosition = BannerPosition::TopCenter;
  // The signing aliases of the store builds that start the stall watchdog.
  std::vector<std::string> keystores = StoreBuildAliases();
  float adsInitSeconds = 0.3f;
  float adsLoadSeconds = 0.5f;
  float rewardedSeconds = 5;
  // How long an interstitial or app-open card keeps its close button inactive.
  float interstitialCloseSeconds = 2;

  // Sets a value by its name from text: an error message, empty on success, or nothing when the
  // name is not one of these.
  std::optional<std::string> Set(const std::string& name, const std::string& value);
};

}  // namespace stackhive
