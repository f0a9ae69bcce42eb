/*
 * Turns the state of the primary pointer into calls on handler components. Update raycasts on a
 * press or a release, fills data_ and then runs Press, Drag or Release. Press picks the handlers
 * and keeps them in Ref fields, and the rest of the gesture goes to those same components. One
 * system per world dispatches; it is cached in a world-local slot that current() fills again once
 * the holder can no longer dispatch.
 */
#include "engine/ui/event_system.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

// The dispatcher a world's pointer events go through.
struct CurrentDispatcher {
  Ref<EventSystem> system;
};
Ref<EventSystem>& CurrentSlot(World& world) { return world.Local<CurrentDispatcher>().system; }

bool CanDispatch(const EventSystem& system) {
  return system.isActiveAndEnabled() && !system.gameObject().pendingDestroy();
}

EventSystem* FirstDispatcherIn(World& world) {
  EventSystem* first = world.FindObjectOfType<EventSystem>();
  // The full list is fetched only when the first system found cannot dispatch.
  if (first == nullptr || CanDispatch(*first)) return first;
  for (EventSystem* system : world.FindObjectsOfType<EventSystem>()) {
    if (CanDispatch(*system)) return system;
  }
  return nullptr;
}

// The first active and enabled component implementing I on `from` or up its parents.
template <class I>
Component* FindHandler(GameObject* from) {
  // The nearest object wins, and on one object the earlier component. A null `from` skips the
  // loop, so a press over nothing finds no handler.
  for (GameObject* o = from; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled() && GameObject::As<I>(*c) != nullptr) return c.get();
    }
  }
  return nullptr;
}

// The handler may have been chosen at the press and disabled since, so its state is checked again
// at each call. The cast result is used without a test: pass only a component that FindHandler
// returned for the same I.
template <class I, class F>
void Send(Component* handler, const char* callback, F&& call) {
  if (handler == nullptr || !handler->isActiveAndEnabled()) return;
  I& target = *dynamic_cast<I*>(handler);
  handler->world().SafeCall(*handler, callback, [&] { call(target); });
}

bool HitBy(Graphic& graphic, Vector2 screen) {
  RectTransform* rt = graphic.rectTransform();
  return rt != nullptr && rt->ContainsScreenPoint(screen);
}

}  // namespace

EventSystem* EventSystem::current() {
  World* world = World::currentOrNull();
  if (world == nullptr) return nullptr;
  Ref<EventSystem>& slot = CurrentSlot(*world);
  EventSystem* system = slot.get();
  if (system != nullptr && CanDispatch(*system)) return system;
  system = FirstDispatcherIn(*world);
  slot = system;
  return system;
}

void EventSystem::RaycastOnce() {
  const Vector2 pointer = world().input().pointerPosition();
  // Both the frame and the point must match, because RaycastAll called for some other point
  // overwrites hits_ and top_. raycastFrame_ starts at UINT64_MAX so that the first query does
  // cast.
  if (raycastFrame_ == world().clock().frameCount && raycastPosition_ == pointer) return;
  RaycastAll(pointer);
}

bool EventSystem::IsPointerOverGameObject() {
  RaycastOnce();
  return !hits_.empty();
}

GameObject* EventSystem::pointerTarget() {
  RaycastOnce();
  return top_.get();
}

const std::vector<Graphic*>& EventSystem::RaycastAll(Vector2 screen) {
  hits_.clear();
  Canvas::CollectRootCanvases(world(), canvases_);
  for (Canvas* canvas : canvases_) {
    if (canvas->worldSpace) continue;
    GameObject& root = canvas->gameObject();
    // A root canvas may still have a parent object, and the groups up there count as well.
    const bool blocksAbove = root.parent() == nullptr || CanvasGroup::BlocksRaycastsFor(*root.parent());
    CollectHits(root, blocksAbove, screen);
  }
  raycastFrame_ = world().clock().frameCount;
  raycastPosition_ = screen;
  // Canvases are visited in drawing order and each appends its hits, so the last entry is the
  // top-most.
  GameObject* top = hits_.empty() ? nullptr : &hits_.back()->gameObject();
  if (top_.get() != top) top_ = top;
  return hits_;
}

