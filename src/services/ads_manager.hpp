#pragma once
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_values.hpp"
#include "services/anr_handler.hpp"

namespace hive {
class Text;
enum class AppState;
}  // namespace hive

namespace stackhive {

class PluvoRewarded;
class PluvoBanner;
class PluvoBannerCustom;
class PluvoInterstitial;
class PluvoAPOpen;

// The advertising facade on the ads object. It starts the ad network when it first starts; until
// the network reports that it is ready, every request does nothing. It drives the rewarded ads, the
// main banner, the loading-screen banner, interstitials behind a short waiting overlay, and
// app-open ads as the app comes back.
class AdsManager : public hive::Component {
 public:
  inline static hive::WorldRef<AdsManager> instance;

  AdsType adsType = AdsType::TestAds;
  bool adsLoaded = false;
  hive::Ref<PluvoRewarded> pluvoRewarded;
  hive::Ref<PluvoBanner> pluvoBanner;
  hive::Ref<PluvoBannerCustom> pluvoBannerCustom;
  hive::Ref<PluvoInterstitial> pluvoInterstitial;
  // The app-open component; the type is named in full, the member having its name.
  hive::Ref<::stackhive::PluvoAPOpen> PluvoAPOpen;

  std::string RewardedID;
  std::string BannerID_LF;
  std::string CustomBannerID_LF;
  std::string InterstitialID_LF;
  std::string APPOpenID;
  BannerPosition bannerPosition = BannerPosition::TopCenter;

  // An interstitial was asked for since the last resume; that resume shows no app-open ad.
  bool interstitialBool = false;
  // The loading screen began a scene change since the last resume; that resume shows no app-open ad.
  bool ScreenChangeBool = false;
  // The app has been paused since the last resume.
  bool isPaused = false;

  ANRHandler handler;

  // The waiting overlay and its one text.
  hive::Ref<hive::GameObject> adLoadingBG;
  hive::Ref<hive::Text> adLoadingText;
  // The note a rewarded request shows for 2 s when it finds no video to show.
  hive::Ref<hive::GameObject> noVideoNote;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // `successCallback` runs once the video has earned its reward and `failCallback` when there is none
  // to show, each only while its owner (the component that asked, as a rule) lives.
  void _ShowRewardedAd(hive::OwnedCallback<void()> successCallback, hive::OwnedCallback<void()> failCallback);
  // The same for a reward the game keeps as owed under `owed` from the moment the video earns it, whether or
  // not whoever asked is still there, until its payer takes it off.
  void _ShowRewardedAd(const PrefKey& owed, hive::OwnedCallback<void()> successCallback,
                       hive::OwnedCallback<void()> failCallback);
  void _ShowInterstitialAd();
  void _ShowBannerAd();
  void _DestroyBannerAd();
  void _ShowCustomBanner();
  void _DestroyCustomBannerAd();

  void OnAppStateChanged(hive::AppState state);

  // Requests seen so far, for tests and scripts.
  int interstitialRequests = 0;
  int rewardedRequests = 0;
  int bannerRequests = 0;

 private:
  void OnInitialized();
  void ShowNoVideoNote();
  hive::Routine ShowInterstitialRoutine();

  // Banners asked for before the network was ready, shown once it is, unless a scene change began.
  bool bannerAsked_ = false;
  bool customBannerAsked_ = false;
};

// Creates the ads object, which lives through every scene change, and sets the house network's
// timings from `values`. The facade's sibling components and the overlay are in place, with their
// settings, before the facade finds them.
void BuildAdsObject(const AdsValues& values);

}  // namespace stackhive
