#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/owned_callback.hpp"

namespace hive {

struct SpriteData;

// An advertising network with mediation, as the game sees it: start-up, rewarded ads, banners,
// interstitials, app-open ads and the app's move between background and foreground. Completions
// and ad events arrive on the main thread, between frames, once the main-thread option is on; each is
// an owned callback, which runs only while its owner lives and logs what it throws.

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
  OwnedCallback<void(const AdValue&)> OnAdPaid;
  OwnedCallback<void()> OnAdImpressionRecorded;
  OwnedCallback<void()> OnAdClicked;
  OwnedCallback<void()> OnAdFullScreenContentOpened;
  OwnedCallback<void()> OnAdFullScreenContentClosed;
  OwnedCallback<void(const AdError&)> OnAdFullScreenContentFailed;
};

class IRewardedAd : public FullScreenAdEvents {
 public:
  virtual ~IRewardedAd() = default;
  virtual bool CanShowAd() const = 0;
  // `onReward` runs when the player has earned the reward.
  virtual void Show(OwnedCallback<void(const Reward&)> onReward) = 0;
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
  OwnedCallback<void()> OnBannerAdLoaded;
  OwnedCallback<void(const AdError&)> OnBannerAdLoadFailed;
};

enum class AppState { Background, Foreground };

enum class AdFormat { Rewarded, Interstitial, AppOpen };
const char* ToString(AdFormat format);

// The full-screen card on show, for the host to draw and to hand the pointer to, and for tests to read.
struct OnScreenAd {
  AdFormat format = AdFormat::Rewarded;
  std::string unitId;
  bool testAd = false;
  std::string message;   // one of the house messages
  double remaining = 0;  // seconds until the reward (rewarded) or the close button (others)
  double duration = 0;   // the seconds that countdown started from
  bool rewardEarned = false;
  bool closeActive = false;
  // The card's picture, drawn as the game's own pictures are; none draws the card without one.
  std::shared_ptr<const SpriteData> picture = nullptr;
};

struct BannerOnScreen {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool testAd = false;
  bool loaded = false;
  bool shown = false;
};

template <class Ad>
using AdLoadCompletion = OwnedCallback<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  // Start-up. Initialise may throw; its completion receives the adapters' statuses.
  virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
  virtual void Initialize(OwnedCallback<void(const AdapterStatusMap&)> completion) = 0;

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
  virtual void SetAppStateHandler(OwnedCallback<void(AppState)> handler) = 0;

  // For the host: delivers what is due by `realNow` (seconds of real time). Called once a frame.
  virtual void DeliverPending(double realNow) = 0;

  // The ad layer, for the host, which draws it over everything and hands it the pointer while a card
  // is up. A network that draws nothing of its own has no card and no banners.
  virtual const std::optional<OnScreenAd>& onScreen() const;
  // Every banner view the network holds, shown or not.
  virtual void ForEachBanner(const std::function<void(const BannerOnScreen&)>& visit) const;
  // The player pressed the card's close button; ignored (false) while it is not active.
  virtual bool PressClose() { return false; }
  // The platform moved the app to the background or back.
  virtual void NotifyAppState(AppState /*state*/) {}
};

}  // namespace hive

namespace hive {

// The current world's ad network, or null when its host has none.
struct AdNetwork {
  static IAdNetwork* current();
};

}  // namespace hive
