// CPU time to record one frame of a full board in the middle of a chain with the GL renderer, and the
// draw calls that frame issues; recording must not allocate once the lists have grown. Needs a display:
// run under xvfb-run.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/asset_paths.hpp"
#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "platform/desktop/desktop_host.hpp"
#include "support/headless_session.hpp"
#include "support/heap_counter.hpp"

namespace {

const char* const kKinds[] = {"Red", "Green", "Blue", "Yellow", "Purple"};

// Fills every free cell with a three-tile stack, every other one topped with reds, and lets the reds
// start flowing.
void FillBoard(stackhive::ScriptRunner& runner) {
  std::ostringstream script;
  script << "start\n";
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const int k = (x * 3 + y * 7) % 5;
      const char* top = (x + y) % 2 == 0 ? "Red" : kKinds[(k + 1) % 5];
      script << "place " << x << " " << y << " " << kKinds[k] << " " << top << " " << top << "\n";
    }
  }
  std::istringstream in(script.str());
  std::string error;
  // Cells beyond the board refuse their stack; the rest fill up.
  for (const stackhive::ScriptCommand& c : stackhive::ParseScript(in, error)) (void)runner.Execute(c);
  runner.Advance(0.3);
}

void BM_RecordFullBoardFrame(benchmark::State& state) {
  std::string error;
  hive::DesktopHostConfig config;
  config.fontPath = stackhive::DefaultFontFile();
  config.visible = false;
  auto host = hive::DesktopHost::Open(config, error);
  if (!host) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  auto session = bench::StartHeadless(state);
  if (!session) return;
  hive::World& world = session->world();
  host->BeginFrame(world);
  stackhive::ScriptRunner runner(*session, std::cout);
  FillBoard(runner);
  const int width = host->framebufferWidth(), height = host->framebufferHeight();
  host->renderer().Render(world, width, height);
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::HeapAllocations();
    host->renderer().Record(world, width, height);
    allocations += bench::HeapAllocations() - before;
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("recording a frame allocated on the heap");
  host->renderer().Render(world, width, height);
  state.counters["draw_calls"] = host->renderer().drawCalls();
  host->Present(world);
}
BENCHMARK(BM_RecordFullBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
