/*
 * Fills in default services where the caller gave none, then drives the world in fixed steps.
 */
#include "platform/headless/headless_host.hpp"

#include <cmath>

#include "platform/crypto/platform_digest.hpp"

namespace hive {

namespace {
WorldOptions WithHeadlessBackends(WorldOptions options) {
  if (!options.services) options.services = MakeRecordingServices();
  if (!options.services->digest) options.services->digest = MakePlatformDigest();
  return options;
}
}  // namespace

HeadlessHost::HeadlessHost(WorldOptions options, double step)
    : world_(std::make_unique<World>(WithHeadlessBackends(std::move(options)))),
      step_(step > 0 ? step : kDefaultStep) {}

int64_t HeadlessHost::StepsFor(double seconds, double step) {
  // Negated so that NaN gives 0 too.
  if (!(seconds > step * 0.5)) return 0;
  // At 60 Hz, 0.5 s gives ceil(30 - 0.5) = 30.
  return static_cast<int64_t>(std::ceil(seconds / step - 0.5));
}

void HeadlessHost::Advance(double seconds) {
  pending_ += seconds;
  // Half a step of tolerance keeps 0.5 s at 60 Hz to exactly 30 frames.
  while (pending_ > step_ * 0.5) {
    // Overshoot carries over: 0.6 of a step plays one frame and leaves -0.4.
    StepFrame();
    pending_ -= step_;
  }
}

}  // namespace hive
