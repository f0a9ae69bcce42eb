#include "platform/headless/headless_host.hpp"

namespace hive {

HeadlessHost::HeadlessHost(WorldOptions options, float step)
    : world_(std::make_unique<World>(std::move(options))), step_(step > 0 ? step : 1.0f / 60.0f) {}

void HeadlessHost::Advance(double seconds) {
  pending_ += seconds;
  // Half a step of tolerance keeps 0.5 s at 60 Hz to exactly 30 frames.
  while (pending_ > step_ * 0.5) {
    StepFrame();
    pending_ -= step_;
  }
}

}  // namespace hive
