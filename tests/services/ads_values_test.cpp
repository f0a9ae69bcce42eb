/*
 * Checks how ad settings are set by name from text. Set answers in three ways: an empty string
 * when the value is taken, a message when the value is bad, and nullopt when no setting has that
 * name.
 */
#include "services/ads_values.hpp"

#include <gtest/gtest.h>

namespace stackhive {
namespace {

TEST(AdsValuesTest, TheBannerPositionIsSetByItsNameAndABadNameSaysWhichAreGood) {
  for (BannerPosition p : {BannerPosition::TopCenter, BannerPosition::TopLeft, BannerPosition::TopRight,
                           BannerPosition::BottomCenter, BannerPosition::BottomLeft, BannerPosition::BottomRight}) {
    // Fresh values for each position, so one result cannot hide behind the last.
    AdsValues values;
    EXPECT_EQ(values.Set("bannerPosition", ToString(p)), std::string()) << ToString(p);
    EXPECT_EQ(values.bannerPosition, p);
  }
  AdsValues values;
  EXPECT_EQ(values.Set("bannerPosition", "Middle"),
            "bannerPosition is TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft or BottomRight, not 'Middle'");
  // A refused name leaves the default in place.
  EXPECT_EQ(values.bannerPosition, BannerPosition::TopCenter);
}

TEST(AdsValuesTest, TheInterstitialsCloseDelayIsAFewSeconds) {
  AdsValues values;
  EXPECT_EQ(values.interstitialCloseSeconds, 2);
  EXPECT_EQ(values.Set("interstitialCloseSeconds", "4.5"), std::string());
  EXPECT_EQ(values.interstitialCloseSeconds, 4.5f);
  EXPECT_EQ(values.Set("interstitialCloseSeconds", "-1"),
            "interstitialCloseSeconds needs a number of seconds from 0 to 60");
  // An unknown name gives nullopt, which differs from the empty string that means success.
  EXPECT_EQ(values.Set("closeSeconds", "1"), std::nullopt);
}

}  // namespace
}  // namespace stackhive
