#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace hive {

class Camera;
class VirtualCamera;

// Drives its object's camera from the virtual cameras. Each LateUpdate the
// enabled virtual camera of highest Priority on an active object goes live
// (on a tie, the one enabled last). The first live camera is taken at once;
// after that, each change eases the camera from wherever it is to the new
// live one over defaultBlend seconds. Between blends the camera follows the
// live virtual camera exactly.
class CameraBrain : public Component {
 public:
  float defaultBlend = 1.0f;  // seconds of game time

  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }

  void LateUpdate() override;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 0;
  };

  VirtualCamera* PickLive() const;
  void GoLive(VirtualCamera* next);
  Pose CurrentPose() const;
  Pose TargetPose(const VirtualCamera& target) const;
  // Part way from the blend's start to `target`, by eased weight w.
  Pose Blend(const Pose& target, float w) const;
  void Apply(const Pose& pose);

  Ref<VirtualCamera> live_;
  bool everLive_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0;
  Pose blendFrom_;
};

}  // namespace hive
