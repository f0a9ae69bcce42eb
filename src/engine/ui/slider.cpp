/*
 * Turns values from code and pointer positions into a stored value, and shows it by moving the
 * anchors of the fill and the handle. Both routes end in Store, which holds the value in range and
 * redraws when it changes; SetValue then raises the event. LateUpdate redraws if a new range has
 * moved the fraction.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/game_object.hpp"

namespace hive {

namespace {

// Anchors `rt` across the other axis and from `from` to `to` along the slider's axis.
void AnchorAlong(RectTransform& rt, bool horizontal, float from, float to) {
  if (horizontal) {
    rt.anchorMin = {from, 0};
    rt.anchorMax = {to, 1};
  } else {
    rt.anchorMin = {0, from};
    rt.anchorMax = {1, to};
  }
  rt.FollowAnchors();
}

}  // namespace

bool Slider::horizontal() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrain(float value) const {
  const float clamped = Mathf::Clamp(value, minValue, maxValue);
  return wholeNumbers ? std::round(clamped) : clamped;
}

bool Slider::Store(float value) {
  // NaN equals nothing, so the test for no change below could not catch it.
  if (std::isnan(value)) return false;
  const float next = Constrain(value);
  // Compared with the value as held in the current range: if 8 is stored and maxValue drops to 5,
  // setting 5 is no change and raises no event.
  if (next == this->value()) return false;
  value_ = next;
  UpdateVisuals();
  return true;
}

void Slider::SetValue(float value) {
  if (Store(value)) onValueChanged.Invoke(this->value());
}

void Slider::SetValueWithoutNotify(float value) { Store(value); }

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(normalized)));
}

void Slider::SetFromScreenPoint(Vector2 screen) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt == nullptr || !IsInteractable()) return;
  const Rect r = rt->GetScreenRect();
  const float length = horizontal() ? r.width : r.height;
  if (length <= 0) return;
  const float along = horizontal() ? (screen.x - r.x) / length : (screen.y - r.y) / length;
  // Right to left, a press a quarter of the way from the left edge gives 0.75.
  SetNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromScreenPoint(data.position); }

void Slider::OnDrag(const PointerEventData& data) { SetFromScreenPoint(data.position); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  shownNormalized_ = n;
  const float at = reversed() ? 1 - n : n;
  if (RectTransform* fill = fillRect.get()) {
    // Reversed, a value of 0.3 puts `at` at 0.7, so the fill runs from 0.7 to the far end at 1.
    AnchorAlong(*fill, horizontal(), reversed() ? at : 0, reversed() ? 1 : at);
  }
  if (RectTransform* handle = handleRect.get()) AnchorAlong(*handle, horizontal(), at, at);
}

void Slider::Awake() { UpdateVisuals(); }

// The range may change under a stored value; keep the drawn parts in step.
void Slider::LateUpdate() {
  if (normalizedValue() != shownNormalized_) UpdateVisuals();
}

}  // namespace hive
