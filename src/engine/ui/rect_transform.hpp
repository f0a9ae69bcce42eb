#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace hive {

// The rectangle of a UI element, beside its object's Transform. Anchors are fractions of the parent
// rect; the anchored position is the pivot's offset from the anchor reference point (the anchors
// blended by the pivot), and lives in the Transform's localPosition:
//   localPosition.xy = anchor reference point (relative to the parent's pivot) + anchoredPosition,
// so that tweens of localPosition move the element. When the anchors or the parent's size change, the
// element follows its anchors (on LateUpdate, and before any screen query).
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  // In local units, relative to the pivot: size = sizeDelta + (anchorMax - anchorMin) * parent size.
  Rect rect() const;
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // Anchors at the parent's corners, no margins, centred: the element covers its parent.
  void FillParent();

  // The parent's rect: the nearest RectTransform or Canvas above this object.
  Rect parentRect() const;
  // Where the anchors put the pivot when the anchored position is zero, in the parent's local units.
  Vector2 anchorReference() const;

  // Bounds in screen pixels (for a screen-space canvas).
  Rect GetScreenRect();
  bool ContainsScreenPoint(Vector2 screen);

  // Moves localPosition by however much the anchor reference point moved since the last call.
  void FollowAnchors();

  // rect(), FollowAnchors() and GetScreenRect() for a caller that walks down a canvas and so knows the
  // parent's rect already (an element without a canvas of its own); the last one follows no anchors.
  Rect RectIn(Rect parent) const;
  void FollowAnchorsIn(Rect parent);
  Rect ScreenRectOf(Rect local) const;
  // SetAnchoredPosition() for a caller that knows the parent's rect already (many children of one parent).
  void SetAnchoredPositionIn(Rect parent, Vector2 position);

  void Awake() override;
  void LateUpdate() override;

 private:
  Vector2 AnchorReferenceIn(Rect parent) const;
  Vector2 ReferenceInUse() const;
  bool TracksCurrentParent() const;
  void SyncAncestors();

  Vector2 lastReference_;
  Vector2 lastScreen_;
  Ref<GameObject> lastParent_;
  bool tracking_ = false;
};

}  // namespace hive
