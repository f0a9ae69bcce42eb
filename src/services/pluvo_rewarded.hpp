#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "services/ad_retry.hpp"

namespace hive {
class IRewardedAd;
}

namespace stackhive {

// Keeps one rewarded ad loaded from the ad network and shows it when asked. A failed load is tried
// again by itself after 2 s of real time, then 4, 8 and so on up to a minute, so that a later request
// finds an ad once the network has one again.
class PluvoRewarded : public hive::Component {
 public:
  enum class State { Loading, Empty, Ready, Showing };

  std::shared_ptr<hive::IRewardedAd> rewardedAd;
  std::string rewardedId;
  bool TestAds = false;
  std::string testRewardedId;
  AdRetry retry{2, 60};

  void Start() override;
  void OnDestroy() override;

  // `rewardCallBack` runs once the video has earned its reward, if its owner still lives;
  // `videoNotAvailableCallBack` at once when there is no video to show.
  void ShowRewardedVideo(hive::OwnedCallback<void()> rewardCallBack,
                         const std::function<void()>& videoNotAvailableCallBack);
  void RequestRewardedVideoAd();
  void RegisterEventHandlers(hive::IRewardedAd& ad);

  State state() const;
  // Whether an ad is on screen, or one closed less than `seconds` of real time ago.
  bool ShownWithin(float seconds) const;

 private:
  void OnLoaded(std::shared_ptr<hive::IRewardedAd> ad);
  int loadsPending_ = 0;
  bool showing_ = false;
  std::optional<float> closedAt_;
};

const char* ToString(PluvoRewarded::State state);

}  // namespace stackhive
