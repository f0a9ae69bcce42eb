#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace hive {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The game's way to the current world's application settings.
struct Application {
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static void OpenURL(const std::string& url);
  // The screens a back gesture would close now (see IAppSettings::SetBackSteps).
  static void SetBackSteps(int screens);
  static std::string_view platform();
  // The folder whose contents survive a restart.
  static const std::filesystem::path& persistentDataPath();
};

struct QualitySettings {
  static int vSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace hive
