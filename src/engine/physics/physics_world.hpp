#pragma once

namespace hive {

class World;

// Pointer taps on colliders and 2D contact notifications, once a frame.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  void ProcessPointer();
  void Step2D();

 private:
  World& world_;
};

}  // namespace hive
