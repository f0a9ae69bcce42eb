#include "engine/physics/physics_world.hpp"

namespace hive {
void PhysicsWorld::ProcessPointer() { (void)world_; }
void PhysicsWorld::Step2D() {}
}  // namespace hive
