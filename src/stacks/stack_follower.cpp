#include "stacks/stack_follower.hpp"

#include <cmath>

#include "engine/camera/camera.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tweening.hpp"
#include "stacks/pickable_stack.hpp"

namespace stackhive {

bool StackFollower::BoardPointUnder(hive::Vector2 screen, hive::Vector3& point) {
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return false;
  const hive::Ray ray = camera->ScreenPointToRay(hive::Vector3(screen));
  if (std::fabs(ray.direction.y) < 1e-4f) return false;
  const float distance = -ray.origin.y / ray.direction.y;
  if (distance < 0) return false;
  point = ray.GetPoint(distance);
  return true;
}

void StackFollower::Update() {
  const auto* stack = GetComponent<PickableStack>();
  if (stack == nullptr || !stack->IsPicked) return;
  if (!following_) {
    // A stack taken while it still glides into or back to its slot leaves that glide behind.
    hive::Tweens::Kill(transform());
    liftFrom_ = transform().position();
    lifted_ = 0;
  } else {
    lifted_ += hive::Time::deltaTime();
  }
  const hive::Vector3 pointer = hive::Input::mousePosition();
  hive::Vector3 p;
  if (!BoardPointUnder({pointer.x, pointer.y}, p)) return;
  carriedTo_ = hive::Vector3(p.x, carryHeight, p.z) + shift;
  carrying_ = true;
  const float rise = liftDuration > 0 ? hive::EvaluateEase(hive::Ease::OutQuad, lifted_ / liftDuration) : 1.0f;
  transform().SetPosition(hive::Vector3::Lerp(liftFrom_, carriedTo_, rise));
}

// Read after the stack's own step, so a stack let go this frame counts as free even if taken again in the next.
void StackFollower::LateUpdate() {
  const auto* stack = GetComponent<PickableStack>();
  following_ = stack != nullptr && stack->IsPicked;
  if (!following_) carrying_ = false;
}

}  // namespace stackhive
