/*
 * Converts points between world, view, viewport and screen space for a camera, and picks a world's
 * main camera from those enabled. Going in, a screen point is divided by the screen size, spread
 * to the view's extent at its depth, then turned and moved by the object's pose; going out, it
 * passes through the view and projection matrices. Enabling and disabling keep the roster that the
 * main camera search walks.
 */
#include "engine/camera/camera.hpp"

#include <cmath>
#include <string_view>

#include "engine/camera/enabled_roster.hpp"
#include "engine/same_bits.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
using Roster = EnabledRoster<Camera>;
// A view, so that a tag compares its length first instead of measuring the literal each time.
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

Camera* Camera::main() { return MainOf(World::current()); }

Camera* Camera::MainOf(const World& world) {
  // An untagged camera is considered only after the whole roster has no tagged one, so a tagged
  // camera wins even if it was enabled last.
  if (Camera* tagged = Roster::Find(world, [](const Camera& c) { return c.gameObject().tag == kMainCameraTag; })) {
    return tagged;
  }
  return Roster::Find(world, [](const Camera&) { return true; });
}

void Camera::OnEnable() { Roster::Add(*this); }
void Camera::OnDisable() { Roster::Remove(*this); }

float Camera::aspect() const {
  const ScreenState& screen = world().screen();
  // The casts come before the division: 1080 x 1920 gives 0.5625, where integers would give 0.
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

Matrix4x4 Camera::viewMatrix() const {
  const Vector3 position = transform().position();
  const Quaternion rotation = transform().rotation();
  if (!viewMade_ || !SameBits(position, viewPosition_) || !SameBits(rotation, viewRotation_)) {
    // Scale is fixed at one, so scaling the object does not stretch the view; ViewToWorldPoint
    // leaves it out too.
    view_ = Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
    viewPosition_ = position;
    viewRotation_ = rotation;
    viewMade_ = true;
  }
  return view_;
}

Matrix4x4 Camera::projectionMatrix() const {
  return orthographic ? Matrix4x4::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                      : Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = viewMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
  // A w near zero would blow up the division; a negative one keeps its sign.
  const float w = std::fabs(clip.w) > Mathf::Epsilon ? clip.w : Mathf::Epsilon;
  // Clip -1..1 maps to 0..1, while z stays the view distance that ViewportToWorldPoint needs to
  // get back.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return ViewToWorldPoint(ViewportToViewPoint(viewport)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const ScreenState& s = world().screen();
  return {screen.x / static_cast<float>(s.width), screen.y / static_cast<float>(s.height), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const ScreenState& s = world().screen();
  return {viewport.x * static_cast<float>(s.width), viewport.y * static_cast<float>(s.height), viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 nearPoint = ViewportToViewPoint({viewport.x, viewport.y, nearClipPlane});
  const Vector3 farther = ViewportToViewPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
  // Two depths one unit apart give the direction: slanted in perspective, straight ahead when
  // orthographic.
  return {ViewToWorldPoint(nearPoint), transform().rotation() * (farther - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// The view's half height at the viewport point's distance sets how far the edges reach.
Vector3 Camera::ViewportToViewPoint(Vector3 viewport) const {
  // With a field of view of 60 and z = 10 this is about 5.77, so viewport y = 1 lands 5.77 above
  // the axis and y = 0.5 on it.
  const float halfHeight = orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  return {(viewport.x * 2.0f - 1.0f) * halfHeight * aspect(), (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
}

Vector3 Camera::ViewToWorldPoint(Vector3 view) const { return transform().position() + transform().rotation() * view; }

}  // namespace hive
