/*
 * Plays an ad service inside the process. Loads, shows and banners work on one shared Core, which
 * queues completions and events with a due time; DeliverPending moves the clock, updates the card
 * on screen and runs what is due. At most one full-screen card is up at a time, and its events and
 * reward callback are attached on opening and dropped on closing. Ads and banners hold Core
 * weakly, so they may outlive the network and then do nothing.
 */
#include "engine/services/local_ad_network.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace hive {

namespace {

constexpr std::array<const char*, 4> kHouseMessages = {
    "Stack one colour high and watch it blast", "Stuck? The hammer clears any stack",
    "Spin the wheel every day for coins", "Fresh stacks are one tap away"};

template <class Handler, class... Args>
void Raise(const Handler& handler, const Args&... args) {
  handler.Run("ad event", args...);
}

}  // namespace

struct LocalAdNetwork::Core {
  // A completion or event waiting for its time.
  struct Pending {
    double due = 0;
    // Breaks ties between equal due times, so that events queued together keep their order.
    uint64_t order = 0;
    std::function<void()> run;
  };
  LocalAdSettings settings;
  RandomSource random;
  // The latest time given to DeliverPending; delays asked for between two deliveries count from
  // the earlier one.
  double now = 0;
  bool mainThread = false;
  bool initialized = false;
  uint64_t nextOrder = 0;
  uint64_t responses = 0;
  std::vector<Pending> pending;
  OwnedCallback<void(AppState)> appStateHandler;

  std::optional<OnScreenAd> onScreen;
  double shownAt = 0;
  // Set and cleared together with onScreen, so it can be used wherever onScreen has been checked.
  // It also keeps the ad alive while its card is up, even if the game lets go of it.
  std::shared_ptr<FullScreenAdEvents> shown;
  OwnedCallback<void(const Reward&)> onReward;

  struct Banner;
  // The game owns its banners: one it drops without Destroy just expires here, and the entry goes
  // when some banner is next destroyed.
  std::vector<std::weak_ptr<Banner>> bannerViews;

  explicit Core(LocalAdSettings s) : settings(std::move(s)), random(settings.seed) {}

  void Later(double delay, std::function<void()> run) {
    pending.push_back({now + std::max(0.0, delay), nextOrder++, std::move(run)});
  }

  bool IsTestUnit(const std::string& unitId) const {
    return std::find(settings.testUnits.begin(), settings.testUnits.end(), unitId) != settings.testUnits.end();
  }

  // What a load finds, decided when it is asked for.
  std::optional<AdError> LoadOutcome() {
    // Comes before the fill check, so the one-time failure is used up even when fill is off.
    if (settings.failNextLoad) {
      settings.failNextLoad = false;
      return AdError{0, "Internal error."};
    }
    if (!settings.fill) return AdError{3, "No fill."};
    return std::nullopt;
  }

  std::string PickMessage() {
    // Relies on RangeInt leaving out its upper bound: four messages give the indices 0 to 3.
    return kHouseMessages[static_cast<size_t>(random.RangeInt(0, static_cast<int>(kHouseMessages.size())))];
  }

  // Read afresh on each Tick, so a changed setting moves the countdown of a card already up, while
  // its duration stays as it was on opening.
  double Limit() const {
    return onScreen && onScreen->format == AdFormat::Rewarded ? settings.rewardedSeconds : settings.closeDelaySeconds;
  }

  // Reached from Tick on each delivery after the countdown ends, and from Finish; rewardEarned
  // makes it pay once per card. The reward is queued before the paid event, so it arrives first.
  void EarnReward() {
    if (!onScreen || onScreen->rewardEarned) return;
    onScreen->rewardEarned = true;
    onScreen->remaining = 0;
    auto handler = std::exchange(onReward, nullptr);
    if (handler) Later(0, [handler] { handler.Run("ad completion", {"Reward", 1}); });
    // A copy for the queued event, since Close may clear shown before it runs.
    auto ad = shown;
    const AdValue value{static_cast<int64_t>(random.RangeInt(1000, 50000)), "USD"};
    Later(0, [ad, value] { Raise(ad->OnAdPaid, value); });
  }

