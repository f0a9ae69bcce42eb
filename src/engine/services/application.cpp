/*
 * Forwards static calls to the services of the current world, looked up again on each call, so
 * after a change of world the same call reaches the new world's settings. Nothing is kept here.
 * OpenURL alone adds a rule, checking the link before the settings see it. persistentDataPath
 * returns a reference into the world's services, so code that may outlive the world needs its own
 * copy.
 */
#include "engine/services/application.hpp"

#include "engine/log.hpp"
#include "engine/services/app_settings.hpp"
#include "engine/services/link_opening.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
IAppSettings& Settings() { return *World::current().services().app; }
}  // namespace

int Application::targetFrameRate() { return Settings().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Settings().SetTargetFrameRate(fps); }
int Application::sleepTimeout() { return Settings().sleepTimeout(); }
void Application::SetSleepTimeout(int timeout) { Settings().SetSleepTimeout(timeout); }
void Application::OpenURL(const std::string& url) {
  // Only web pages leave the game; anything else a setting might hold stays here.
  if (!IsOpenableLink(url)) {
    // A refused link may still be https, so the scheme picks the message. Neither message prints
    // the link itself.
    const std::string scheme = LinkScheme(url);
    Debug::LogWarning(scheme == "https" ? "not opening an https link with spaces or control characters in it"
                                        : "not opening a link of scheme '" + scheme + "': only https links are opened");
    return;
  }
  Settings().OpenURL(url);
}
void Application::SetBackSteps(int screens) { Settings().SetBackSteps(screens); }
std::string_view Application::platform() { return Settings().platform(); }
const std::filesystem::path& Application::persistentDataPath() { return World::current().services().dataFolder; }

int QualitySettings::vSyncCount() { return Settings().vSyncCount(); }
void QualitySettings::SetVSyncCount(int count) { Settings().SetVSyncCount(count); }

}  // namespace hive
