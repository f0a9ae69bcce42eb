#include "services/ads_manager.hpp"

#include <utility>

#include "engine/services/ad_network.hpp"
#include "engine/services/application.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/ui/text.hpp"
#include "services/ad_loading_overlay.hpp"
#include "services/dont_destroy.hpp"
#include "services/pluvo_ap_open.hpp"
#include "services/pluvo_banner.hpp"
#include "services/pluvo_banner_custom.hpp"
#include "services/pluvo_interstitial.hpp"
#include "services/pluvo_rewarded.hpp"

namespace stackhive {

namespace {

// Returns a reference, so that Awake can switch on the one flag that matches the position.
bool& FlagFor(PluvoBanner& banner, BannerPosition position) {
  switch (position) {
    case BannerPosition::TopCenter:
      return banner.TopCenter;
    case BannerPosition::TopLeft:
      return banner.TopLeft;
    case BannerPosition::TopRight:
      return banner.TopRight;
    case BannerPosition::BottomCenter:
      return banner.BottomCenter;
    case BannerPosition::BottomLeft:
      return banner.BottomLeft;
    case BannerPosition::BottomRight:
      return banner.BottomRight;
  }
  // Reached only by a value outside the enumeration.
  return banner.BottomCenter;
}

// Gives an ad component its unit identifier and, in test mode, turns its test flag on.
template <class Ad>
void HandOver(Ad* ad, std::string Ad::*unitId, const std::string& id, bool test) {
  // A format whose component is absent is skipped, so the object may carry fewer of them.
  if (ad == nullptr) return;
  ad->*unitId = id;
  if (test) ad->TestAds = true;
}

// After a video, an interstitial waits this long in real time or is dropped: straight after the video
// it would take the taps that the video has just paid for.
constexpr float kQuietAfterRewardedSeconds = 2;

}  // namespace

void AdsManager::Awake() {
  // The first manager keeps `instance`; a later one does not replace it while it is set.
  if (!instance) instance = this;
  pluvoRewarded = GetComponent<PluvoRewarded>();
  pluvoBanner = GetComponent<PluvoBanner>();
  pluvoBannerCustom = GetComponent<PluvoBannerCustom>();
  pluvoInterstitial = GetComponent<PluvoInterstitial>();
  PluvoAPOpen = GetComponent<::stackhive::PluvoAPOpen>();
  const bool test = adsType == AdsType::TestAds;
  // PluvoAPOpen::Start already loads with its identifier, so the hand-over happens here and not in
  // Start.
  HandOver(pluvoRewarded.get(), &PluvoRewarded::rewardedId, RewardedID, test);
  HandOver(pluvoBanner.get(), &PluvoBanner::bannerId_lf, BannerID_LF, test);
  HandOver(pluvoBannerCustom.get(), &PluvoBannerCustom::customBannerId_lf, CustomBannerID_LF, test);
  HandOver(pluvoInterstitial.get(), &PluvoInterstitial::interstitialId_lf, InterstitialID_LF, test);
  HandOver(PluvoAPOpen.get(), &::stackhive::PluvoAPOpen::appOpenId, APPOpenID, test);
  if (pluvoBanner) FlagFor(*pluvoBanner, bannerPosition) = true;
  // `true` includes inactive objects, which the overlay is at this point.
  if (adLoadingBG) adLoadingText = adLoadingBG->GetComponentInChildren<hive::Text>(true);
  hive::Application::SetSleepTimeout(hive::SleepTimeout::NeverSleep);
  hive::Application::SetTargetFrameRate(60);
}

void AdsManager::Start() {
  hive::IAdNetwork* network = hive::AdNetwork::current();
  if (network != nullptr) {
    network->SetRaiseAdEventsOnMainThread(true);
    try {
      network->Initialize({*this, [this](const hive::AdapterStatusMap& statuses) {
                             OnInitialized();
                             for (const auto& [name, status] : statuses) {
                               hive::Debug::Log(
                                   "Adapter: " + name +
                                   (status.state == hive::AdapterState::Ready ? " is initialized." : " not ready."));
                             }
                           }});
    } catch (const std::exception&) {
      adsLoaded = false;
    }
  }
  handler.AnalyseANRThreads();
}

void AdsManager::OnInitialized() {
  adsLoaded = true;
  if (hive::IAdNetwork* network = hive::AdNetwork::current()) {
    network->SetAppStateHandler({this, &AdsManager::OnAppStateChanged});
  }
  if (std::exchange(bannerAsked_, false) && pluvoBanner) pluvoBanner->ShowBanner();
  if (std::exchange(customBannerAsked_, false)) _ShowCustomBanner();
}

void AdsManager::_ShowRewardedAd(hive::OwnedCallback<void()> successCallback,
                                 hive::OwnedCallback<void()> failCallback) {
  ++rewardedRequests;
  if (!adsLoaded || !pluvoRewarded) {
    ShowNoVideoNote();
    return;
  }
  // Called at once, when no video can be shown, while this request is still running.
  auto noVideo = [this, &failCallback] {
    ShowNoVideoNote();
    failCallback.Run("ad completion");
  };
  pluvoRewarded->ShowRewardedVideo(std::move(successCallback), noVideo);
}

void AdsManager::ShowNoVideoNote() {
  if (!noVideoNote) return;
  // Shown again, it stays its full 2 s from this request.
  noVideoNote->SetActive(false);
  noVideoNote->SetActive(true);
}

void AdsManager::_ShowRewardedAd(const PrefKey& owed, hive::OwnedCallback<void()> successCallback,
                                 hive::OwnedCallback<void()> failCallback) {
  // The ads object outlives every scene, so the reward is recorded even when whoever asked has gone;
  // their own callback then does not run, and the reward stays owed.
  _ShowRewardedAd({*this,
                   [owed, success = std::move(successCallback)] {
                     // Earned and, when its payer pays at once, paid: one step either way.
                     const hive::CommitScope commit;
                     AddToPref(owed, 1);
                     success.Run("ad completion");
                   }},
                  std::move(failCallback));
}

void AdsManager::_ShowInterstitialAd() {
  ++interstitialRequests;
  if (!adsLoaded) return;
  // Makes OnApplicationPause skip the app-open ad on the next return, which then clears the flag.
  interstitialBool = true;
  StartCoroutine(ShowInterstitialRoutine());
}

hive::Routine AdsManager::ShowInterstitialRoutine() {
  if (!pluvoInterstitial) co_return;
  if (pluvoInterstitial->interstitial_lf) {
    if (adLoadingBG) adLoadingBG->SetActive(true);
    if (adLoadingText) adLoadingText->text = "Ad is loading. Please Wait...";
    co_await hive::WaitForSecondsRealtime(2);
    if (pluvoRewarded && pluvoRewarded->ShownWithin(kQuietAfterRewardedSeconds)) {
      if (adLoadingBG) adLoadingBG->SetActive(false);
      co_return;
    }
    if (adLoadingText) adLoadingText->text = "Please Wait...";
  }
  // With none held this only starts a load: nothing shows.
  pluvoInterstitial->ShowInterstitial();
}

void AdsManager::_ShowBannerAd() {
  ++bannerRequests;
  bannerAsked_ = !adsLoaded;
  if (!adsLoaded || !pluvoBanner) return;
  pluvoBanner->ShowBanner();
}

void AdsManager::_DestroyBannerAd() {
  bannerAsked_ = false;
  if (!adsLoaded || !pluvoBanner) return;
  if (pluvoBanner->bannerView_lf && pluvoBanner->ShowingBanner_lf) {
    pluvoBanner->bannerView_lf->Destroy();
    pluvoBanner->ShowingBanner_lf = false;
  }
}

void AdsManager::_ShowCustomBanner() {
  customBannerAsked_ = !adsLoaded;
  if (!adsLoaded || !pluvoBannerCustom) return;
  pluvoBannerCustom->canShowBanner = true;
  pluvoBannerCustom->RequestBanner_lf();
}

void AdsManager::_DestroyCustomBannerAd() {
  customBannerAsked_ = false;
  if (!adsLoaded || !pluvoBannerCustom) return;
  pluvoBannerCustom->DestroyCustomBanner();
}

// A return asks for an app-open ad only after a pause was seen and with neither flag set. After an
// interstitial request, the first return only clears the flags; the next trip away can show an ad
// again.
void AdsManager::OnApplicationPause(bool paused) {
  if (paused) {
    isPaused = true;
    return;
  }
  if (!interstitialBool && !ScreenChangeBool && isPaused && PluvoAPOpen) PluvoAPOpen->ShowAdIfAvailable();
  interstitialBool = false;
  ScreenChangeBool = false;
  isPaused = false;
}

// Asks only when an ad is ready, because ShowAdIfAvailable could otherwise start a load as the app
// goes to the background.
void AdsManager::OnAppStateChanged(hive::AppState state) {
  // When the background notice has shown the ad, the resume that follows finds it on screen and
  // leaves it there (PluvoAPOpen::ShowAdIfAvailable): one app-open ad for one trip away.
  if (state == hive::AppState::Background && PluvoAPOpen && PluvoAPOpen->isAdAvailable) {
    PluvoAPOpen->ShowAdIfAvailable();
  }
}

void BuildAdsObject(const AdsValues& values) {
  if (auto* local = dynamic_cast<hive::LocalAdNetwork*>(hive::AdNetwork::current())) {
    hive::LocalAdSettings& settings = local->settings();
    settings.initSeconds = values.adsInitSeconds;
    settings.loadSeconds = values.adsLoadSeconds;
    settings.rewardedSeconds = values.rewardedSeconds;
    settings.closeDelaySeconds = values.interstitialCloseSeconds;
  }
  hive::GameObject* ads = hive::CreateGameObject("AdsManager");
  // Every setting is in place before the components wake, as a scene editor's would be.
  ads->SetActive(false);
  ads->AddComponent<PluvoRewarded>()->testRewardedId = values.testRewardedId;
  ads->AddComponent<PluvoBanner>()->testBannerId = values.testBannerId;
  ads->AddComponent<PluvoBannerCustom>()->testBannerId = values.testBannerId;
  ads->AddComponent<PluvoInterstitial>()->testInterstitialId = values.testInterstitialId;
  ads->AddComponent<::stackhive::PluvoAPOpen>()->testAppOpenId = values.testAppOpenId;
  auto* facade = ads->AddComponent<AdsManager>();
  facade->adsType = values.adsType;
  facade->RewardedID = values.RewardedID;
  facade->BannerID_LF = values.BannerID_LF;
  facade->CustomBannerID_LF = values.CustomBannerID_LF;
  facade->InterstitialID_LF = values.InterstitialID_LF;
  facade->APPOpenID = values.APPOpenID;
  facade->bannerPosition = values.bannerPosition;
  facade->handler.keystores = values.keystores;
  facade->adLoadingBG = BuildAdLoadingOverlay(*ads);
  facade->noVideoNote = BuildNoVideoNote(*ads);
  ads->AddComponent<DontDestroy>();
  ads->SetActive(true);
}

}  // namespace stackhive
