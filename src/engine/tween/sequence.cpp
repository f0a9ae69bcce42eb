/*
 * Turns each builder call into a start time on the sequence's timeline and hands the child's
 * record to the service's Place, which sorts it in and stretches the duration to fit. The order of
 * calls matters: the duration is where the next append starts, and joinAt keeps the start of the
 * last placed tween for a following join. On an ended sequence the calls change nothing.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <utility>

#include "engine/ref.hpp"
#include "engine/tween/tween_service.hpp"
#include "engine/tween/tween_values.hpp"

namespace hive {

namespace {
// A sequence may not end up inside itself.
bool Contains(TweenService& service, const TweenRecord& child, const TweenRecord& sequence) {
  // Starts at the sequence itself and climbs its parents; a cycle among them would make this walk
  // endless.
  for (const TweenRecord* s = &sequence; s != nullptr; s = service.ParentOf(*s)) {
    if (s == &child) return true;
  }
  return false;
}
}  // namespace

Sequence& Sequence::Add(Placement placement, float atTime, Tween tween) {
  TweenRecord* s = tween_.record();
  TweenRecord* child = tween.record();
  if (s == nullptr || child == nullptr || child->parent >= 0 || Contains(*tween_.service_, *child, *s)) return *this;
  float at = 0;
  switch (placement) {
    case Placement::Append:
      at = s->duration;
      s->joinAt = at;
      break;
    case Placement::Join:
      at = s->joinAt;
      break;
    case Placement::Prepend: {
      // A 1.5 s tween put before a 3 s timeline moves a child at 2 to 3.5 and makes the duration
      // 4.5. The equal shift keeps the children sorted, as Place's binary search needs.
      const float shift = SpanInSequence(*child);
      for (SequenceChild& c : s->children) c.at += shift;
      s->duration += shift;
      s->joinAt = 0;
      break;
    }
    case Placement::Insert:
      at = std::max(0.0f, atTime);
      s->joinAt = at;
      break;
  }
  tween_.service_->Place(*s, *child, at);
  return *this;
}

Sequence& Sequence::Append(Tween tween) { return Add(Placement::Append, 0, tween); }
Sequence& Sequence::Join(Tween tween) { return Add(Placement::Join, 0, tween); }
Sequence& Sequence::Prepend(Tween tween) { return Add(Placement::Prepend, 0, tween); }
Sequence& Sequence::Insert(float atTime, Tween tween) { return Add(Placement::Insert, atTime, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  // joinAt stays, so a join after the interval still starts with the tween before the gap.
  if (TweenRecord* s = tween_.record()) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(OwnedCallback<void()> callback) {
  TweenRecord* s = tween_.record();
  if (s == nullptr) return *this;
  TweenService& service = *tween_.service_;
  TweenRecord& call = service.Create(TweenKind::Callback, 0, nullptr);
  call.onComplete = std::move(callback);
  // Place files equal times in the order added, so callbacks appended together run in that order
  // going forward.
  service.Place(*s, call, s->duration);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  tween_.SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  tween_.SetLoops(loops, type);
  return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime) {
  tween_.SetUpdate(unscaledTime);
  return *this;
}

Sequence& Sequence::SetId(std::string tag) {
  tween_.SetId(std::move(tag));
  return *this;
}

Sequence& Sequence::OnComplete(OwnedCallback<void()> callback) {
  tween_.OnComplete(std::move(callback));
  return *this;
}

Sequence& Sequence::Pause() {
  tween_.Pause();
  return *this;
}

Sequence& Sequence::Play() {
  tween_.Play();
  return *this;
}

}  // namespace hive
