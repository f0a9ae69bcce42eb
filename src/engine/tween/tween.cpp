/*
 * Looks the record up afresh in each call and acts only on an active one, so an ended or empty
 * handle changes nothing and reads as zero or false. Setters just store values for the service to
 * read later, while Kill hands the record to the service.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <utility>

#include "engine/tween/tween_service.hpp"

namespace hive {

// Retiring raises the slot's generation, so an old handle cannot reach the tween that reuses its
// slot.
TweenRecord* Tween::record() const { return service_ != nullptr ? service_->Find(slot_, generation_) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* r = record()) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = record()) {
    // Zero becomes one play, because the service takes a count of zero or less as endless.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenRecord* r = record()) r->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetId(std::string tag) {
  if (TweenRecord* r = record()) r->id = std::move(tag);
  return *this;
}

Tween& Tween::OnComplete(OwnedCallback<void()> callback) {
  if (TweenRecord* r = record()) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetLink(const Object& other) {
  if (TweenRecord* r = record()) r->link = other.lifeToken();
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenRecord* r = record()) r->relative = relative;
  return *this;
}

Tween& Tween::Pause() {
  if (TweenRecord* r = record()) r->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (TweenRecord* r = record()) r->paused = false;
  return *this;
}

bool Tween::IsActive() const { return record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = record();
  return r != nullptr && !r->paused;
}

float Tween::Elapsed() const {
  const TweenRecord* r = record();
  if (r == nullptr) return 0.0f;
  // Wrapped time is added back: an endless 1 s tween with 0.5 s delay, 2.25 s into play, has clock
  // 0.75 and wrapped 2.
  return static_cast<float>(std::max(0.0, r->clock - r->delay) + r->wrapped);
}

float Tween::Duration() const {
  const TweenRecord* r = record();
  return r != nullptr ? r->duration : 0.0f;
}

void Tween::Kill(bool complete) {
  if (TweenRecord* r = record()) service_->Kill(*r, complete);
}

}  // namespace hive
