#pragma once
#include "engine/engine.hpp"
#include "engine/ui/pointer_events.hpp"

namespace stackhive {

// A UI surface that reports touches going down and up on it.
class TouchSurface : public hive::Component, public hive::IPointerDownHandler, public hive::IPointerUpHandler {
 public:
  void OnPointerDown(const hive::PointerEventData&) override;
  void OnPointerUp(const hive::PointerEventData&) override;
};

}  // namespace stackhive
