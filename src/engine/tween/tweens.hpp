#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"

namespace hive {

class Object;
class Transform;

// The game's view of the current world's tweens.
struct Tweens {
  // Tweens any value; ends quietly when `owner` is destroyed.
  static Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(const Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  Vector3 end, float duration);
  // A sequence that ends quietly when `owner` is destroyed.
  static hive::Sequence Sequence(const Object& owner);

  // These stop tweens where they stand (no OnComplete) unless `complete`; they return how many.
  static int Kill(std::string_view tag, bool complete = false);
  static int Kill(const Object& target, bool complete = false);
  // The tweens of the object owning `target`.
  static int Kill(const Transform& target, bool complete = false);
  static int KillAll(bool complete = false);

  // Tweens and sequences not inside a sequence, and not paused.
  static int TotalPlayingTweens();
  // Adds to `out` the transform of every active scale tween (paused, delayed and not yet started
  // ones included, and those inside a sequence): the transforms whose scale a tween may still write.
  static void CollectScaled(std::vector<const Transform*>& out);
};

}  // namespace hive