  // A rewarded card opened at 10 with 5 seconds to watch has 3 left at 12 and earns its reward at
  // 15, but stays up until it is closed. Other formats only get their close button then.
  void Tick() {
    if (!onScreen) return;
    onScreen->remaining = std::max(0.0, Limit() - (now - shownAt));
    if (onScreen->remaining > 0) return;
    if (onScreen->format == AdFormat::Rewarded) {
      EarnReward();
    } else {
      onScreen->closeActive = true;
    }
  }

  // Puts a card on screen, or reports that it failed to open.
  bool Open(const std::shared_ptr<FullScreenAdEvents>& ad, AdFormat format, const std::string& unitId,
            const std::string& message, bool usable) {
    // Any refusal uses up failNextShow, whichever of the three conditions caused it.
    if (!usable || onScreen || settings.failNextShow) {
      settings.failNextShow = false;
      Later(0, [ad] { Raise(ad->OnAdFullScreenContentFailed, AdError{1, "The ad could not be shown."}); });
      return false;
    }
    // A rewarded card can be closed from the start, at the price of the reward; the others must
    // wait for Tick to allow it.
    onScreen = OnScreenAd{.format = format,
                          .unitId = unitId,
                          .testAd = IsTestUnit(unitId),
                          .message = message,
                          .closeActive = format == AdFormat::Rewarded,
                          .picture = settings.picture};
    shownAt = now;
    shown = ad;
    // Limit looks at the format of the card on screen, so onScreen has to be filled in first.
    onScreen->remaining = onScreen->duration = Limit();
    Later(0, [ad] {
      Raise(ad->OnAdFullScreenContentOpened);
      Raise(ad->OnAdImpressionRecorded);
    });
    return true;
  }

  bool Close() {
    if (!onScreen) return false;
    auto ad = std::exchange(shown, nullptr);
    onScreen.reset();
    // Closing early forfeits the reward. One already earned was moved into the queue by EarnReward
    // and still arrives, ahead of the closed event.
    onReward = nullptr;
    Later(0, [ad] { Raise(ad->OnAdFullScreenContentClosed); });
    return true;
  }
};

namespace {

// One full-screen ad of the house network; shown at most once.
template <class Base>
class LocalFullScreenAd : public Base, public std::enable_shared_from_this<LocalFullScreenAd<Base>> {
 public:
  LocalFullScreenAd(std::weak_ptr<LocalAdNetwork::Core> core, AdFormat format, std::string unitId, std::string message,
                    std::string response)
      : core_(std::move(core)),
        format_(format),
        unitId_(std::move(unitId)),
        message_(std::move(message)),
        response_(std::move(response)) {}

  bool CanShowAd() const override { return !used_ && !destroyed_ && !core_.expired(); }
  // Bars later shows only; a card already on screen stays there.
  void Destroy() override { destroyed_ = true; }
  const std::string& response() const { return response_; }

 protected:
  // The first attempt uses the ad up, even if it fails to open. A later Show still goes to Core,
  // so that the game gets the failure event, unless the network is gone, when nothing is reported.
  void Open(OwnedCallback<void(const Reward&)> onReward) {
    auto core = core_.lock();
    if (!core) return;
    const bool usable = CanShowAd();
    used_ = true;
    // The callback is handed over only after a successful open; otherwise a refused ad would
    // replace the callback of the card already up.
    if (core->Open(this->shared_from_this(), format_, unitId_, message_, usable)) core->onReward = std::move(onReward);
  }

 private:
  // Weak, because a loaded ad waits in Core's own queue, and a strong pointer back would keep both
  // alive for good.
  std::weak_ptr<LocalAdNetwork::Core> core_;
  AdFormat format_;
  std::string unitId_;
  std::string message_;
  std::string response_;
  bool used_ = false;
  bool destroyed_ = false;
};

class LocalRewardedAd : public LocalFullScreenAd<IRewardedAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void Show(OwnedCallback<void(const Reward&)> onReward) override { Open(std::move(onReward)); }
  std::string GetResponseInfo() const override { return response(); }
};

