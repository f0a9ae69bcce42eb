// The facade's banners, interstitials and app-open ads against the house network.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/application.hpp"
#include "engine/ui/text.hpp"
#include "services/ads_fixture.hpp"
#include "services/pluvo_ap_open.hpp"
#include "services/pluvo_banner.hpp"
#include "services/pluvo_banner_custom.hpp"
#include "services/pluvo_interstitial.hpp"

namespace stackhive {
namespace {

using hive::AdFormat;
using hive::AdPosition;

// The helpers read what the player would see from the house network and the overlay, while the
// tests also check the facade's own flags. Time passes only through Advance and Frames, so each
// expectation holds for the moment reached so far.
class AdsFormatsTest : public AdsFixture {
 protected:
  // Started, with every format loaded.
  AdsManager& Ready(AdsValues values = {}) {
    AdsManager& ads = Start(values);
    Advance(1);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this method
    // returns a reference.
    EXPECT_TRUE(ads.adsLoaded);
    return ads;
  }
  // The size tells the two banners apart: the main one is adaptive, the loading-screen one a fixed
  // rectangle. A banner that exists but is not shown is left out, so tests that want none at all
  // check network().banners() instead.
  std::vector<hive::BannerOnScreen> Shown(bool adaptive) {
    std::vector<hive::BannerOnScreen> out;
    for (const hive::BannerOnScreen& b : network().banners()) {
      if (b.shown && b.size.adaptive == adaptive) out.push_back(b);
    }
    return out;
  }
  std::optional<AdFormat> OnScreen() {
    // An empty optional equals no format, so tests can compare the result with an AdFormat
    // directly, even when nothing is on screen.
    const auto& ad = network().onScreen();
    return ad ? std::optional(ad->format) : std::nullopt;
  }
  // The overlay's text while it shows, else empty.
  std::string Overlay() {
    AdsManager& ads = *AdsManager::instance;
    // A hidden overlay gives an empty string whatever text it last held, so one comparison covers
    // both its visibility and its wording.
    return ads.adLoadingBG->activeInHierarchy() ? ads.adLoadingText->text : std::string();
  }
  // Ends the ads object, so that the next case builds its own.
  void Discard(AdsManager& ads) {
    // A full-screen ad belongs to the network, not to the ads object, so it is closed first or the
    // next case would start with it still up. Where nothing is open the result does not matter and
    // is ignored.
    network().CloseNow();
    hive::Destroy(&ads.gameObject());
    Frames(1);
  }
  void PauseAndResume() {
    // Both notices come before a single frame runs, so what a test sees afterwards is the outcome
    // of the whole trip away.
    world().ApplicationPause(true);
    world().ApplicationPause(false);
    Frames(1);
  }
};

// The configured position and the scene's extra flag compete, and `placed` names the winner. In
// BottomRightLast the configuration says BottomRight and the scene adds BottomLeft; BottomLeft is
// expected, so the configured position has no precedence of its own.
struct PlacementCase {
  const char* name;
  BannerPosition bannerPosition;
  // A flag the scene set as well.
  bool PluvoBanner::*sceneFlag;
  AdPosition placed;
};

TEST_F(AdsFormatsTest, TheBannerGoesWhereTheFirstFlagSetInTheOrderSays) {
  const PlacementCase cases[] = {
      {"BottomLeftAlone", BannerPosition::BottomLeft, nullptr, AdPosition::BottomLeft},
      {"BottomCenterComesFirst", BannerPosition::BottomLeft, &PluvoBanner::BottomCenter, AdPosition::Bottom},
      {"TopLeftBeforeTopRight", BannerPosition::TopRight, &PluvoBanner::TopLeft, AdPosition::TopLeft},
      {"TopCenterBeforeAll", BannerPosition::BottomRight, &PluvoBanner::TopCenter, AdPosition::Top},
      {"BottomRightLast", BannerPosition::BottomRight, &PluvoBanner::BottomLeft, AdPosition::BottomLeft},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsManager& ads = Ready({.bannerPosition = c.bannerPosition});
    // Set after the object is built and before the banner is asked for, so it must count at the
    // time of the request. A null flag leaves the configured position alone.
    if (c.sceneFlag != nullptr) ads.pluvoBanner.get()->*c.sceneFlag = true;
    ads._ShowBannerAd();
    Advance(1);
    const auto shown = Shown(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, c.placed);
    EXPECT_EQ(shown[0].size, network().AnchoredAdaptiveBannerSize());
    Discard(ads);
  }
}

TEST_F(AdsFormatsTest, ShowingTheBannerTwiceLeavesOneAndALateLoadAfterItsDestructionShowsNothing) {
  AdsManager& ads = Ready();
  ads._ShowBannerAd();
  Advance(1);
  ads._ShowBannerAd();
  // No time passes between the second request and this check, so the old banner has to go within
  // the call itself, not when its replacement arrives.
  EXPECT_TRUE(Shown(true).empty()) << "the first banner goes before the second is asked for";
  Advance(1);
  EXPECT_EQ(Shown(true).size(), 1u);
  // This counts hidden banners too: the first one was really destroyed, not just put out of sight.
  EXPECT_EQ(network().banners().size(), 1u);
  EXPECT_TRUE(ads.pluvoBanner->ShowingBanner_lf);

  // A scene change begins while a new banner is still loading.
  ads._ShowBannerAd();
  // One frame is too short for the load to finish, so the destruction below meets a banner that
  // has not arrived yet. The second that follows would be enough for it to load and show.
  Frames(1);
  ads._DestroyBannerAd();
  EXPECT_FALSE(ads.pluvoBanner->ShowingBanner_lf);
  Advance(1);
  EXPECT_TRUE(Shown(true).empty());

  // A failed load is not tried again until the banner is asked for.
  network().settings().failNextLoad = true;
  ads._ShowBannerAd();
  Advance(1);
  EXPECT_FALSE(ads.pluvoBanner->ShowingBanner_lf);
  EXPECT_TRUE(Shown(true).empty());
  // The failure setting is not cleared here, since it spends itself on one load; this request
  // therefore succeeds.
  ads._ShowBannerAd();
  Advance(1);
  EXPECT_EQ(Shown(true).size(), 1u);
}

TEST_F(AdsFormatsTest, TheLoadingScreenBannerShowsUntilDestroyedAndOneLoadedAfterThatIsDestroyed) {
  AdsManager& ads = Ready();
  ads._ShowCustomBanner();
  Advance(1);
  const auto shown = Shown(false);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size, hive::AdSize::MediumRectangle());
  EXPECT_EQ(shown[0].position, AdPosition::TopLeft);
  EXPECT_FALSE(ads.pluvoBannerCustom->canShowBanner);
  ads._DestroyCustomBannerAd();
  // Checked with no frame in between: a banner already loaded is destroyed by the call itself.
  EXPECT_TRUE(network().banners().empty());
  EXPECT_EQ(Logged("Destroy Custom Banner"), 1);

