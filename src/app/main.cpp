#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.hpp"
#include "app/game_session.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"

namespace {

int RunScript(stackhive::GameSession& session, const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path);
    if (!file) {
      std::fprintf(stderr, "stackhive: cannot read script '%s'\n", path.c_str());
      return 2;
    }
    in = &file;
  }
  std::string error;
  const std::vector<stackhive::ScriptCommand> commands = stackhive::ParseScript(*in, error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  stackhive::ScriptRunner runner(session, std::cout);
  return runner.Run(commands, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const stackhive::ParseResult parsed = stackhive::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "stackhive: %s\n%s", parsed.error.c_str(), stackhive::Usage().c_str());
    return 2;
  }
  stackhive::Options options = *parsed.options;
  if (options.help) {
    std::fputs(stackhive::Usage().c_str(), stdout);
    return 0;
  }
  if (!options.headless) {
    std::fputs("stackhive: no window host in this build yet; the bot plays three levels headless instead\n", stderr);
    if (options.script.empty() && options.autoplay == 0) options.autoplay = 3;
  }
  std::string error;
  auto session = stackhive::GameSession::Start(options, error);
  if (!session) {
    std::fprintf(stderr, "stackhive: %s\n", error.c_str());
    return 2;
  }
  if (!options.script.empty()) return RunScript(*session, options.script);
  if (options.autoplay > 0) {
    stackhive::AutoPlayer bot(*session, {.levels = options.autoplay, .stage = options.stage, .maxLevelSeconds = 900});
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
