/*
 * Turns text into ad settings, and banner positions into names and back. BannerPositionNamed
 * compares against ToString for the entries of `kPositions`, so both directions use one spelling.
 * AdsValues::Set checks a value before it writes, so a refused one leaves the setting as it was.
 */
#include "services/ads_values.hpp"

#include <array>

#include "engine/parse.hpp"

namespace stackhive {

namespace {

// A new position needs an entry here and a case in ToString, or its name will not be recognised.
constexpr std::array<BannerPosition, 6> kPositions = {BannerPosition::TopCenter,  BannerPosition::TopLeft,
                                                      BannerPosition::TopRight,   BannerPosition::BottomCenter,
                                                      BannerPosition::BottomLeft, BannerPosition::BottomRight};

}  // namespace

const char* ToString(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopCenter:
      return "TopCenter";
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::BottomCenter:
      return "BottomCenter";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomRight:
      return "BottomRight";
  }
  return "BottomCenter";
}

std::optional<BannerPosition> BannerPositionNamed(const std::string& name) {
  for (BannerPosition p : kPositions) {
    if (name == ToString(p)) return p;
  }
  return std::nullopt;
}

// The unit identifiers and `keystores` cannot be set here: their names return nothing, just as
// unknown ones do.
std::optional<std::string> AdsValues::Set(const std::string& name, const std::string& value) {
  // With "2.5" the field becomes 2.5 and the result is an empty string; "75" gives the error and
  // the field stays. Both 0 and 60 are accepted.
  auto seconds = [&](float& field) -> std::string {
    float v = 0;
    if (!hive::ParseNumber(value, v) || v < 0 || v > 60) return name + " needs a number of seconds from 0 to 60";
    field = v;
    return {};
  };
  if (name == "adsInitSeconds") return seconds(adsInitSeconds);
  if (name == "adsLoadSeconds") return seconds(adsLoadSeconds);
  if (name == "rewardedSeconds") return seconds(rewardedSeconds);
  if (name == "interstitialCloseSeconds") return seconds(interstitialCloseSeconds);
  if (name == "adsType") {
    if (value != "TestAds" && value != "LiveAds") return std::string("adsType is TestAds or LiveAds");
    adsType = value == "TestAds" ? AdsType::TestAds : AdsType::LiveAds;
    return std::string();
  }
  if (name == "bannerPosition") {
    std::optional<BannerPosition> position = BannerPositionNamed(value);
    if (!position) {
      return "bannerPosition is TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft or BottomRight, not '" + value +
             "'";
    }
    bannerPosition = *position;
    return std::string();
  }
  return std::nullopt;
}

}  // namespace stackhive
