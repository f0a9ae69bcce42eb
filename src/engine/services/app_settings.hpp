#pragma once
#include <string>
#include <string_view>

namespace hive {

// How the device runs the game: frame pacing, screen sleep, and leaving the
// game for a web page.
class IAppSettings {
 public:
  virtual ~IAppSettings() = default;
  // Frames per second to aim for; -1 is the platform's default.
  virtual int targetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  // Screen refreshes per frame; 0 does not wait for the display.
  virtual int vSyncCount() const = 0;
  virtual void SetVSyncCount(int count) = 0;
  // Seconds without input before the screen dims, or a SleepTimeout constant.
  virtual int sleepTimeout() const = 0;
  virtual void SetSleepTimeout(int timeout) = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual std::string_view platform() const = 0;
  // How many screens the platform's back gesture would close now, the top one first: a browser keeps
  // a history entry for each. Nothing on a platform without one.
  virtual void SetBackSteps(int screens) { (void)screens; }
  virtual int backSteps() const { return 0; }
};

}  // namespace hive
