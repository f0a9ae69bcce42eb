/*
 * Declares a component that loads, shows and reloads a rewarded ad, with a state that callers can
 * read between calls.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace hive {
class IRewardedAd;
}

namespace stackhive {

// Keeps one rewarded ad loaded from the ad network and shows it when asked.
class PluvoRewarded : public hive::Component {
 public:
  enum class State { Loading, Empty, Ready, Showing };

  std::shared_ptr<hive::IRewardedAd> rewardedAd;
  std::string rewardedId;
  // Read at each request, so a change takes effect with the next load.
  bool TestAds = false;
  std::string testRewardedId;

  void Start() override;
  void OnDestroy() override;

  void ShowRewardedVideo(const std::function<void()>& rewardCallBack,
                         const std::function<void()>& videoNotAvailableCallBack);
  void RequestRewardedVideoAd();
  void RegisterEventHandlers(hive::IRewardedAd& ad);

  State state() const;

 private:
  void OnLoaded(std::shared_ptr<hive::IRewardedAd> ad);
  // Requests sent and not yet answered; a count, because they may overlap.
  int loadsPending_ = 0;
  // True from the show call until the ad closes or fails to open.
  bool showing_ = false;
};

const char* ToString(PluvoRewarded::State state);

}  // namespace stackhive
