#pragma once
#include "engine/event.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/selectable.hpp"

namespace hive {

// Raises onClick when a press that went down on it is released on it, while interactable.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Held down by the pointer: for the renderer's pressed look.
  bool isPressed() const { return held_ && IsInteractable(); }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override;

 private:
  bool held_ = false;
  bool armed_ = false;  // the current press began while interactable
};

}  // namespace hive
