#pragma once
#include <string>

#include "engine/services/haptics.hpp"
#include "engine/services/recording_app_settings.hpp"

namespace hive {

// The browser's settings: links open in a new tab (https ones only, as on the desktop), and asking
// the screen never to sleep takes the page's wake lock where there is one.
class WebAppSettings : public RecordingAppSettings {
 public:
  void OpenURL(const std::string& url) override;
  void SetSleepTimeout(int timeout) override;
  // One history entry for each open screen, so that the browser's back closes the top one.
  void SetBackSteps(int screens) override;
  std::string_view platform() const override { return "WebGL"; }
};

// Vibrations through navigator.vibrate; nothing where the browser has none.
class WebHaptics : public IHaptics {
 public:
  void Pop() override;
  void Peek() override;
};

}  // namespace hive
