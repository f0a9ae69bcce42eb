#pragma once
#include <cmath>
#include <concepts>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tween/tweens.hpp"

namespace hive {

// Any object with a public `float alpha` (a group of panels, say).
template <class T>
concept AlphaTweenable = std::derived_from<T, Object> && requires(T& target) {
  { target.alpha } -> std::same_as<float&>;
};

// Any object with a public `Color color` (images, texts); an `alpha` member wins over it.
template <class T>
concept ColorTweenable = std::derived_from<T, Object> && !AlphaTweenable<T> && requires(T & target) {
  { target.color } -> std::same_as<Color&>;
};

// Any object with `float value() const` and `void SetValue(float)` (sliders).
template <class T>
concept ValueTweenable = std::derived_from<T, Object> && requires(T& target, const T& view, float v) {
  { view.value() } -> std::convertible_to<float>;
  target.SetValue(v);
};

// Tweens of UI-like objects; each ends quietly when its target is destroyed.

template <AlphaTweenable T>
Tween TweenFade(T& target, float to, float duration) {
  T* t = &target;
  return Tweens::To(
      target, [t] { return t->alpha; }, [t](float a) { t->alpha = a; }, to, duration);
}

template <ColorTweenable T>
Tween TweenFade(T& target, float to, float duration) {
  T* t = &target;
  return Tweens::To(
      target, [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, to, duration);
}

// With `snapping`, every written value is rounded to a whole number.
template <ValueTweenable T>
Tween TweenValue(T& target, float to, float duration, bool snapping = false) {
  T* t = &target;
  const auto read = [t] { return static_cast<float>(t->value()); };
  if (snapping)
    return Tweens::To(
        target, read, [t](float v) { t->SetValue(std::round(v)); }, to, duration);
  return Tweens::To(
      target, read, [t](float v) { t->SetValue(v); }, to, duration);
}

}  // namespace hive
