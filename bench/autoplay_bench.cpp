// The bot playing levels headless: how many times faster than real time it goes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/autoplay.hpp"
#include "app/game_session.hpp"
#include "support/headless_session.hpp"

namespace {

void BM_AutoplayFiveLevels(benchmark::State& state) {
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    auto session = bench::StartHeadless(state);
    if (!session) return;
    // The clock starts after StartHeadless, so wallSeconds covers only the bot's construction and
    // play; the benchmark's own time per iteration includes starting the session too.
    const auto begin = std::chrono::steady_clock::now();
    stackhive::AutoPlayer bot(*session, {.levels = 5, .stage = 0, .maxLevelSeconds = 900});
    std::ostringstream out;
    bot.Run(out);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    gameSeconds += session->world().clock().time;
  }
  state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
  // Both sums cover the same iterations, so 600 game seconds played in 2 wall seconds read as 300
  // times real time.
  state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_AutoplayFiveLevels)->Unit(benchmark::kMillisecond);

}  // namespace
