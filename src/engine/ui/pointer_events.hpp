#pragma once
#include "engine/math.hpp"

namespace hive {

class GameObject;

// The primary pointer as the event dispatcher saw it this frame. The object pointers are valid
// during the call that receives the data.
struct PointerEventData {
  Vector2 position;                   // screen pixels, origin bottom left
  Vector2 delta;                      // movement since the previous frame
  Vector2 pressPosition;              // where the current press went down
  GameObject* target = nullptr;       // top-most raycast target under the pointer
  GameObject* pressTarget = nullptr;  // raycast target the current press went down on
};

// Interfaces a component inherits beside Component to receive pointer events. The dispatcher looks
// for them on the raycast target and then up through its parents.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent on release to the handler that got the press, wherever the pointer is then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent on release when the pointer is over the same handler that got the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Sent to the handler above the press target each frame the held pointer moves.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

// Sent to the selected object when a press elsewhere takes the selection away.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace hive
