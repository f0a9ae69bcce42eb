// The game in the browser's page: the splash, then the menu, played with touch or the mouse. The
// page may pass options (?args=--seed%207), as the command line does natively.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/game_session.hpp"
#include "app/options.hpp"
#include "engine/log.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/services.hpp"
#include "platform/desktop/mesh_particles.hpp"
#include "platform/openal/desktop_audio.hpp"
#include "platform/web/web_bridge.hpp"
#include "platform/web/web_host.hpp"
#include "platform/web/web_services.hpp"
#include "scenes/splash_scene.hpp"

namespace {

// Where IndexedDB's copy of the player's data is mounted before main() (web_pre.js).
constexpr const char* kDataFolder = "/data";

// The game outlives main(): the browser calls its frames after main() has returned.
std::unique_ptr<stackhive::GameSession> theSession;
std::unique_ptr<hive::WebHost> theHost;

}  // namespace

int main(int argc, char** argv) {
  const stackhive::ParseResult parsed = stackhive::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "stackhive: %s\n", parsed.error.c_str());
    return 2;
  }
  stackhive::Options options = *parsed.options;
  if (options.dataDir.empty()) options.dataDir = kDataFolder;
  if (options.scene.empty()) options.scene = stackhive::kSplashSceneName;
  options.seed = stackhive::PlaySeed(options, true, std::chrono::system_clock::now());
  // Every saved change goes on to IndexedDB at once.
  hive::SetFileWrittenHook(&hive_web_persist);

  std::string error;
  theHost = hive::WebHost::Open(stackhive::DefaultFontFile(), error);
  if (!theHost) {
    std::fprintf(stderr, "stackhive: %s\n", error.c_str());
    return 1;
  }
  hive::Log audioLog;
  theSession =
      stackhive::GameSession::Start(options, error, hive::MakeDesktopAudio(&audioLog),
                                    std::make_unique<hive::MeshParticles>(), std::make_unique<hive::WebAppSettings>());
  if (!theSession) {
    std::fprintf(stderr, "stackhive: %s\n", error.c_str());
    return 2;
  }
  hive::World& world = theSession->world();
  world.services().haptics = std::make_unique<hive::WebHaptics>();
  for (const hive::LogEntry& e : audioLog.entries()) world.log().Write(e.level, e.text);
  // Warnings and errors reach the browser's console, as the desktop prints them.
  world.log().SetEcho([](const hive::LogEntry& e) {
    if (e.level != hive::LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", hive::ToString(e.level), e.text.c_str());
  });
  theHost->Run(world);
  return 0;
}
