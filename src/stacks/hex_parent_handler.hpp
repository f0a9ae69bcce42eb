#pragma once
#include "engine/engine.hpp"
#include "engine/ui/pointer_events.hpp"

namespace stackhive {

// Holds its object in place, or lets it follow the pointer while `isPicked`.
class HexParentHandler : public hive::Component, public hive::IPointerDownHandler, public hive::IPointerUpHandler {
 public:
  hive::Vector3 startPos;
  hive::Vector3 mouseOffset;
  bool isPicked = false;

  void OnEnable() override { startPos = transform().position(); }
  void Update() override;
  void OnPointerDown(const hive::PointerEventData&) override {}
  void OnPointerUp(const hive::PointerEventData&) override {}
};

}  // namespace stackhive
