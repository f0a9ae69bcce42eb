#include "platform/web/web_services.hpp"

#include "engine/services/application.hpp"
#include "engine/services/link_opening.hpp"
#include "platform/web/web_bridge.hpp"

namespace hive {

void WebAppSettings::OpenURL(const std::string& url) {
  RecordingAppSettings::OpenURL(url);
  // Application::OpenURL has refused other links with a warning already; this backend holds to it too.
  if (IsOpenableLink(url)) hive_web_open_link(url.c_str());
}

void WebAppSettings::SetSleepTimeout(int timeout) {
  RecordingAppSettings::SetSleepTimeout(timeout);
  hive_web_keep_awake(timeout == SleepTimeout::NeverSleep ? 1 : 0);
}

void WebAppSettings::SetBackSteps(int screens) {
  RecordingAppSettings::SetBackSteps(screens);
  hive_web_back_steps(screens);
}

void WebHaptics::Pop() { hive_web_vibrate(kPopMilliseconds); }
void WebHaptics::Peek() { hive_web_vibrate(kPeekMilliseconds); }

}  // namespace hive
