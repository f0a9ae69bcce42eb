#pragma once
#include <cstdint>

namespace hive {

// The shape of a tween's progress over one play.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// The eased fraction at `t` in [0, 1]: exactly 0 at or below 0 and exactly 1 at or
// above 1. Back and elastic eases leave [0, 1] in between (back overshoot 1.70158).
float EvaluateEase(Ease ease, float t);

}  // namespace hive
