#include "engine/camera/camera_brain.hpp"

#include "engine/camera/camera.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
// Blends whose elapsed time falls short of the duration by float rounding alone count as finished.
constexpr float kBlendSlack = 1e-4f;

// Slow at both ends, fastest in the middle, symmetric about t = 0.5.
float EaseInOut(float t) {
  const float x = Mathf::Clamp01(t);
  return x * x * (3.0f - 2.0f * x);
}
}  // namespace

void CameraBrain::LateUpdate() {
  VirtualCamera* next = PickLive();
  const bool changed = next != live_.get();
  if (changed) GoLive(next);
  if (next == nullptr) return;
  // A blend shows its starting pose in the frame it begins.
  if (blending_ && !changed) blendElapsed_ += world().clock().deltaTime;
  if (blending_ && blendElapsed_ + kBlendSlack >= defaultBlend) blending_ = false;
  const Pose target = TargetPose(*next);
  Apply(blending_ ? Blend(target, EaseInOut(blendElapsed_ / defaultBlend)) : target);
}

CameraBrain::Pose CameraBrain::Blend(const Pose& target, float w) const {
  return {Vector3::Lerp(blendFrom_.position, target.position, w),
          Quaternion::Slerp(blendFrom_.rotation, target.rotation, w),
          Mathf::Lerp(blendFrom_.fieldOfView, target.fieldOfView, w)};
}

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  // Later-enabled cameras come later in the walk, so ">=" lets them win ties.
  VirtualCamera::ForEachEnabled(world(), [&](VirtualCamera& v) {
    if (best == nullptr || v.Priority >= best->Priority) best = &v;
  });
  return best;
}

void CameraBrain::GoLive(VirtualCamera* next) {
  blending_ = next != nullptr && everLive_ && defaultBlend > 0;
  if (blending_) {
    blendFrom_ = CurrentPose();
    blendElapsed_ = 0;
  }
  everLive_ = everLive_ || next != nullptr;
  live_ = next;
}

CameraBrain::Pose CameraBrain::CurrentPose() const {
  const Camera* camera = GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera != nullptr ? camera->fieldOfView : 0.0f};
}

CameraBrain::Pose CameraBrain::TargetPose(const VirtualCamera& target) const {
  const Camera* camera = GetComponent<Camera>();
  const float ownFov = camera != nullptr ? camera->fieldOfView : 0.0f;
  return {target.transform().position(), target.transform().rotation(), target.fieldOfView.value_or(ownFov)};
}

void CameraBrain::Apply(const Pose& pose) {
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace hive
