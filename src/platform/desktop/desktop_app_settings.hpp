#pragma once
#include <string>

#include "engine/services/recording_app_settings.hpp"

namespace hive {

// The desktop's settings: kept as a headless run keeps them, and a link also opens in the
// system's browser through its opener, started directly with an argument list.
class DesktopAppSettings : public RecordingAppSettings {
 public:
  void OpenURL(const std::string& url) override;
  std::string_view platform() const override { return "Desktop"; }
};

}  // namespace hive
