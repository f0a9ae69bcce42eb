#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace hive {

// Shapes a renderer can build itself; Custom meshes carry their own arrays.
enum class MeshPrimitive { HexPrism, Cube, Quad, Sphere, Custom };

// How a HexPrism wears its material's picture: both caps show it whole; the upright sides show the
// picture's rows below this fraction of its height (the side strip), darkened, with a light mark where the
// strip is see-through; the bevels show the colour of its bottom-left corner, darkened.
inline constexpr float kHexPrismSideStrip = 0.11f;

struct Mesh {
  std::string name;
  MeshPrimitive primitive = MeshPrimitive::Custom;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> indices;  // triangles, three per face

  static Mesh Primitive(MeshPrimitive kind, std::string name) {
    Mesh mesh;
    mesh.name = std::move(name);
    mesh.primitive = kind;
    return mesh;
  }
};

}  // namespace hive