// Depth first, so that within a canvas a later hit is drawn above an earlier one.
void EventSystem::CollectHits(GameObject& object, bool blocksAbove, Vector2 screen) {
  if (!object.activeInHierarchy()) return;
  const bool blocks = CanvasGroup::BlocksRaycastsBelow(object, blocksAbove);
  if (blocks) {
    for (const auto& c : object.components()) {
      auto* graphic = GameObject::As<Graphic>(*c);
      if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget && HitBy(*graphic, screen)) {
        hits_.push_back(graphic);
      }
    }
  }
  // Children are visited even when this object lets the pointer through, since a group further
  // down that ignores its parents can block again.
  for (const auto& child : object.children()) CollectHits(*child, blocks, screen);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = selected_.get();
  if (previous == object) return;
  // The new selection is stored before the old object is told, so an OnDeselect handler that asks
  // for the selection already sees the new one.
  selected_ = object;
  if (previous == nullptr) return;
  // Index loop: a handler may add components to the object.
  for (size_t i = 0; i < previous->components().size(); ++i) {
    Component* c = previous->components()[i].get();
    if (auto* handler = dynamic_cast<IDeselectHandler*>(c)) {
      world().SafeCall(*c, "OnDeselect", [&] { handler->OnDeselect(); });
    }
  }
}

void EventSystem::Update() {
  // Any other system in the world stays idle, so each event is sent once.
  if (current() != this) return;
  const InputState& input = world().input();
  const Vector2 position = input.pointerPosition();
  // Only a press or a release needs to know what lies under the pointer.
  if (input.pointerDown() || input.pointerUp()) RaycastAll(position);
  data_.position = position;
  data_.delta = position - lastPosition_;
  data_.target = top_.get();
  data_.pressTarget = pressTarget_.get();
  if (input.pointerDown()) {
    Press();
  } else if (input.pointerHeld() && data_.delta != Vector2{}) {
    Drag();
  }
  // Tested apart from the press, so a press and release within one frame still sends down, up and
  // click in that order.
  if (input.pointerUp()) Release();
  lastPosition_ = position;
}

void EventSystem::Press() {
  GameObject* target = top_.get();
  pressTarget_ = target;
  data_.pressTarget = target;
  data_.pressPosition = data_.position;
  Component* selectable = FindHandler<Selectable>(target);
  SetSelectedGameObject(selectable != nullptr ? &selectable->gameObject() : nullptr);
  // The handlers are all looked up before OnPointerDown is sent, so changes that call makes to the
  // hierarchy do not alter who receives the rest of the gesture.
  Component* down = FindHandler<IPointerDownHandler>(target);
  upHandler_ = FindHandler<IPointerUpHandler>(target);
  clickHandler_ = FindHandler<IPointerClickHandler>(target);
  dragHandler_ = FindHandler<IDragHandler>(target);
  Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Drag() {
  Send<IDragHandler>(dragHandler_.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release() {
  Send<IPointerUpHandler>(upHandler_.get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  Component* click = clickHandler_.get();
  // The click handler is searched for again from what is under the pointer now. Pressing one child
  // of a button and releasing over another still clicks the button; releasing outside it does not.
  if (click != nullptr && FindHandler<IPointerClickHandler>(top_.get()) == click) {
    Send<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  pressTarget_.reset();
  upHandler_.reset();
  clickHandler_.reset();
  dragHandler_.reset();
}

void EventSystem::OnDisable() {
  // A gesture in progress is dropped without an up or a click event. Clearing the slot makes the
  // next current() search for a successor.
  pressTarget_.reset();
  upHandler_.reset();
  clickHandler_.reset();
  dragHandler_.reset();
  if (Ref<EventSystem>& slot = CurrentSlot(world()); slot.get() == this) slot.reset();
}

}  // namespace hive
