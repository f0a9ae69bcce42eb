#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/autoplay.hpp"
#include "app/game_session.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "engine/parse.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/wall_clock.hpp"
#include "platform/desktop/desktop_app_settings.hpp"
#include "platform/desktop/desktop_host.hpp"
#include "platform/desktop/mesh_particles.hpp"
#include "platform/openal/desktop_audio.hpp"
#include "scenes/splash_scene.hpp"

namespace {

// What only the window understands, taken off the command line before the common options.
struct WindowOptions {
  std::string screenshot;
  double after = 0;
  bool afterGiven = false;
  std::string error;
};

// Digits, with a decimal point and more digits after it or not: no sign, exponent, "inf" or hex.
bool PlainDecimal(const std::string& text) {
  const size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view view(text);
  return point == std::string::npos ? digits(view) : digits(view.substr(0, point)) && digits(view.substr(point + 1));
}

// Empty when `text` is a number of seconds the game can play through, else what is wrong with it.
std::string ReadSeconds(const std::string& text, double& seconds) {
  if (!PlainDecimal(text) || !hive::ParseNumber(text, seconds)) {
    return "--after needs a plain number of seconds such as 2 or 0.5, not '" + text + "'";
  }
  // The window plays every frame up to the picture; beyond an hour a typo would look like a hang.
  if (seconds > stackhive::kLongestRun) {
    return "--after is at most " + std::to_string(static_cast<int>(stackhive::kLongestRun)) + " seconds, not '" + text +
           "'";
  }
  return {};
}

// The screenshot is taken of the window, which these options do without.
std::string Conflicts(const stackhive::Options& options, const WindowOptions& window) {
  if (window.screenshot.empty()) return window.afterGiven ? "--after goes with --screenshot" : std::string();
  if (options.headless) return "--screenshot needs the window and cannot be used with --headless";
  if (options.autoplay > 0) return "--screenshot needs the window and cannot be used with --autoplay";
  return {};
}

WindowOptions TakeWindowOptions(std::vector<std::string>& args) {
  WindowOptions w;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--screenshot") {
      if (!hasValue) w.error = "--screenshot needs a file name";
      if (hasValue) w.screenshot = args[++i];
    } else if (args[i] == "--after") {
      w.afterGiven = true;
      std::string problem = ReadSeconds(hasValue ? args[++i] : std::string(), w.after);
      if (!problem.empty()) w.error = std::move(problem);
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return w;
}

int ReadScript(const std::string& path, std::vector<stackhive::ScriptCommand>& commands) {
  std::istringstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    // A folder, a FIFO or a missing file is named as such rather than running nothing or hanging.
    hive::DataFileText read = hive::ReadDataFile(path);
    if (!read.text) {
      std::fprintf(stderr, "stackhive: cannot read script '%s': %s\n", path.c_str(), read.problem.c_str());
      return 2;
    }
    file.str(std::move(*read.text));
    in = &file;
  }
  std::string error;
  commands = stackhive::ParseScript(*in, error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return 0;
}

int RunScript(stackhive::GameSession& session, const std::string& path) {
  std::vector<stackhive::ScriptCommand> commands;
  if (const int status = ReadScript(path, commands); status != 0) return status;
  stackhive::ScriptRunner runner(session, std::cout);
  return runner.Run(commands, std::cerr);
}

int WriteScreenshot(hive::DesktopHost& host, hive::World& world, const std::string& path) {
  const std::string problem = host.Screenshot(world, path);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "stackhive: %s\n", problem.c_str());
  return 2;
}

