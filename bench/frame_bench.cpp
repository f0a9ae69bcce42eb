// One frame of a busy scene: 2,000 objects, 500 running tweens, 200 waiting
// routines. Reports the time per frame and the heap allocations per frame,
// which must be zero once the scene has settled.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/tween/tweening.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/heap_counter.hpp"

namespace {

using namespace hive;

// A tile that bobs a little every frame, like a stack waiting in its slot.
class Bobber : public Component {
 public:
  void Update() override { transform().localPosition.y = 0.01f * static_cast<float>(Time::frameCount() % 8); }
};

// Waits the way the merge routines do: timed waits and waits for a flag.
class Waiter : public Component {
 public:
  bool flag = false;
  Routine Timed(float period) {
    for (;;) co_await WaitForSeconds(period);
  }
  Routine Flagged() {
    for (;;) {
      co_await WaitUntil(*this, [this] { return flag; });
      flag = false;
    }
  }
};

void BuildBusyScene(Scene&) {
  // 200 stacks of 9 tiles under one board: 2,001 objects with the board.
  GameObject* board = CreateGameObject("Board");
  for (int s = 0; s < 200; ++s) {
    GameObject* stack = CreateGameObject("Stack", &board->transform());
    stack->transform().localPosition = {static_cast<float>(s % 20), 0, static_cast<float>(s / 20)};
    auto* waiter = stack->AddComponent<Waiter>();
    (void)waiter;
    for (int t = 0; t < 9; ++t) {
      GameObject* tile = CreateGameObject("Tile", &stack->transform());
      tile->AddComponent<Bobber>();
    }
  }
}

void StartRoutinesAndTweens(World& world) {
  // 500 tiles sway for ever, as offered stacks and shaking cells do.
  int swaying = 0;
  for (Bobber* b : world.FindObjectsOfType<Bobber>()) {
    if (swaying == 500) break;
    Transform& t = b->transform();
    if (swaying % 2 == 0) {
      TweenLocalMoveX(t, 0.3f, 0.5f + 0.01f * static_cast<float>(swaying % 13)).SetLoops(-1, LoopType::Yoyo);
    } else {
      TweenScale(t, 1.2f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    }
    ++swaying;
  }
  int n = 0;
  for (Waiter* w : world.FindObjectsOfType<Waiter>()) {
    if (n % 2 == 0) {
      w->StartCoroutine(w->Timed(0.25f + 0.01f * static_cast<float>(n % 7)));
    } else {
      w->StartCoroutine(w->Flagged());
    }
    ++n;
  }
}

void BM_BusyFrame(benchmark::State& state) {
  HeadlessHost host;
  World& world = host.world();
  world.scenes().SetBuildList({{"Busy", BuildBusyScene}});
  world.scenes().LoadNow(0);
  host.StepFrame();
  StartRoutinesAndTweens(world);
  // Let the first waits and starts settle before measuring.
  host.StepFrames(120);

  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = bench::HeapAllocations();
    host.StepFrame();
    allocations += bench::HeapAllocations() - before;
    ++frames;
  }
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["routines"] = static_cast<double>(world.runningRoutineCount());
  state.counters["tweens"] = static_cast<double>(Tweens::TotalPlayingTweens());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (allocations != 0) state.SkipWithError("a steady frame allocated on the heap");
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
