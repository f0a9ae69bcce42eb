// CPU time to record one frame of a full board in the middle of a chain with the GL renderer, and the
// draw calls that frame issues; recording must not allocate once the lists have grown. Then the wall
// time of that chain's drawn frames in a shown window. Needs a display: run under xvfb-run.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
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

// A window and a game on a full board in the middle of a chain; empty after marking the benchmark as
// failed when there is no display or no game.
struct FullBoardScene {
  std::unique_ptr<hive::DesktopHost> host;
  std::unique_ptr<stackhive::GameSession> session;
  std::unique_ptr<stackhive::ScriptRunner> runner;
};

FullBoardScene OpenFullBoard(benchmark::State& state, bool visible) {
  FullBoardScene scene;
  std::string error;
  hive::DesktopHostConfig config;
  config.fontPath = stackhive::DefaultFontFile();
  config.visible = visible;
  scene.host = hive::DesktopHost::Open(config, error);
  if (!scene.host) {
    state.SkipWithError(("no display: " + error).c_str());
    return scene;
  }
  scene.session = bench::StartHeadless(state);
  if (!scene.session) return scene;
  scene.host->BeginFrame(scene.session->world());
  scene.runner = std::make_unique<stackhive::ScriptRunner>(*scene.session, std::cout);
  FillBoard(*scene.runner);
  return scene;
}

void BM_RecordFullBoardFrame(benchmark::State& state) {
  FullBoardScene scene = OpenFullBoard(state, false);
  if (!scene.runner) return;
  hive::DesktopHost* host = scene.host.get();
  hive::World& world = scene.session->world();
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

// A window shows a frame like the one on screen by leaving it there, so once the chain has come to
// rest its frames cost next to nothing. The benchmark times this many drawn frames of the chain.
constexpr int kDrawnFrames = 100;
// Frames not drawn in a row after which the chain counts as over.
constexpr int kRestingFrames = 120;

// Wall time of the drawn frames of a chain on a full board in a shown window: the game's step, the
// recording, the draws and the swap, as a player would see them; with a software renderer (under
// Xvfb, say) this is what decides the frame rate. Frames the window leaves as they are step untimed.
void BM_ChainFrameOnScreen(benchmark::State& state) {
  FullBoardScene scene = OpenFullBoard(state, true);
  if (!scene.runner) return;
  hive::DesktopHost* host = scene.host.get();
  hive::World& world = scene.session->world();
  // The first frame shown uploads the meshes, textures and pictures; it is drawn before the timing.
  host->Present(world);
  glFinish();
  bool drawn = false;
  scene.runner->afterFrame = [&] {
    host->BeginFrame(world);
    drawn = host->Present(world);
    glFinish();
  };
  long skipped = 0;
  for (auto _ : state) {
    for (int resting = 0; !state.error_occurred();) {
      const auto start = std::chrono::steady_clock::now();
      scene.runner->StepFrame();
      if (drawn) {
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        break;
      }
      ++skipped;
      if (++resting == kRestingFrames) state.SkipWithError("the chain came to rest before its frames were timed");
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames_left_as_shown"] = static_cast<double>(skipped);
  state.counters["pixels"] = host->framebufferWidth() * host->framebufferHeight();
  state.counters["software"] = host->renderer().software() ? 1 : 0;
  state.counters["samples"] = host->samples();
}
BENCHMARK(BM_ChainFrameOnScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kDrawnFrames);

}  // namespace

BENCHMARK_MAIN();
