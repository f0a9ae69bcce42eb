#pragma once
#include <string>
#include <vector>

#include "engine/bounded_record.hpp"
#include "engine/services/app_settings.hpp"
#include "engine/services/application.hpp"

namespace hive {

// Keeps the settings it is given and the URLs it is asked to open, opening none.
class RecordingAppSettings : public IAppSettings {
 public:
  int targetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
  int vSyncCount() const override { return vSyncCount_; }
  void SetVSyncCount(int count) override { vSyncCount_ = count < 0 ? 0 : count; }
  int sleepTimeout() const override { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
  void OpenURL(const std::string& url) override { openedUrls_.Add(url); }
  std::string_view platform() const override { return "Headless"; }
  void SetBackSteps(int screens) override { backSteps_ = screens; }
  int backSteps() const override { return backSteps_; }

  const std::vector<std::string>& openedUrls() const { return openedUrls_.all(); }
  // The URLs asked for since the previous call.
  std::vector<std::string> TakeNewUrls() { return openedUrls_.TakeNew(); }

 private:
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  int sleepTimeout_ = SleepTimeout::SystemSetting;
  int backSteps_ = 0;
  BoundedRecord<std::string> openedUrls_;
};

}  // namespace hive
