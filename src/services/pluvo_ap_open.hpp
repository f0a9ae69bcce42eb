#pragma once
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace hive {
class IAppOpenAd;
}

namespace stackhive {

// The app-open ad: loaded when the component first starts, a failed load tried again after
// `retrySeconds` of real time, shown when the facade asks as the app comes back.
class PluvoAPOpen : public hive::Component {
 public:
  std::string appOpenId;
  bool TestAds = false;
  std::string testAppOpenId;
  float retrySeconds = 90;

  // Set once an ad has loaded; cleared when the shown ad closes or fails to show.
  bool isAdAvailable = false;

  void Start() override;
  void OnDestroy() override;

  // Shows the loaded ad, or starts a load when none can be shown. While the ad is on screen a
  // second call does nothing: the background notice and the resume that follows it, which both ask,
  // show one ad between them.
  void ShowAdIfAvailable();
  void LoadAd();

 private:
  void OnLoaded(std::shared_ptr<hive::IAppOpenAd> ad);
  void Finished();
  hive::Routine RetryLoad();

  std::shared_ptr<hive::IAppOpenAd> appOpenAd_;
  bool loading_ = false;
  bool showing_ = false;
  hive::Coroutine retry_;
};

}  // namespace stackhive
