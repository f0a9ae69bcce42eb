#include "board/hammer_mesh.hpp"

#include <cmath>

namespace stackhive {

namespace {

constexpr int kSides = 8;

uint32_t Push(hive::Mesh& mesh, hive::Vector3 p, hive::Vector3 n) {
  mesh.vertices.push_back(p);
  mesh.normals.push_back(n);
  mesh.uv.push_back({0, 0});
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// A point of the ring round `axis` at `angle`, with `side` and `up` the ring's two directions.
hive::Vector3 Round(hive::Vector3 side, hive::Vector3 up, float angle) {
  return side * std::cos(angle) + up * std::sin(angle);
}

// An eight-sided prism from `from` to `to`, its radius going from `r0` to `r1`, with flat caps.
// `side` is a unit direction across the axis.
void AddPrism(hive::Mesh& mesh, hive::Vector3 from, hive::Vector3 to, float r0, float r1, hive::Vector3 side) {
  const hive::Vector3 axis = (to - from).normalized();
  const hive::Vector3 up = hive::Vector3::Cross(axis, side).normalized();
  const float step = 2.0f * hive::Mathf::PI / kSides;
  // Flat faces: each has its own four corners and the normal through its middle.
  for (int i = 0; i < kSides; ++i) {
    const float a = step * static_cast<float>(i);
    const float b = a + step;
    const hive::Vector3 n = Round(side, up, a + step * 0.5f);
    const uint32_t i0 = Push(mesh, from + Round(side, up, a) * r0, n);
    const uint32_t i1 = Push(mesh, from + Round(side, up, b) * r0, n);
    const uint32_t i2 = Push(mesh, to + Round(side, up, b) * r1, n);
    const uint32_t i3 = Push(mesh, to + Round(side, up, a) * r1, n);
    mesh.indices.insert(mesh.indices.end(), {i0, i2, i1, i0, i3, i2});
  }
  // Caps, wound to face away from the prism.
  for (const bool end : {false, true}) {
    const hive::Vector3 centre = end ? to : from;
    const float r = end ? r1 : r0;
    const hive::Vector3 n = end ? axis : -axis;
    const uint32_t c = Push(mesh, centre, n);
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < kSides; ++i) Push(mesh, centre + Round(side, up, step * static_cast<float>(i)) * r, n);
    for (uint32_t i = 0; i < kSides; ++i) {
      const uint32_t a = first + i;
      const uint32_t b = first + (i + 1) % kSides;
      if (end) {
        mesh.indices.insert(mesh.indices.end(), {c, a, b});
      } else {
        mesh.indices.insert(mesh.indices.end(), {c, b, a});
      }
    }
  }
}

hive::Mesh Named(const char* name) {
  hive::Mesh mesh;
  mesh.name = name;
  mesh.primitive = hive::MeshPrimitive::Custom;
  return mesh;
}

}  // namespace

hive::Mesh HammerHandleMesh() {
  hive::Mesh mesh = Named("hammer_handle");
  // A grip a little thicker than the shaft, and the shaft narrowing towards the head.
  AddPrism(mesh, {0, 0, 0}, {0, 0.28f, 0}, 0.06f, 0.06f, {1, 0, 0});
  AddPrism(mesh, {0, 0.28f, 0}, {0, 0.9f, 0}, 0.05f, 0.04f, {1, 0, 0});
  return mesh;
}

hive::Mesh HammerHeadMesh() {
  hive::Mesh mesh = Named("hammer_head");
  // A striking face on each end, wider than the block between them.
  constexpr float y = kHammerHeadHeight;
  AddPrism(mesh, {-0.3f, y, 0}, {-0.22f, y, 0}, 0.15f, 0.15f, {0, 0, 1});
  AddPrism(mesh, {-0.22f, y, 0}, {0.22f, y, 0}, 0.13f, 0.13f, {0, 0, 1});
  AddPrism(mesh, {0.22f, y, 0}, {0.3f, y, 0}, 0.15f, 0.15f, {0, 0, 1});
  return mesh;
}

}  // namespace stackhive
