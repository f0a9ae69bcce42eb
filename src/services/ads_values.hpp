#pragma once
#include <optional>
#include <string>

namespace stackhive {

enum class AdsType { TestAds = 0, LiveAds = 1 };

// What the scene editor holds for the ads object: its mode, its unit identifiers and, for the
// house network, how quickly it answers.
struct AdsValues {
  AdsType adsType = AdsType::TestAds;
  std::string RewardedID = "stackhive-rewarded";
  // The network's published test identifier for rewarded ads.
  std::string testRewardedId = "house-test-rewarded";
  float adsInitSeconds = 0.3f;
  float adsLoadSeconds = 0.5f;
  float rewardedSeconds = 5;

  // Sets a value by its name from text: an error message, empty on success, or nothing when the
  // name is not one of these.
  std::optional<std::string> Set(const std::string& name, const std::string& value);
};

}  // namespace stackhive