  // The first load fails; its retry is under way when the new scene may activate.
  network().settings().failNextLoad = true;
  ads._ShowCustomBanner();
  // Long enough for the failed load and the start of its retry, but not for the retry to finish.
  // The log count then goes from 1 to 2 at the call below and to 3 when the retried banner loads
  // and is thrown away.
  Advance(0.6);
  EXPECT_TRUE(Shown(false).empty());
  ads._DestroyCustomBannerAd();
  Advance(2);
  EXPECT_TRUE(network().banners().empty());
  EXPECT_EQ(Logged("Destroy Custom Banner"), 3) << "destroyed when asked, and again when the retry loaded";
}

TEST_F(AdsFormatsTest, TheOverlayWaitsTwoRealSecondsBeforeTheInterstitialAndHidesAfterThreeWhileTimeStandsStill) {
  AdsManager& ads = Ready();
  ASSERT_TRUE(ads.pluvoInterstitial->interstitial_lf);
  // With scaled time stopped, a wait counted in game time would never end, so the overlay and the
  // ad can only move on by real time.
  hive::Time::SetTimeScale(0);
  ads._ShowInterstitialAd();
  EXPECT_TRUE(ads.interstitialBool);
  EXPECT_EQ(Overlay(), "Ad is loading. Please Wait...");
  Advance(1.95);
  EXPECT_EQ(Overlay(), "Ad is loading. Please Wait...");
  EXPECT_FALSE(OnScreen());
  // 1.95 + 0.1 = 2.05 s after the request, just past the two-second wait: the ad opens and the
  // overlay changes its wording.
  Advance(0.1);
  EXPECT_EQ(Overlay(), "Please Wait...");
  EXPECT_EQ(OnScreen(), AdFormat::Interstitial);
  Advance(0.9);
  EXPECT_EQ(Overlay(), "Please Wait...");
  // 2.05 + 0.9 = 2.95 s was still inside the three seconds; this step reaches 3.05 s and the
  // overlay goes.
  Advance(0.1);
  EXPECT_EQ(Overlay(), "");
  EXPECT_EQ(OnScreen(), AdFormat::Interstitial) << "the card stays until the player closes it";

  // Its close loads the next one.
  EXPECT_TRUE(network().CloseNow());
  Frames(1);
  // The flag drops with the close and not with the opening, and rises again once the replacement
  // has loaded.
  EXPECT_FALSE(ads.pluvoInterstitial->interstitial_lf);
  Advance(1);
  EXPECT_TRUE(ads.pluvoInterstitial->interstitial_lf);
}

TEST_F(AdsFormatsTest, AnInterstitialAskedForWithNoneLoadedShowsNothingAndStartsALoad) {
  AdsManager& ads = Start({.adsLoadSeconds = 0.2f});
  // Switched off before any time passes, so the loads made at start-up find nothing. By 0.4 s the
  // 0.2 s load has failed, and filling is allowed again for the request below.
  network().settings().fill = false;
  Advance(0.4);
  network().settings().fill = true;
  ASSERT_TRUE(ads.adsLoaded);
  ASSERT_FALSE(ads.pluvoInterstitial->interstitial_lf);
  EXPECT_EQ(Logged("Failed To Load: interstitial_lf"), 1);
  ads._ShowInterstitialAd();
  EXPECT_EQ(Overlay(), "");
  // Set even though no ad came up: the flag records the request, not a showing.
  EXPECT_TRUE(ads.interstitialBool);
  // Loaded by this request, well before the failed load's own retry would have been.
  Advance(0.25);
  EXPECT_TRUE(ads.pluvoInterstitial->interstitial_lf);
  // The ad this request loads is kept for a later one; it does not open late over whatever the
  // player is doing by then.
  EXPECT_FALSE(OnScreen());
  EXPECT_EQ(Overlay(), "");
}

struct ResumeCase {
  const char* name;
  std::function<void(AdsManager&)> before;
  bool appOpen;
};

TEST_F(AdsFormatsTest, AResumeShowsAnAppOpenAdUnlessAnInterstitialOrASceneChangeCameFirst) {
  const ResumeCase cases[] = {
      {"PlainResume", [](AdsManager&) {}, true},
      {"AfterAnInterstitial",
       [this](AdsManager& ads) {
         ads._ShowInterstitialAd();
         Advance(2.1);
         // A failure here leaves only the lambda, so the loop would go on to the resume checks.
         ASSERT_EQ(OnScreen(), AdFormat::Interstitial);
         // The pause comes while the interstitial is up, and PauseAndResume then sends another
         // before the resume. The interstitial's mark has to survive both.
         world().ApplicationPause(true);
         network().CloseNow();
         Frames(1);
       },
       false},
      {"AfterASceneChange", [](AdsManager& ads) { ads.ScreenChangeBool = true; }, false},
  };
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsManager& ads = Ready();
    ASSERT_TRUE(ads.PluvoAPOpen->isAdAvailable);
    c.before(ads);
    PauseAndResume();
    EXPECT_EQ(OnScreen() == AdFormat::AppOpen, c.appOpen);
    // The resume clears the flags whether or not it showed an ad; a flag left set would suppress
    // the ad on the next trip too.
    EXPECT_FALSE(ads.interstitialBool || ads.ScreenChangeBool || ads.isPaused);
    // The flags last until that resume: the next trip away shows the ad.
    network().CloseNow();
    // Gives the app-open ad closed just above time to be replaced before the next trip.
    Advance(1);
    PauseAndResume();
    EXPECT_EQ(OnScreen(), AdFormat::AppOpen);
    Discard(ads);
  }
}

