#include "stacks/stack_follower.hpp"

#include <algorithm>
#include <cmath>

#include "board/grid_manager.hpp"
#include "engine/camera/camera.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tweening.hpp"
#include "stacks/pickable_stack.hpp"

namespace stackhive {

namespace {

// Where a ray meets the horizontal plane at `height`, if it goes that way.
bool MeetHeight(const hive::Ray& ray, float height, hive::Vector3& point) {
  if (std::fabs(ray.direction.y) < 1e-4f) return false;
  const float distance = (height - ray.origin.y) / ray.direction.y;
  if (distance < 0) return false;
  point = ray.GetPoint(distance);
  return true;
}

}  // namespace

bool StackFollower::BoardPointUnder(hive::Vector2 screen, hive::Vector3& point) {
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return false;
  return MeetHeight(camera->ScreenPointToRay(hive::Vector3(screen)), 0, point);
}

bool StackFollower::PointerFor(hive::Vector3 spot, hive::Vector2& screen) const {
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return false;
  const hive::Vector3 p = camera->WorldToScreenPoint(FingerSpot(spot));
  screen = {p.x, p.y};
  return true;
}

hive::Ray StackFollower::LookRay() const {
  const hive::Vector3 foot = LookOrigin();
  const hive::Camera* camera = hive::Camera::main();
  const hive::Vector3 sight = camera != nullptr ? foot - camera->transform().position() : hive::Vector3(0, -1, 0);
  if (sight.y >= -1e-4f) return {foot, {0, -1, 0}};
  return {foot, sight.normalized()};
}

bool StackFollower::LookPoint(hive::Vector3& point) const { return MeetHeight(LookRay(), 0, point); }

// High enough that the stack never sinks into the one of the cell it is over, nor stands below the copy
// of itself that the preview puts there.
float StackFollower::HeightOver(const PickableStack& stack) const {
  const CellController* cell = stack.lookedAt();
  if (cell == nullptr || cell->HexStackParent == nullptr || !GridManager::instance) return carryHeight;
  const float step = GridManager::instance->VERTICAL_PLACEMENT_OFFSET * cell->transform().localScale.y;
  const float nextTile = cell->HexStackParent->position().y + step * static_cast<float>(cell->hexagons.size());
  return std::max(carryHeight, nextTile + step);
}

void StackFollower::Update() {
  const auto* stack = GetComponent<PickableStack>();
  if (stack == nullptr || !stack->IsPicked) return;
  const float target = HeightOver(*stack);
  if (!following_) {
    // A stack taken while it still glides into or back to its slot leaves that glide behind.
    hive::Tweens::Kill(transform());
    liftFrom_ = transform().position();
    lifted_ = 0;
    height_ = target;
  } else {
    lifted_ += hive::Time::deltaTime();
    const float climb = climbSpeed * hive::Time::deltaTime();
    height_ = std::clamp(target, height_ - climb, height_ + climb);
  }
  const hive::Vector3 pointer = hive::Input::mousePosition();
  hive::Vector3 under;
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr || !BoardPointUnder({pointer.x, pointer.y}, under)) return;
  // Seen over the point `lead` beyond the pointer's, wherever on that line of sight it floats.
  const hive::Vector3 spot = under + hive::Vector3(0, 0, lead);
  const hive::Vector3 eye = camera->transform().position();
  hive::Vector3 foot;
  if (!MeetHeight({eye, (spot - eye).normalized()}, height_, foot)) foot = hive::Vector3(spot.x, height_, spot.z);
  carriedTo_ = foot;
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
