#include "engine/tween/tween_service.hpp"

namespace hive {
void TweenService::Tick(float, float) { (void)world_; }
}  // namespace hive
