#pragma once
#include "engine/engine.hpp"
#include "engine/mono_singleton.hpp"

namespace stackhive {

class PickableStack;

// Turns a press on an offered stack into a pick, one stack at a time.
class InputManager : public hive::MonoSingleton<InputManager> {
 public:
  hive::Event<> TouchStartEvent;
  hive::Event<> TouchEndEvent;
  hive::Event<PickableStack*> StackPlacedOnGridEvent;
  int PickibleLayer = 0;  // layer mask
  bool blockPicking = false;

  void Update() override;
  // A press on an offered stack would pick it up now: the level is on and no stack is held.
  bool CanPick() const;

  void SetBlockPicking(bool shouldBlock) { blockPicking = shouldBlock; }
  void TriggerStackPlacedOnGridEvent(PickableStack* stack) { StackPlacedOnGridEvent.Invoke(stack); }
  void TriggerTouchStart() { TouchStartEvent.Invoke(); }
  void TriggerTouchEnd() { TouchEndEvent.Invoke(); }
};

}  // namespace stackhive
