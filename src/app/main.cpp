#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/world.hpp"
#include "platform/headless/headless_host.hpp"
#include "scenes/build_list.hpp"

namespace {

int RunHeadless(const stackhive::Options& options) {
  hive::HeadlessHost host(hive::WorldOptions{.seed = options.seed, .services = nullptr}, options.step);
  hive::World& world = host.world();
  world.log().SetEcho([](const hive::LogEntry& e) {
    std::fprintf(e.level == hive::LogLevel::Info ? stdout : stderr, "[%s] %s\n", hive::ToString(e.level),
                 e.text.c_str());
  });
  world.scenes().SetBuildList(stackhive::BuildList());
  world.scenes().LoadNow(0);
  host.Advance(options.seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const stackhive::ParseResult parsed = stackhive::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "stackhive: %s\n%s", parsed.error.c_str(), stackhive::Usage().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(stackhive::Usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.options->headless) {
    std::fputs("stackhive: no window host in this build yet; running headless\n", stderr);
  }
  return RunHeadless(*parsed.options);
}
