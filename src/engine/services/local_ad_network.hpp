#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "engine/services/ad_network.hpp"

namespace hive {

// How the house network behaves; tests and designers change it freely.
struct LocalAdSettings {
  bool fill = true;              // whether a load finds an ad
  double loadSeconds = 0.5;      // from a load to its completion
  double initSeconds = 0.3;      // from Initialize to its completion
  double rewardedSeconds = 5;    // of real time, watched to earn the reward
  double closeDelaySeconds = 2;  // before an interstitial or app-open card may be closed
  bool failNextLoad = false;     // the next load fails with an error, then this clears
  bool failNextShow = false;     // the next show fails to open, then this clears
  bool failInitialize = false;   // Initialize throws
  // Unit identifiers the network publishes for testing: every ad loaded from one is marked "Test ad".
  std::vector<std::string> testUnits = {"house-test-rewarded", "house-test-interstitial", "house-test-banner",
                                        "house-test-app-open"};
  // The screen in 1080-wide units, for the adaptive banner.
  int screenWidth = 1080;
  int screenHeight = 1920;
  uint64_t seed = 1;
  // The picture every card shows (the game hands one over); none leaves the cards without.
  std::shared_ptr<const SpriteData> picture = nullptr;
};

// A house-ad network of our own: it shows the game's own messages, pays nothing and sends nothing
// anywhere. Time is real time as the host reports it (virtual in headless runs); everything it
// reports waits for the next DeliverPending, so it reaches the game between frames.
class LocalAdNetwork : public IAdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdSettings settings = {});
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void SetRaiseAdEventsOnMainThread(bool on) override;
  void Initialize(OwnedCallback<void(const AdapterStatusMap&)> completion) override;
  void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                      AdLoadCompletion<IRewardedAd> completion) override;
  void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                          AdLoadCompletion<IInterstitialAd> completion) override;
  void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                     AdLoadCompletion<IAppOpenAd> completion) override;
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
  AdSize AnchoredAdaptiveBannerSize() const override;
  void SetAppStateHandler(OwnedCallback<void(AppState)> handler) override;
  void DeliverPending(double realNow) override;

  LocalAdSettings& settings();
  bool raisesEventsOnMainThread() const;
  bool initialized() const;
  const std::optional<OnScreenAd>& onScreen() const override;
  void ForEachBanner(const std::function<void(const BannerOnScreen&)>& visit) const override;
  std::vector<BannerOnScreen> banners() const;
  bool PressClose() override;
  // The card on screen plays to its end (a rewarded ad earns its reward) and is closed.
  bool Finish();
  // The card on screen is closed at once, whatever its countdown says.
  bool CloseNow();
  void NotifyAppState(AppState state) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace hive
