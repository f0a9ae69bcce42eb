#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace hive {

// Shapes a renderer can build itself; Custom meshes carry their own arrays.
enum class MeshPrimitive { HexPrism, Cube, Quad, Sphere, Custom };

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
