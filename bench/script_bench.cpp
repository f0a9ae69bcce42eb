// A scripted level of two game minutes on the headless host.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "support/headless_session.hpp"

namespace {

// Forty placements with a wait of 3 after each give 40 * 3 = 120 game seconds, and the fixed text
// makes every iteration run the same commands.
std::string TwoMinuteScript() {
  std::ostringstream s;
  s << "start\n";
  const char* kinds[] = {"Red Red Blue", "Blue Blue", "Red", "Green Red Red", "Blue Green", "Green Green Green"};
  for (int i = 0; i < 40; ++i) {
    // 5 and 7 share no factor, so placements 0 to 34 name 35 different cells; placement 35 comes
    // back to cell 0 0.
    s << "place " << (i * 2) % 5 << " " << (i * 3) % 7 << " " << kinds[i % 6] << "\nwait 3\n";
  }
  s << "state\n";
  return s.str();
}

void BM_ScriptedTwoMinuteLevel(benchmark::State& state) {
  const std::string script = TwoMinuteScript();
  for (auto _ : state) {
    auto session = bench::StartHeadless(state);
    if (!session) return;
    std::istringstream in(script);
    std::string error;
    const auto commands = stackhive::ParseScript(in, error);
    std::ostringstream out, err;
    stackhive::ScriptRunner runner(*session, out);
    if (runner.Run(commands, err) != 0) state.SkipWithError(err.str().c_str());
    // Each iteration overwrites the counter, so it reports the last session's clock, not a sum.
    state.counters["game_seconds"] = session->world().clock().time;
  }
}
BENCHMARK(BM_ScriptedTwoMinuteLevel)->Unit(benchmark::kMillisecond);

}  // namespace
