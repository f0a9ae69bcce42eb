// The game in the browser's page: the splash, then the menu, played with touch or the mouse. The
// page may pass options (?args=--seed%207), as the command line does natively. Built with
// STACKHIVE_WEB_SCRIPTS, it also plays a script first (?script=URL) on the virtual clock, each of
// its frames drawn and timed, before the player takes over.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/game_session.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "engine/log.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/services.hpp"
#include "engine/services/wall_clock.hpp"
#include "hud/avatar_pictures.hpp"
#include "hud/ui_pictures.hpp"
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

#ifdef STACKHIVE_WEB_SCRIPTS
// Plays the page's script, drawing every frame; the time per frame goes to the page
// (Module.scriptFrames) and the script's output to the console. Non-zero when the script failed.
int PlayScript(const std::string& path) {
  const hive::DataFileText read = hive::ReadDataFile(path);
  std::string error;
  std::istringstream text(read.text.value_or(std::string()));
  const std::vector<stackhive::ScriptCommand> commands = stackhive::ParseScript(text, error);
  if (!read.text || !error.empty()) {
    std::fprintf(stderr, "stackhive: script '%s': %s\n", path.c_str(),
                 read.text ? error.c_str() : read.problem.c_str());
    return 2;
  }
  // Per frame: the processor's time (the step, and the draw handed to WebGL), and that time with
  // the wait for WebGL to finish the picture.
  std::vector<double> cpu;
  std::vector<double> finished;
  double last = emscripten_get_now();
  stackhive::ScriptRunner runner(*theSession, std::cout);
  runner.afterFrame = [&] {
    theHost->Draw(true);
    const double drawn = emscripten_get_now();
    // WebGL's finish returns at once; reading a pixel back waits for the picture.
    std::array<unsigned char, 4> pixel{};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    const double now = emscripten_get_now();
    cpu.push_back(drawn - last);
    finished.push_back(now - last);
    last = now;
  };
  const int status = runner.Run(commands, std::cerr);
  std::cout.flush();
  const auto at = [](std::vector<double>& frames, double fraction) {
    if (frames.empty()) return 0.0;
    std::sort(frames.begin(), frames.end());
    return frames[static_cast<size_t>(fraction * static_cast<double>(frames.size() - 1))];
  };
  hive_web_script_report(static_cast<int>(cpu.size()), at(cpu, 0.5), at(cpu, 0.9), at(finished, 0.5), status);
  return status;
}
#else
int PlayScript(const std::string& /*path*/) {
  std::fprintf(stderr,
               "stackhive: this page plays no scripts; the one in script/ does (target stackhive_web_script)\n");
  return 2;
}
#endif

// The page's start, one step an animation frame ("Loading…" stays on the page until the first picture),
// so that no step holds the page for long: the context, the renderer, its font, the sound device, the first
// scene, then the frames.
struct PageStart {
  stackhive::Options options;
  bool byHand = false;
  int step = 0;
  // The sound device, opened a step before the first scene: the browser's audio context takes a while.
  hive::Log audioLog;
  std::unique_ptr<hive::IAudioBackend> audio;
};
std::unique_ptr<PageStart> theStart;

// Says on the page why the game cannot start, and in the console as natively.
void CannotStart(const std::string& error) {
  std::fprintf(stderr, "stackhive: %s\n", error.c_str());
  hive_web_fail(error.c_str());
  theStart.reset();
}

EM_BOOL NextStartStep(double /*time*/, void* /*data*/);

void StartStep() {
  PageStart& start = *theStart;
  std::string error;
  switch (start.step++) {
    case 0:
      theHost = hive::WebHost::Open(error);
      if (!theHost) return CannotStart(error);
      break;
    case 1:
      if (!theHost->StartRenderer(error)) return CannotStart(error);
      break;
    case 2:
      theHost->BakeFont(stackhive::DefaultFontFile());
      break;
    case 3:
      start.audio = hive::MakeDesktopAudio(&start.audioLog);
      break;
    case 4: {
      theSession = stackhive::GameSession::Start(start.options, error, std::move(start.audio),
                                                 std::make_unique<hive::MeshParticles>(),
                                                 std::make_unique<hive::WebAppSettings>());
      if (!theSession) return CannotStart(error);
      hive::World& world = theSession->world();
      // Played by hand, the daily rewards go by the system's time of day.
      if (start.byHand) world.services().wallClock = std::make_unique<hive::SystemWallClock>();
      world.services().haptics = std::make_unique<hive::WebHaptics>();
      for (const hive::LogEntry& e : start.audioLog.entries()) world.log().Write(e.level, e.text);
      // Warnings and errors reach the browser's console, as the desktop prints them.
      world.log().SetEcho([](const hive::LogEntry& e) {
        if (e.level != hive::LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", hive::ToString(e.level), e.text.c_str());
      });
      break;
    }
    default: {
      hive::World& world = theSession->world();
      if (!start.options.script.empty()) {
        theHost->Attach(world);
        PlayScript(start.options.script);
      }
      // The menu's first frame would paint every avatar and picture it shows: the quiet frames of the
      // splash paint them before.
      std::vector<std::shared_ptr<const hive::SpriteData>> ahead;
      for (int avatar = stackhive::kAvatarCount - 1; avatar >= 0; --avatar)
        ahead.push_back(stackhive::AvatarSprite(avatar));
      ahead.push_back(stackhive::AvatarOutlineSprite());
      using stackhive::UiPicture;
      for (const UiPicture picture :
           {UiPicture::Needle, UiPicture::Gift, UiPicture::Star, UiPicture::Diamond, UiPicture::Hand, UiPicture::Play,
            UiPicture::Lock, UiPicture::Hive, UiPicture::Cash, UiPicture::Coin}) {
        ahead.push_back(stackhive::UiSprite(picture));
      }
      theHost->PaintAhead(std::move(ahead));
      theHost->Run(world);
      theStart.reset();
      return;
    }
  }
  emscripten_request_animation_frame(&NextStartStep, nullptr);
}

EM_BOOL NextStartStep(double /*time*/, void* /*data*/) {
  StartStep();
  return EM_FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  const stackhive::ParseResult parsed = stackhive::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "stackhive: %s\n", parsed.error.c_str());
    hive_web_fail(parsed.error.c_str());
    return 2;
  }
  theStart = std::make_unique<PageStart>();
  stackhive::Options& options = theStart->options;
  options = *parsed.options;
  if (options.dataDir.empty()) options.dataDir = kDataFolder;
  // Played by hand the game opens as on a phone, with the splash; a script starts where it does natively.
  theStart->byHand = options.script.empty();
  if (theStart->byHand && options.scene.empty()) options.scene = stackhive::kSplashSceneName;
  options.seed = stackhive::PlaySeed(options, theStart->byHand, std::chrono::system_clock::now());
  // Every saved change goes on to IndexedDB at once.
  hive::SetFileWrittenHook(&hive_web_persist);
  StartStep();
  return 0;
}