TEST_F(AdsFormatsTest, GoingToTheBackgroundAndResumingShowsOneAppOpenAd) {
  AdsManager& ads = Ready();
  world().ApplicationPause(true);
  network().NotifyAppState(hive::AppState::Background);
  Frames(1);
  // The ad is already up before the resume, so the resume that follows must find it there and
  // leave it alone.
  EXPECT_EQ(OnScreen(), AdFormat::AppOpen);
  network().NotifyAppState(hive::AppState::Foreground);
  world().ApplicationPause(false);
  Advance(1);
  EXPECT_EQ(OnScreen(), AdFormat::AppOpen);
  EXPECT_EQ(Logged("App open ad loaded."), 1) << "the resume neither showed nor loaded another";
  EXPECT_FALSE(network().PressClose()) << "its close works after interstitialCloseSeconds";
  // About 1 s after opening the close was refused; at about 2.1 s it is accepted.
  Advance(1.1);
  EXPECT_TRUE(network().PressClose());
  Frames(1);
  EXPECT_FALSE(ads.PluvoAPOpen->isAdAvailable);
  Advance(1);
  EXPECT_TRUE(ads.PluvoAPOpen->isAdAvailable);
  // The foreground notice alone shows nothing.
  network().NotifyAppState(hive::AppState::Foreground);
  Frames(1);
  EXPECT_FALSE(OnScreen());
}

