/*
 * Reads wall time from the system, or computes it from a start, a running time and an offset.
 */
#include "engine/services/wall_clock.hpp"

#include <chrono>
#include <cmath>

#include "engine/services/services.hpp"
#include "engine/world.hpp"

namespace hive {

int64_t SystemWallClock::Now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t MovableWallClock::Now() const {
  // Floored to whole seconds: start 100, 2.9 s run and offset -10 give 92.
  const int64_t ran = elapsed_ ? static_cast<int64_t>(std::floor(elapsed_())) : 0;
  return start_ + ran + offset_;
}

int64_t WallClock::Now() {
  const IWallClock* clock = World::current().services().wallClock.get();
  return clock != nullptr ? clock->Now() : MovableWallClock::kDefaultStart;
}

}  // namespace hive
