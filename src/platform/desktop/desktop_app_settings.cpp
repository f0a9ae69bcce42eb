#include "platform/desktop/desktop_app_settings.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "engine/services/link_opening.hpp"

extern char** environ;  // NOLINT(readability-redundant-declaration): posix_spawnp passes it on

namespace hive {

void DesktopAppSettings::OpenURL(const std::string& url) {
  RecordingAppSettings::OpenURL(url);
#ifndef __EMSCRIPTEN__
  std::vector<std::string> args = OpenerArgv(url);
  if (args.empty()) return;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
    Debug::LogWarning(std::string("could not start ") + argv[0] + " for the link: " + std::strerror(error));
    return;
  }
  // The opener hands the page to the browser and ends; its exit is collected out of the frame's way.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
#endif  // the node build has no desktop to open it on; it keeps the link, as a headless run does
}

}  // namespace hive