// The game in its window: played by hand in real time, or by a script (or up to a screenshot) on the
// virtual clock, so that pictures come out the same every time.
int RunWindowed(stackhive::Options options, const WindowOptions& window) {
  std::vector<stackhive::ScriptCommand> commands;
  if (!options.script.empty()) {
    if (const int status = ReadScript(options.script, commands); status != 0) return status;
  }
  std::string error;
  hive::DesktopHostConfig config;
  config.title = "Stackhive";
  config.fontPath = stackhive::DefaultFontFile();
  auto host = hive::DesktopHost::Open(config, error);
  if (!host) {
    std::fprintf(stderr, "stackhive: %s; run with --headless to play without a window\n", error.c_str());
    return 1;
  }
  const bool byHand = options.script.empty() && window.screenshot.empty();
  // Played by hand, the game opens as it would on a phone: the splash, then the menu.
  if (byHand && options.scene.empty()) options.scene = stackhive::kSplashSceneName;
  options.seed = stackhive::PlaySeed(options, byHand, std::chrono::system_clock::now());
  if (byHand && !options.seedGiven) {
    std::printf("stackhive: seed %llu (--seed %llu deals these stacks again)\n",
                static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);
  }
  // The sound device opens before the world exists; its one warning joins the world's log after.
  hive::Log audioLog;
  // A scripted run keeps the links it is asked to open, as a headless one does; a player's run opens them.
  std::unique_ptr<hive::IAppSettings> app;
  if (options.script.empty()) app = std::make_unique<hive::DesktopAppSettings>();
  auto session = stackhive::GameSession::Start(options, error, hive::MakeDesktopAudio(&audioLog),
                                               std::make_unique<hive::MeshParticles>(), std::move(app));
  if (!session) {
    std::fprintf(stderr, "stackhive: %s\n", error.c_str());
    return 2;
  }
  hive::World& world = session->world();
  // Played by hand, the daily rewards go by the system's time of day.
  if (byHand) world.services().wallClock = std::make_unique<hive::SystemWallClock>();
  for (const hive::LogEntry& e : audioLog.entries()) {
    std::fprintf(stderr, "stackhive: %s\n", e.text.c_str());
    world.log().Write(e.level, e.text);
  }
  host->BeginFrame(world);
  if (!options.script.empty()) {
    host->forwardInput = false;
    stackhive::ScriptRunner runner(*session, std::cout);
    runner.afterFrame = [&] {
      host->Present(world);
      host->BeginFrame(world);
    };
    runner.screenshot = [&](const std::string& path) { return host->Screenshot(world, path); };
    if (const int status = runner.Run(commands, std::cerr); status != 0) return status;
    return window.screenshot.empty() ? 0 : WriteScreenshot(*host, world, window.screenshot);
  }
  if (!window.screenshot.empty()) {
    for (int64_t frame = hive::HeadlessHost::StepsFor(window.after, session->host().step()); frame > 0; --frame) {
      session->host().StepFrame();
      host->Present(world);
      host->BeginFrame(world);
    }
    session->host().StepFrame();
    return WriteScreenshot(*host, world, window.screenshot);
  }
  host->Run(world);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const WindowOptions window = TakeWindowOptions(args);
  const stackhive::ParseResult parsed = stackhive::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "stackhive: %s\n%s", parsed.error.c_str(), stackhive::Usage().c_str());
    return 2;
  }
  stackhive::Options options = *parsed.options;
  if (options.help) {
    std::fputs(stackhive::Help().c_str(), stdout);
    return 0;
  }
  if (const std::string problem = window.error.empty() ? Conflicts(options, window) : window.error; !problem.empty()) {
    std::fprintf(stderr, "stackhive: %s\n%s", problem.c_str(), stackhive::Usage().c_str());
    return 2;
  }
  // Without a place for the player's data there is no game to start, in a window or not.
  if (const std::string problem = stackhive::PrepareDataFolder(options); !problem.empty()) {
    std::fprintf(stderr, "stackhive: %s\n", problem.c_str());
    return 1;
  }
  // Held until the game has gone, saving what still waited on its way out.
  hive::FolderLock lock;
  if (const std::string problem = stackhive::LockDataFolder(options, lock); !problem.empty()) {
    std::fprintf(stderr, "stackhive: %s\n", problem.c_str());
    return 1;
  }
  if (!options.headless && options.autoplay == 0) return RunWindowed(options, window);
  std::string error;
  auto session = stackhive::GameSession::Start(options, error);
  if (!session) {
    std::fprintf(stderr, "stackhive: %s\n", error.c_str());
    return 2;
  }
  if (!options.script.empty()) return RunScript(*session, options.script);
  if (options.autoplay > 0) {
    stackhive::AutoPlayer bot(
        *session, {.levels = options.autoplay, .stage = options.stage, .maxLevelSeconds = 900, .bot = options.bot});
    const auto results = bot.Run(std::cout);
    stackhive::AutoPlayer::PrintSummary(results, std::cout);
    return 0;
  }
  // Without a script the game plays itself for a moment and shows its log.
  session->world().log().SetEcho([](const hive::LogEntry& e) {
    std::fprintf(e.level == hive::LogLevel::Info ? stdout : stderr, "[%s] %s\n", hive::ToString(e.level),
                 e.text.c_str());
  });
  session->host().Advance(options.seconds);
  return 0;
}