TEST_F(AdsFormatsTest, AFailedAppOpenLoadIsTriedAgainAfterNinetySeconds) {
  AdsManager& ads = Start({.adsLoadSeconds = 0.2f});
  network().settings().fill = false;
  Advance(1);
  network().settings().fill = true;
  ASSERT_FALSE(ads.PluvoAPOpen->isAdAvailable);
  // 1 + 88 = 89 s is still short of the ninety-second wait. Two more seconds, to 91 s, cover the
  // rest of it and the 0.2 s load.
  Advance(88);
  EXPECT_FALSE(ads.PluvoAPOpen->isAdAvailable);
  Advance(2);
  EXPECT_TRUE(ads.PluvoAPOpen->isAdAvailable);
}

TEST_F(AdsFormatsTest, EveryOperationDoesNothingBeforeStartUpHasCompleted) {
  const std::pair<const char*, void (AdsManager::*)()> operations[] = {
      {"_ShowBannerAd", &AdsManager::_ShowBannerAd},
      {"_DestroyBannerAd", &AdsManager::_DestroyBannerAd},
      {"_ShowCustomBanner", &AdsManager::_ShowCustomBanner},
      {"_DestroyCustomBannerAd", &AdsManager::_DestroyCustomBannerAd},
      {"_ShowInterstitialAd", &AdsManager::_ShowInterstitialAd},
  };
  AdsManager& ads = Start({.adsInitSeconds = 5});
  Advance(1);
  // The interstitial loads without waiting for start-up, so the operations below are held back by
  // start-up alone and not by a lack of ads.
  ASSERT_TRUE(ads.pluvoInterstitial->interstitial_lf);
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    (ads.*operation)();
    // Five operations at half a second each end at 1 + 2.5 = 3.5 s, before the 5 s start-up is
    // over. Banner requests made this early are remembered and would show if the test ran past it.
    Advance(0.5);
    EXPECT_TRUE(network().banners().empty());
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(Overlay(), "");
    EXPECT_FALSE(ads.interstitialBool || ads.pluvoBanner->ShowingBanner_lf || ads.pluvoBannerCustom->canShowBanner);
  }
  EXPECT_EQ(Logged("Destroy Custom Banner"), 0);
}

