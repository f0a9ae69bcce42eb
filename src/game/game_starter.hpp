#pragma once
#include "engine/engine.hpp"
#include "engine/ui/pointer_events.hpp"

namespace stackhive {

// The start surface: the first press on it begins the level.
class GameStarter : public hive::Component, public hive::IPointerDownHandler {
 public:
  bool ready = false;

  void Start() override { ready = true; }
  void OnPointerDown(const hive::PointerEventData& data) override;
};

}  // namespace stackhive
