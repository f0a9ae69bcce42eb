/*
 * Maps between screen pixels and canvas units, and keeps each world's list of enabled canvases.
 * OnEnable and OnDisable maintain the list, and CollectRootCanvases filters it to the roots and
 * sorts them into drawing order. The scale factor underlies the rect, the point conversions and
 * the transform that SyncTransform writes. Canvas points have their origin at the centre of the
 * screen.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/hierarchy_order.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

// A world's enabled canvases; few, and changed only when a canvas is enabled or disabled.
struct EnabledCanvasList {
  std::vector<Canvas*> canvases;
};
std::vector<Canvas*>& EnabledCanvases(World& world) { return world.Local<EnabledCanvasList>().canvases; }

bool DrawnBefore(const Canvas* a, const Canvas* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  // The arguments are swapped on purpose: a is drawn first when b comes later in the hierarchy.
  return IsLaterInHierarchy(b->gameObject(), a->gameObject());
}

}  // namespace

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
  // A zero size has no usable logarithm, and returning 1 also keeps the divisions by the scale
  // factor valid.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms makes opposite ratios cancel: 2 for width and 0.5 for height give 1 at
  // match 0.5, where a plain average would give 1.25.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

float Canvas::scaleFactor() const {
  if (worldSpace) return 1.0f;
  const Vector2 screen = screenSize();
  if (screenMatchMode == ScreenMatchMode::Expand && screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 &&
      referenceResolution.y > 0) {
    // The smaller ratio keeps the whole reference area on screen: 1920x1080 against 800x600 gives
    // 2.4 and 1.8, so 1.8 is used and the rect is about 1067x600.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::screenSize() const {
  const ScreenState& screen = world().screen();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Rect Canvas::rect() const {
  const Vector2 size = worldSpace ? referenceResolution : screenSize() / scaleFactor();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const { return (screen - screenSize() * 0.5f) / scaleFactor(); }

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
  return canvasPoint * scaleFactor() + screenSize() * 0.5f;
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  // The search starts at the parent because Of also looks at the object it is given. Disabled
  // canvases don't count, so a canvas under a disabled one can be a root.
  return parent == nullptr || Of(*parent) == nullptr;
}

void Canvas::SyncTransform() {
  // Nested and world-space canvases keep the transform they were given.
  if (worldSpace || !isRootCanvas()) return;
  const Vector2 centre = screenSize() * 0.5f;
  const float scale = scaleFactor();
  Transform& t = transform();
  t.localPosition = {centre.x, centre.y, 0};
  t.localRotation = Quaternion::identity();
  t.localScale = {scale, scale, scale};
}

void Canvas::CollectRootCanvases(World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : EnabledCanvases(world)) {
    if (c->isRootCanvas()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), DrawnBefore);
}

Canvas* Canvas::On(const GameObject& object) {
  for (const auto& c : object.components()) {
    auto* canvas = GameObject::As<Canvas>(*c);
    if (canvas != nullptr && canvas->enabled()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::Of(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (Canvas* canvas = On(*o)) return canvas;
  }
  return nullptr;
}

Canvas::~Canvas() {
  // The list holds raw pointers, so a canvas destroyed while still listed has to take itself out.
  if (enabledHere_) std::erase(EnabledCanvases(world()), this);
}

void Canvas::Awake() { SyncTransform(); }

void Canvas::OnEnable() {
  EnabledCanvases(world()).push_back(this);
  enabledHere_ = true;
  SyncTransform();
}

void Canvas::OnDisable() {
  std::erase(EnabledCanvases(world()), this);
  enabledHere_ = false;
}

// Repeated each frame, as the screen size or the scaling fields may have changed.
void Canvas::LateUpdate() { SyncTransform(); }

}  // namespace hive
