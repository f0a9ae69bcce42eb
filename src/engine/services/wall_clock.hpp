#pragma once
#include <cstdint>
#include <functional>
#include <utility>

namespace hive {

// The time of day as the device's clock tells it, in whole seconds since 1970-01-01 UTC. It is no
// game clock: the player may set it, so it can jump forwards and backwards between two readings.
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual int64_t Now() const = 0;
};

// The system's clock.
class SystemWallClock : public IWallClock {
 public:
  int64_t Now() const override;
};

// A clock that tests and scripts move: it starts at `start`, runs with `elapsed` (seconds since it
// started, none: it stands still) and jumps by whatever Move adds, backwards too.
class MovableWallClock : public IWallClock {
 public:
  // 2026-01-01 00:00:00 UTC, so that every run without a real clock reads the same times.
  static constexpr int64_t kDefaultStart = 1767225600;

  explicit MovableWallClock(int64_t start = kDefaultStart) : start_(start) {}
  int64_t Now() const override;
  void Move(int64_t seconds) { offset_ += seconds; }
  void RunWith(std::function<double()> elapsed) { elapsed_ = std::move(elapsed); }

 private:
  int64_t start_;
  int64_t offset_ = 0;
  std::function<double()> elapsed_;
};

// The game's way to the current world's wall clock.
struct WallClock {
  static int64_t Now();
};

}  // namespace hive