struct EarlyBannerCase {
  const char* name;
  void (AdsManager::*ask)();
  // What a scene change does to it, or null when none begins before start-up.
  void (AdsManager::*cancel)();
  // Picks which of the two banners Shown looks for.
  bool adaptive;
};

TEST_F(AdsFormatsTest, ABannerAskedForBeforeStartUpShowsOnceTheNetworkStartsUnlessASceneChangeBegan) {
  const EarlyBannerCase cases[] = {
      {"MainBanner", &AdsManager::_ShowBannerAd, nullptr, true},
      {"MainBannerThenSceneChange", &AdsManager::_ShowBannerAd, &AdsManager::_DestroyBannerAd, true},
      {"LoadingBanner", &AdsManager::_ShowCustomBanner, nullptr, false},
      {"LoadingBannerThenActivation", &AdsManager::_ShowCustomBanner, &AdsManager::_DestroyCustomBannerAd, false},
  };
  for (const EarlyBannerCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsManager& ads = Start({.adsInitSeconds = 2});
    Advance(1);
    (ads.*c.ask)();
    if (c.cancel != nullptr) (ads.*c.cancel)();
    // 1 + 0.9 = 1.9 s, just before start-up ends at 2 s. The next step reaches 2.6 s, which leaves
    // the remembered banner about 0.6 s to load and show.
    Advance(0.9);
    EXPECT_FALSE(ads.adsLoaded);
    EXPECT_TRUE(network().banners().empty());
    Advance(0.7);
    ASSERT_TRUE(ads.adsLoaded);
    EXPECT_EQ(Shown(c.adaptive).size(), c.cancel != nullptr ? 0u : 1u);
    Discard(ads);
  }
}

struct BackToBackCase {
  const char* name;
  // When the video opens and when it closes, in seconds from the interstitial's request, which comes
  // due 2 s after it.
  double opens;
  double closes;
  bool interstitialShows;
};

// Resume asks for an interstitial, and the player buys the hammer with a video about then.
TEST_F(AdsFormatsTest, AnInterstitialThatComesDueOverAVideoOrWithinTwoSecondsAfterOneIsDropped) {
  // The interstitial comes due at 2 s. A video closing at 3 s is still up then, one closed at 1.5
  // s ended only 0.5 s before, and one closed at -0.5 s ended 2.5 s before, outside the two-second
  // gap.
  const BackToBackCase cases[] = {
      {"VideoStillOnScreen", 0.5, 3, false},
      {"VideoClosedHalfASecondBefore", 0.5, 1.5, false},
      {"VideoClosedTwoAndAHalfSecondsBefore", -1, -0.5, true},
  };
  for (const BackToBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsManager& ads = Ready();
    std::vector<std::pair<double, std::function<void()>>> steps = {
        {c.opens, [&ads] { ads._ShowRewardedAd(nullptr, nullptr); }},
        {c.closes, [this] { network().Finish(); }},
        {0, [&ads] { ads._ShowInterstitialAd(); }},
    };
    // The video may come before or after the request, so the steps are put in time order. Only the
    // times are compared, as std::function has no ordering.
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Starting 2 s before the request keeps each advance positive even for the step at -1 s, which
    // is reached by advancing 1 s.
    double now = -2;
    for (const auto& [at, step] : steps) {
      Advance(at - now);
      now = at;
      step();
    }
    // Stops 0.2 s after the due time or the video's close, whichever is later: the three cases
    // advance 0.2, 0.7 and 2.2 s here.
    Advance(std::max(c.closes, 2.0) + 0.2 - now);
    EXPECT_EQ(OnScreen(), c.interstitialShows ? std::optional(AdFormat::Interstitial) : std::nullopt);
    // Where the interstitial shows, this is 2.2 s after its request, before the overlay hides at
    // three seconds.
    EXPECT_EQ(Overlay(), c.interstitialShows ? "Please Wait..." : "");
    EXPECT_TRUE(ads.pluvoInterstitial->interstitial_lf) << "kept for the next time";
    Discard(ads);
  }
}

