#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/pointer_events.hpp"

namespace hive {

class Canvas;
class Graphic;

// Routes the primary pointer to the top-most UI target. Each Update it finds the raycast targets under
// the pointer (graphics with raycastTarget on, on active objects of screen-space canvases, whose
// screen rect holds the pointer, and not under a panel group that lets the pointer through); the
// top-most is the one drawn last: higher canvas sortingOrder, then later in the hierarchy. Events go
// to handler interfaces on the target or up its parents. One system dispatches: current().
class EventSystem : public Component {
 public:
  // The first active and enabled system of the current world (in creation order), or null.
  static EventSystem* current();

  // Whether the pointer is over any UI raycast target this frame.
  bool IsPointerOverGameObject();
  // The top-most raycast target under the pointer this frame, or null.
  GameObject* pointerTarget();
  // The raycast targets under a screen point, bottom-most first; the list is reused by the next call.
  const std::vector<Graphic*>& RaycastAll(Vector2 screen);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Selects `object` (null: nothing); the object that loses the selection is told so.
  void SetSelectedGameObject(GameObject* object);

  void OnDisable() override;
  void Update() override;

 private:
  void RaycastOnce();
  void CollectHits(GameObject& object, bool blocksAbove, Vector2 screen);
  void Press();
  void Drag();
  void Release();

  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> hits_;
  uint64_t raycastFrame_ = UINT64_MAX;
  Vector2 raycastPosition_;
  Ref<GameObject> top_;

  PointerEventData data_;
  Vector2 lastPosition_;
  Ref<GameObject> pressTarget_;
  Ref<Component> upHandler_;
  Ref<Component> clickHandler_;
  Ref<Component> dragHandler_;
  Ref<GameObject> selected_;
};

}  // namespace hive
