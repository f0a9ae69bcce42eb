#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hive {

// An advertising network with mediation, as the game sees it: start-up, rewarded ads, banners,
// interstitials, app-open ads and the app's move between background and foreground. Completions
// and ad events arrive on the main thread, between frames, once the main-thread option is on.

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;
};

// Mediation adapter name to its status.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

// A request for an ad; the game never adds targeting, so it is always empty.
struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

// The events every full-screen ad raises. Unset handlers are skipped.
struct FullScreenAdEvents {
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class IRewardedAd : public FullScreenAdEvents {
 public:
  virtual ~IRewardedAd() = default;
  virtual bool CanShowAd() const = 0;
  // `onReward` runs when the player has earned the reward.
  virtual void Show(std::function<void(const Reward&)> onReward) = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;
};

// A full-screen ad without a reward.
class IPlainFullScreenAd : public FullScreenAdEvents {
 public:
  virtual ~IPlainFullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class IInterstitialAd : public IPlainFullScreenAd {};

// Shown full screen as the app comes back; it behaves as an interstitial.
class IAppOpenAd : public IPlainFullScreenAd {};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// In 1080-wide units; an adaptive size spans the screen's width.
struct AdSize {
  int width = 0;
  int height = 0;
  bool adaptive = false;
  static AdSize MediumRectangle() { return {300, 250, false}; }
  bool operator==(const AdSize&) const = default;
};

class IBannerView {
 public:
  virtual ~IBannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
};

enum class AppState { Background, Foreground };

template <class Ad>
using AdLoadCompletion = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  // Start-up. Initialise may throw; its completion receives the adapters' statuses.
  virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> completion) = 0;

  virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                              AdLoadCompletion<IRewardedAd> completion) = 0;
  virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                  AdLoadCompletion<IInterstitialAd> completion) = 0;
  virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                             AdLoadCompletion<IAppOpenAd> completion) = 0;

  virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) = 0;
  // The anchored adaptive banner size for the current orientation at the screen's full width.
  virtual AdSize AnchoredAdaptiveBannerSize() const = 0;

  // The app's moves between background and foreground, once start-up has completed.
  virtual void SetAppStateHandler(std::function<void(AppState)> handler) = 0;

  // For the host: delivers what is due by `realNow` (seconds of real time). Called once a frame.
  virtual void DeliverPending(double realNow) = 0;
};

}  // namespace hive

namespace hive {

// The current world's ad network, or null when its host has none.
struct AdNetwork {
  static IAdNetwork* current();
};

}  // namespace hive
