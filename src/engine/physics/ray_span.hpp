#pragma once
#include <limits>

#include "engine/math.hpp"

namespace hive {

// The stretch of a ray (origin + direction * t) inside a convex shape, built
// by intersecting the regions that bound the shape. The normal belongs to the
// surface where the ray enters.
struct RaySpan {
  Vector3 origin;
  Vector3 direction;  // need not be unit length: t keeps the caller's scale
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector3 normal;

  RaySpan(Vector3 o, Vector3 d) : origin(o), direction(d) {}

  bool empty() const { return enter > exit; }
  // Keeps the part where lo <= dot(axis, p) <= hi; `axis` is unit length.
  void ClipSlab(Vector3 axis, float lo, float hi);
  // Keeps the part within `radius` of the centre in every direction.
  void ClipSphere(float radius);
  // Keeps the part within `radius` of the y axis.
  void ClipCylinderY(float radius);

 private:
  void Narrow(float tEnter, float tExit, Vector3 enterNormal);
  void MakeEmpty() {
    enter = std::numeric_limits<float>::infinity();
    exit = -enter;
  }
  // Keeps the part where a t^2 + b t + c <= 0 (a >= 0); `mask` picks the components of the
  // entry point that make its outward normal.
  void ClipQuadric(float a, float b, float c, Vector3 mask);
};

}  // namespace hive