template <class Base>
class LocalPlainAd : public LocalFullScreenAd<Base> {
 public:
  using LocalFullScreenAd<Base>::LocalFullScreenAd;
  // No reward callback, so nothing is paid out to the player for these formats.
  void Show() override { this->Open(nullptr); }
};

// Outcome, message and response number are fixed now and only the delivery waits, so later changes
// to the settings don't touch a load under way. The completion gets either an ad or an error, with
// the other one empty. Failed loads take no response number.
template <class Ad, class Made>
void Load(const std::shared_ptr<LocalAdNetwork::Core>& core, AdFormat format, const std::string& unitId,
          AdLoadCompletion<Ad> completion) {
  const std::optional<AdError> error = core->LoadOutcome();
  std::shared_ptr<Ad> ad;
  if (!error) {
    const std::string response = "house ad " + std::to_string(++core->responses) + " for " + unitId;
    ad = std::make_shared<Made>(core, format, unitId, core->PickMessage(), response);
  }
  core->Later(core->settings.loadSeconds,
              [ad, error, completion = std::move(completion)] { completion.Run("ad completion", ad, error); });
}

}  // namespace

struct LocalAdNetwork::Core::Banner : IBannerView, std::enable_shared_from_this<Banner> {
  std::weak_ptr<Core> core;
  BannerOnScreen state;

  void LoadAd(const AdRequest&) override {
    auto c = core.lock();
    if (!c) return;
    const std::optional<AdError> error = c->LoadOutcome();
    // The queue must not keep a banner alive: if the game drops it before the load is due, neither
    // event is raised.
    std::weak_ptr<Banner> self = shared_from_this();
    c->Later(c->settings.loadSeconds, [self, error] {
      auto banner = self.lock();
      if (!banner) return;
      banner->state.loaded = !error;
      if (error) {
        Raise(banner->OnBannerAdLoadFailed, *error);
      } else {
        Raise(banner->OnBannerAdLoaded);
      }
    });
  }
  void Show() override { state.shown = true; }
  // Takes the banner off the list, along with any entries whose banners are already gone.
  void Destroy() override {
    state.shown = false;
    state.loaded = false;
    if (auto c = core.lock()) {
      std::erase_if(c->bannerViews,
                    [this](const std::weak_ptr<Banner>& b) { return b.expired() || b.lock().get() == this; });
    }
  }
};

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : core_(std::make_shared<Core>(std::move(settings))) {}
// What still waits in the queue is dropped with Core and never runs.
LocalAdNetwork::~LocalAdNetwork() = default;

// Only recorded: callbacks run on the thread that calls DeliverPending, whatever is set here.
void LocalAdNetwork::SetRaiseAdEventsOnMainThread(bool on) { core_->mainThread = on; }

void LocalAdNetwork::Initialize(OwnedCallback<void(const AdapterStatusMap&)> completion) {
  // Thrown before anything is queued, so the completion doesn't run in this case.
  if (core_->settings.failInitialize) throw std::runtime_error("The house ad network could not start.");
  // Weak for the same reason as in the ads: the lambda is stored inside the Core it refers to.
  std::weak_ptr<Core> weak = core_;
  core_->Later(core_->settings.initSeconds, [weak, completion = std::move(completion)] {
    auto core = weak.lock();
    if (!core) return;
    core->initialized = true;
    completion.Run("ad completion", {{"HouseAds", {AdapterState::Ready, "Ready"}}});
  });
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest&,
                                    AdLoadCompletion<IRewardedAd> completion) {
  Load<IRewardedAd, LocalRewardedAd>(core_, AdFormat::Rewarded, unitId, std::move(completion));
}

void LocalAdNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest&,
                                        AdLoadCompletion<IInterstitialAd> completion) {
  Load<IInterstitialAd, LocalPlainAd<IInterstitialAd>>(core_, AdFormat::Interstitial, unitId, std::move(completion));
}

void LocalAdNetwork::LoadAppOpenAd(const std::string& unitId, const AdRequest&,
                                   AdLoadCompletion<IAppOpenAd> completion) {
  Load<IAppOpenAd, LocalPlainAd<IAppOpenAd>>(core_, AdFormat::AppOpen, unitId, std::move(completion));
}

std::shared_ptr<IBannerView> LocalAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                              AdPosition position) {
  auto banner = std::make_shared<Core::Banner>();
  banner->core = core_;
  banner->state = {unitId, size, position, core_->IsTestUnit(unitId), false, false};
  core_->bannerViews.push_back(banner);
  return banner;
}

// The height is 8% of the screen's, rounded: 1920 gives 153.6, so 154.
AdSize LocalAdNetwork::AnchoredAdaptiveBannerSize() const {
  const auto height = static_cast<int>(std::lround(0.08 * core_->settings.screenHeight));
  return {core_->settings.screenWidth, height, true};
}

void LocalAdNetwork::SetAppStateHandler(OwnedCallback<void(AppState)> handler) {
  core_->appStateHandler = std::move(handler);
}

// The handler is looked up on delivery, so one set after this call but before the next
// DeliverPending is the one told.
void LocalAdNetwork::NotifyAppState(AppState state) {
  std::weak_ptr<Core> weak = core_;
  core_->Later(0, [weak, state] {
    auto core = weak.lock();
    if (core) core->appStateHandler.Run("ad event", state);
  });
}

// The clock never runs backwards, and Tick goes first so that a reward earned now is delivered in
// this same call. A load asked for at 2.0 with a 0.5 delay waits through a call at 2.4 and
// completes at 2.6. Callbacks must not destroy the network, because core is used again after each
// one.
void LocalAdNetwork::DeliverPending(double realNow) {
  Core& core = *core_;
  core.now = std::max(core.now, realNow);
  core.Tick();
  // What is due runs in the order it was asked for; what it asks for in turn may run in this call too.
  while (true) {
    auto next =
        std::min_element(core.pending.begin(), core.pending.end(), [](const Core::Pending& a, const Core::Pending& b) {
          return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
    if (next == core.pending.end() || next->due > core.now) break;
    // Moved out and erased before it runs, since the callback may queue more and so invalidate
    // next.
    std::function<void()> run = std::move(next->run);
    core.pending.erase(next);
    run();
  }
}

LocalAdSettings& LocalAdNetwork::settings() { return core_->settings; }
bool LocalAdNetwork::raisesEventsOnMainThread() const { return core_->mainThread; }
bool LocalAdNetwork::initialized() const { return core_->initialized; }
const std::optional<OnScreenAd>& LocalAdNetwork::onScreen() const { return core_->onScreen; }

// The visitor must not create or destroy banners: both change the list being walked.
void LocalAdNetwork::ForEachBanner(const std::function<void(const BannerOnScreen&)>& visit) const {
  for (const auto& weak : core_->bannerViews) {
    if (auto banner = weak.lock()) visit(banner->state);
  }
}

std::vector<BannerOnScreen> LocalAdNetwork::banners() const {
  std::vector<BannerOnScreen> out;
  ForEachBanner([&out](const BannerOnScreen& b) { out.push_back(b); });
  return out;
}

bool LocalAdNetwork::PressClose() {
  if (!core_->onScreen || !core_->onScreen->closeActive) return false;
  return core_->Close();
}

bool LocalAdNetwork::Finish() {
  if (!core_->onScreen) return false;
  // Has to come before Close, which drops the reward callback. A reward already earned is not paid
  // again.
  if (core_->onScreen->format == AdFormat::Rewarded) core_->EarnReward();
  return core_->Close();
}

bool LocalAdNetwork::CloseNow() { return core_->Close(); }

}  // namespace hive