class AdsCreationTest : public AdsFormatsTest, public ::testing::WithParamInterface<AdsType> {};

TEST_P(AdsCreationTest, EveryFormatLoadsFromItsOwnUnitInLiveModeAndFromTheTestUnitsInTestMode) {
  const bool test = GetParam() == AdsType::TestAds;
  AdsManager& ads = Ready({.adsType = GetParam(), .interstitialCloseSeconds = 3});
  EXPECT_EQ(network().settings().closeDelaySeconds, 3);
  EXPECT_EQ(hive::Application::sleepTimeout(), hive::SleepTimeout::NeverSleep);
  EXPECT_EQ(hive::Application::targetFrameRate(), 60);
  EXPECT_EQ(ads.handler.keystores, AdsValues{}.keystores);
  ads._ShowBannerAd();
  ads._ShowCustomBanner();
  ads._ShowInterstitialAd();
  // Just past the interstitial's two-second wait, and long enough for both banners to load. They
  // are listed in the order they were asked for.
  Advance(2.1);
  std::vector<std::string> banners;
  for (const hive::BannerOnScreen& b : network().banners()) banners.push_back(b.unitId);
  const std::vector<std::string> expected =
      test ? std::vector<std::string>{"house-test-banner", "house-test-banner"}
           : std::vector<std::string>{"stackhive-banner", "stackhive-loading-banner"};
  EXPECT_EQ(banners, expected);
  ASSERT_EQ(OnScreen(), AdFormat::Interstitial);
  EXPECT_EQ(network().onScreen()->unitId, test ? "house-test-interstitial" : "stackhive-interstitial");
  // CloseNow does not wait for the close delay, set to 3 s here; the ad has been up for only about
  // 0.1 s.
  network().CloseNow();
  PauseAndResume();
  ASSERT_EQ(OnScreen(), std::nullopt) << "the interstitial's resume";
  Advance(1);
  PauseAndResume();
  ASSERT_EQ(OnScreen(), AdFormat::AppOpen);
  EXPECT_EQ(network().onScreen()->unitId, test ? "house-test-app-open" : "stackhive-app-open");
  EXPECT_EQ(network().onScreen()->testAd, test);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsCreationTest, ::testing::Values(AdsType::TestAds, AdsType::LiveAds),
                         hive::test::PrintedName());

TEST_F(AdsFormatsTest, TheAdsObjectItsOverlayAndItsWaitingInterstitialOutliveASceneChange) {
  SetScenes({{"First", [](hive::Scene&) { BuildAdsObject({}); }}, {"Second", [](hive::Scene&) {}}});
  Advance(1);
  // A raw pointer, kept so that the instance after the scene change can be compared with this very
  // object.
  AdsManager* ads = AdsManager::instance.get();
  ASSERT_NE(ads, nullptr);
  ads->_ShowInterstitialAd();
  hive::SceneManager::LoadScene("Second");
  // The new scene is in place halfway through the wait. The 1.1 s below brings it to 2.1 s, so the
  // wait carries on across the change and does not start again.
  Advance(1);
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(Overlay(), "Ad is loading. Please Wait...");
  Advance(1.1);
  EXPECT_EQ(OnScreen(), AdFormat::Interstitial);
}

}  // namespace
}  // namespace stackhive
