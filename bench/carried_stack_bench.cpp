// One frame of carrying an offered stack over a full board, headless. While a stack is held, every
// frame starts fresh scale tweens on every cell; a carry of 600 frames must neither allocate nor
// leave more live tweens than it found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/offer_slots.hpp"
#include "app/script_runner.hpp"
#include "board/grid_manager.hpp"
#include "engine/camera/camera.hpp"
#include "engine/tween/tween_service.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"
#include "support/headless_session.hpp"
#include "support/heap_counter.hpp"

namespace {

using stackhive::GridManager;

constexpr std::array<const char*, 5> kKinds = {"Red", "Green", "Blue", "Yellow", "Purple"};

// Fills every open cell but the last with a stack of three tiles whose kind no neighbour placed
// before it shows, so nothing merges and the board stays full.
void FillBoardWithoutMatches(stackhive::ScriptRunner& runner) {
  GridManager& grid = *GridManager::instance;
  const int columns = static_cast<int>(grid.GridPlan.size());
  const int rows = columns > 0 ? static_cast<int>(grid.GridPlan[0].size()) : 0;
  std::vector<std::vector<int>> kind(static_cast<size_t>(columns), std::vector<int>(static_cast<size_t>(rows), -1));
  std::vector<std::pair<int, int>> open;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (grid.GridPlan[static_cast<size_t>(x)][static_cast<size_t>(y)].isOpen) open.emplace_back(x, y);
    }
  }
  if (!open.empty()) open.pop_back();
  for (const auto& [x, y] : open) {
    std::array<bool, kKinds.size()> taken{};
    for (hive::Vector2 n : grid.GetNeighboursCoordinates({static_cast<float>(x), static_cast<float>(y)})) {
      const int k = kind[static_cast<size_t>(n.x)][static_cast<size_t>(n.y)];
      if (k >= 0) taken[static_cast<size_t>(k)] = true;
    }
    const auto free = std::find(taken.begin(), taken.end(), false);
    const int k = static_cast<int>(free - taken.begin()) % static_cast<int>(kKinds.size());
    kind[static_cast<size_t>(x)][static_cast<size_t>(y)] = k;
    const std::string name = kKinds[static_cast<size_t>(k)];
    std::istringstream in("place " + std::to_string(x) + " " + std::to_string(y) + " " + name + " " + name + " " +
                          name + "\n");
    std::string error;
    for (const stackhive::ScriptCommand& c : stackhive::ParseScript(in, error)) (void)runner.Execute(c);
    runner.Advance(0.4);
  }
  runner.Advance(1.0);
}

hive::Vector2 ScreenOf(hive::Vector3 world) {
  const hive::Vector3 p = hive::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void BM_CarriedStackFrame(benchmark::State& state) {
  auto session = bench::StartHeadless(state);
  if (!session) return;
  hive::World& world = session->world();
  stackhive::ScriptRunner runner(*session, std::cout);
  std::istringstream start("start\n");
  std::string error;
  for (const stackhive::ScriptCommand& c : stackhive::ParseScript(start, error)) (void)runner.Execute(c);
  FillBoardWithoutMatches(runner);
  stackhive::PickableStack* stack = nullptr;
  for (int slot = 1; slot <= 3 && stack == nullptr; ++slot) stack = stackhive::StackInSlot(slot);
  if (stack == nullptr) {
    state.SkipWithError("no stack is offered");
    return;
  }
  // Picks the stack up and carries it round a circle over the middle of the board.
  const size_t idleTweens = world.tweens().activeCount();
  const size_t cells = GridManager::instance->cells.size();
  hive::InputState& input = world.input();
  input.PressPointer(ScreenOf(stack->transform().position() + hive::Vector3(0, 0.35f, 0)));
  runner.StepFrame();
  // The finger goes round the point that carries the stack over the board's middle.
  hive::Vector3 centre;
  for (const auto& cell : GridManager::instance->cells) centre = centre + cell->transform().position();
  centre = centre * (1.0f / static_cast<float>(cells));
  const hive::Vector2 middle = ScreenOf(stack->GetComponent<stackhive::StackFollower>()->FingerSpot(centre));
  int step = 0;
  auto carry = [&] {
    const float angle = 0.05f * static_cast<float>(step++);
    input.MovePointer(middle + hive::Vector2(std::cos(angle), std::sin(angle)) * 250.0f);
    runner.StepFrame();
  };
  for (int i = 0; i < 60; ++i) carry();
  if (!stack->IsPicked) {
    state.SkipWithError("the stack was not picked up");
    return;
  }

  long allocations = 0;
  long frames = 0;
  size_t mostTweens = world.tweens().activeCount();
  for (auto _ : state) {
    const long before = bench::HeapAllocations();
    carry();
    allocations += bench::HeapAllocations() - before;
    mostTweens = std::max(mostTweens, world.tweens().activeCount());
    ++frames;
  }
  // The same count over a fixed carry of 600 frames, whatever the number of timed ones.
  for (int i = 0; i < 600; ++i) {
    carry();
    mostTweens = std::max(mostTweens, world.tweens().activeCount());
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["most_tweens"] = static_cast<double>(mostTweens);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (!stack->IsPicked) state.SkipWithError("the stack was let go during the carry");
  if (allocations != 0) state.SkipWithError("a carried frame allocated on the heap");
  // The tween a cell is shown with and the one just started for the next frame.
  if (mostTweens > idleTweens + 2 * cells) state.SkipWithError("live tweens piled up during the carry");
}
BENCHMARK(BM_CarriedStackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
