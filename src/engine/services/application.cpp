#include "engine/services/application.hpp"

#include "engine/services/app_settings.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
IAppSettings& Settings() { return *World::current().services().app; }
}  // namespace

int Application::targetFrameRate() { return Settings().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Settings().SetTargetFrameRate(fps); }
int Application::sleepTimeout() { return Settings().sleepTimeout(); }
void Application::SetSleepTimeout(int timeout) { Settings().SetSleepTimeout(timeout); }
void Application::OpenURL(const std::string& url) { Settings().OpenURL(url); }
std::string_view Application::platform() { return Settings().platform(); }
const std::filesystem::path& Application::persistentDataPath() { return World::current().services().dataFolder; }

int QualitySettings::vSyncCount() { return Settings().vSyncCount(); }
void QualitySettings::SetVSyncCount(int count) { Settings().SetVSyncCount(count); }

}  // namespace hive
