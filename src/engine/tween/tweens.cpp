/*
 * Forwards each static Tweens call to the tween service of whichever world is current at that
 * moment. The two To overloads also fill in the record the service creates and return a handle to
 * it.
 */
#include "engine/tween/tweens.hpp"

#include <utility>

#include "engine/tween/tween_service.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
TweenService& Service() { return World::current().tweens(); }
}  // namespace

Tween Tweens::To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
  // The record is bound to `owner`, so callbacks that capture a raw pointer should pass that same
  // object here.
  TweenRecord& r = Service().Create(TweenKind::Float, duration, &owner);
  r.getFloat = std::move(getter);
  r.setFloat = std::move(setter);
  // A float tween keeps its end value in `x` of the shared vector field.
  r.end.x = end;
  return Service().HandleOf(r);
}

Tween Tweens::To(const Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
  TweenRecord& r = Service().Create(TweenKind::Vector, duration, &owner);
  r.getVector = std::move(getter);
  r.setVector = std::move(setter);
  r.end = end;
  return Service().HandleOf(r);
}

// The return type is looked up at namespace scope, so it names the class, not this function.
Sequence Tweens::Sequence(const Object& owner) { return Service().CreateSequence(owner); }

int Tweens::Kill(std::string_view tag, bool complete) { return Service().KillById(tag, complete); }
int Tweens::Kill(const Object& target, bool complete) { return Service().KillTarget(target, complete); }
int Tweens::Kill(const Transform& target, bool complete) { return Service().KillTarget(target.gameObject(), complete); }
int Tweens::KillAll(bool complete) { return Service().KillAll(complete); }
int Tweens::TotalPlayingTweens() { return Service().playingCount(); }
void Tweens::CollectScaled(std::vector<const Transform*>& out) { Service().CollectTransforms(TweenKind::Scale, out); }

}  // namespace hive
