#include "services/ads_values.hpp"

#include "engine/parse.hpp"

namespace stackhive {

std::optional<std::string> AdsValues::Set(const std::string& name, const std::string& value) {
  auto seconds = [&](float& field) -> std::string {
    float v = 0;
    if (!hive::ParseNumber(value, v) || v < 0 || v > 60) return name + " needs a number of seconds from 0 to 60";
    field = v;
    return {};
  };
  if (name == "adsInitSeconds") return seconds(adsInitSeconds);
  if (name == "adsLoadSeconds") return seconds(adsLoadSeconds);
  if (name == "rewardedSeconds") return seconds(rewardedSeconds);
  if (name == "adsType") {
    if (value != "TestAds" && value != "LiveAds") return std::string("adsType is TestAds or LiveAds");
    adsType = value == "TestAds" ? AdsType::TestAds : AdsType::LiveAds;
    return std::string();
  }
  return std::nullopt;
}

}  // namespace stackhive
