#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace hive {

// A view into the world from its object's transform, looking along the
// object's forward (+z local) axis. Viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right; screen points are pixels from the
// bottom left; in both, z is the distance in front of the camera along its
// forward axis.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  Color backgroundColor = Color::FromHex(0x314D79);
  float depth = 0;  // cameras draw from lowest depth to highest

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  static Camera* MainOf(const World& world);

  float aspect() const;  // the screen's width over its height
  // World to view space: the camera at the origin, looking along +z.
  Matrix4x4 viewMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // A ray from the near clip plane through the point; its z is ignored.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  Vector3 ViewportToViewPoint(Vector3 viewport) const;
  Vector3 ViewToWorldPoint(Vector3 view) const;

  // The view matrix and the pose it was made from: a camera standing still is not inverted again.
  mutable Matrix4x4 view_;
  mutable Vector3 viewPosition_;
  mutable Quaternion viewRotation_;
  mutable bool viewMade_ = false;
};

}  // namespace hive
