/*
 * Computes a UI element's rect from its anchors and its parent's rect, and keeps the Transform's
 * localPosition in step when that parent rect changes. Sizes are worked out on demand by climbing
 * to the nearest canvas, while positions are stored and corrected by differences. The shared state
 * is the last anchor reference and the parent it was measured under: setting a position or
 * following the anchors records both, and later reads and shifts are measured from them.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

Vector2 Blend(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

Rect RectTransform::parentRect() const {
  for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (const Canvas* canvas = Canvas::On(*o)) return canvas->rect();
    if (const auto* parent = o->GetComponent<RectTransform>()) return parent->rect();
  }
  // With no canvas or rect above, the parent counts as empty: size falls back to sizeDelta and the
  // reference to the origin.
  return {};
}

Rect RectTransform::rect() const {
  // On the canvas's own object the rect is the canvas area.
  if (const Canvas* canvas = Canvas::On(gameObject())) return canvas->rect();
  return RectIn(parentRect());
}

Rect RectTransform::RectIn(Rect parent) const {
  // Anchors 0.25 to 0.75 in a parent 400 wide with sizeDelta 20 give 0.5 * 400 + 20 = 220; pivot
  // 0.5 then puts the left edge at -110.
  const float width = sizeDelta.x + (anchorMax.x - anchorMin.x) * parent.width;
  const float height = sizeDelta.y + (anchorMax.y - anchorMin.y) * parent.height;
  return {-pivot.x * width, -pivot.y * height, width, height};
}

Vector2 RectTransform::anchorReference() const { return AnchorReferenceIn(parentRect()); }

Vector2 RectTransform::AnchorReferenceIn(Rect parent) const {
  const Vector2 anchor = Blend(anchorMin, anchorMax, pivot);
  return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

// The flag is needed because a root object's parent is null, which an unset lastParent_ would
// match too.
bool RectTransform::TracksCurrentParent() const { return tracking_ && lastParent_.get() == gameObject().parent(); }

// Until the element follows a resize, localPosition still belongs to the old reference, so
// measuring from that one keeps the anchored position steady.
Vector2 RectTransform::ReferenceInUse() const { return TracksCurrentParent() ? lastReference_ : anchorReference(); }

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& local = transform().localPosition;
  return Vector2{local.x, local.y} - ReferenceInUse();
}

void RectTransform::SetAnchoredPosition(Vector2 position) { SetAnchoredPositionIn(parentRect(), position); }

void RectTransform::SetAnchoredPositionIn(Rect parent, Vector2 position) {
  const Vector2 reference = AnchorReferenceIn(parent);
  Vector3& local = transform().localPosition;
  local.x = reference.x + position.x;
  local.y = reference.y + position.y;
  lastReference_ = reference;
  lastParent_ = gameObject().parent();
  tracking_ = true;
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  // Comes last, as the reference is computed from the anchors and pivot set above.
  SetAnchoredPosition({0, 0});
}

void RectTransform::FollowAnchors() { FollowAnchorsIn(parentRect()); }

void RectTransform::FollowAnchorsIn(Rect parent) {
  const Vector2 reference = AnchorReferenceIn(parent);
  if (TracksCurrentParent()) {
    Vector3& local = transform().localPosition;
    // Adds the shift instead of assigning, so an offset made by a tween survives: local 10 with
    // the reference going from 0 to 50 becomes 60.
    local.x += reference.x - lastReference_.x;
    local.y += reference.y - lastReference_.y;
  } else {
    // A new parent (or the first call): the Transform already holds the pose to keep.
    lastParent_ = gameObject().parent();
  }
  lastReference_ = reference;
  tracking_ = true;
}

void RectTransform::SyncAncestors() {
  // Climbs past the first canvas to the root, since the world matrix used for screen bounds
  // depends on every ancestor.
  for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    if (Canvas* canvas = Canvas::On(*o)) canvas->SyncTransform();
    if (auto* rt = o->GetComponent<RectTransform>()) rt->FollowAnchors();
  }
}

Rect RectTransform::GetScreenRect() {
  SyncAncestors();
  return ScreenRectOf(rect());
}

Rect RectTransform::ScreenRectOf(Rect local) const {
  const Matrix4x4 toScreen = transform().localToWorldMatrix();
  const Vector3 corners[4] = {
      toScreen.MultiplyPoint3x4({local.x, local.y, 0}),
      toScreen.MultiplyPoint3x4({local.x + local.width, local.y, 0}),
      toScreen.MultiplyPoint3x4({local.x, local.y + local.height, 0}),
      toScreen.MultiplyPoint3x4({local.x + local.width, local.y + local.height, 0}),
  };
  // Rotation or negative scale can make any corner the extreme one, so all four are compared.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
  const Rect r = GetScreenRect();
  // A collapsed element (scaled to nothing) catches no pointer.
  return r.width > 0 && r.height > 0 && r.Contains(screen);
}

void RectTransform::Awake() { FollowAnchors(); }

void RectTransform::LateUpdate() {
  // Parents change size when the screen does; between such changes there is nothing to follow.
  // The screen of this object's own world, the one being stepped.
  const ScreenState& size = gameObject().world().screen();
  const Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
  if (!TracksCurrentParent() || screen != lastScreen_) {
    lastScreen_ = screen;
    FollowAnchors();
  }
  // Nothing to follow until the screen or the parent changes, and either wakes it.
  gameObject().world().Rest(*this);
}

}  // namespace hive
