#pragma once
#include "engine/render/mesh.hpp"

namespace stackhive {

// The hammer's two parts, built here rather than loaded. The handle stands on the origin along +Y,
// so the hammer turns about its grip; the head lies across the handle's top, along X.
hive::Mesh HammerHandleMesh();
hive::Mesh HammerHeadMesh();
// How far up the handle, from its end, the middle of the head is.
inline constexpr float kHammerHeadHeight = 0.98f;

}  // namespace stackhive
