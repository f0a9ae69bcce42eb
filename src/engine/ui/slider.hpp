#pragma once
#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace hive {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by code or by pressing and dragging along the slider's
// rect. It moves its fill (anchored from the start to the value) and its handle (anchored at the value).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  // Rounds the value to whole numbers.
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Raised with the new value whenever a change of the value takes effect.
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  // The stored value, held within the current range.
  float value() const { return Constrain(value_); }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  float Constrain(float value) const;
  bool Store(float value);
  void SetFromScreenPoint(Vector2 screen);
  void UpdateVisuals();
  bool horizontal() const;
  bool reversed() const;

  float value_ = 0;
  float shownNormalized_ = -1;
};

}  // namespace hive
