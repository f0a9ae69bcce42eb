#pragma once
#include <cstddef>

namespace hive {

class World;

// Ticks every running tween once a frame.
class TweenService {
 public:
  explicit TweenService(World& world) : world_(world) {}
  void Tick(float dt, float unscaledDt);
  size_t activeCount() const { return 0; }

 private:
  World& world_;
};

}  // namespace hive
