#pragma once
#include <cstdint>
#include <memory>

#include "engine/world.hpp"

namespace hive {

// Runs a world on a virtual clock with a fixed step, so that every run with
// the same inputs and seed is the same run.
class HeadlessHost {
 public:
  // A sixtieth of a second, as a float has always held it, so that runs keep their timing.
  static constexpr double kDefaultStep = 1.0f / 60.0f;

  explicit HeadlessHost(WorldOptions options = {}, double step = kDefaultStep);

  World& world() { return *world_; }
  double step() const { return step_; }

  void StepFrame() { world_->Step(step_); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame();
  }
  // Advances by whole steps until at least `seconds` of virtual time have passed.
  void Advance(double seconds);
  // How many steps of `step` seconds play `seconds`, within half a step.
  static int64_t StepsFor(double seconds, double step);

 private:
  std::unique_ptr<World> world_;
  double step_;
  double pending_ = 0;
};

}  // namespace hive
