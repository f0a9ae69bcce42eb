#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace hive {

// Root of a UI tree. A screen-space canvas keeps its own object at the screen centre, in pixels, scaled
// by the scale factor, so that its children's local units are reference units and their world
// positions are screen pixels. A world-space canvas is placed by its own transform instead. A screen-
// space canvas belongs at the root of the hierarchy; a canvas inside another one is part of that one.
class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  // How the scale follows the screen. MatchWidthOrHeight blends the width's and the height's ratios by
  // `matchWidthOrHeight` (0 follows the width, 1 the height). Expand takes the smaller ratio, so the
  // whole reference area stays on screen: a screen narrower than it gains room above and below instead
  // of losing its sides.
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  // Canvases with a higher order are drawn later, on top.
  int sortingOrder = 0;
  bool worldSpace = false;

  // 2^lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match).
  static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
  float scaleFactor() const;
  Vector2 screenSize() const;
  // The canvas area in its own local units, centred on its origin.
  Rect rect() const;
  // Between screen pixels and canvas units relative to the canvas centre (screen-space canvases).
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  // Puts a screen-space root canvas's transform where the current screen wants it.
  void SyncTransform();

  // The enabled root canvases of `world` in drawing order: lower sortingOrder first, then hierarchy order.
  static void CollectRootCanvases(World& world, std::vector<Canvas*>& out);
  // The enabled canvas on `object` itself.
  static Canvas* On(const GameObject& object);
  // The nearest enabled canvas on `object` or above it.
  static Canvas* Of(const GameObject& object);

  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // On the world's list of enabled canvases.
  bool enabledHere_ = false;
};

}  // namespace hive
