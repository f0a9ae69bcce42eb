#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/mesh.hpp"

namespace hive {

// Marks on a vertex's `top`: the faces that show the material's picture, and the upright sides of a
// hex prism, which show its side strip. Other faces are 0.
inline constexpr float kPictureFace = 1.0f;
inline constexpr float kSideFace = 0.5f;

// One vertex as the GPU reads it; `top` says which part of the picture its face shows.
struct MeshVertex {
  float position[3] = {0, 0, 0};
  float normal[3] = {0, 1, 0};
  float uv[2] = {0, 0};
  float top = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

// A flat-topped hexagonal prism (corners on +-x), radius 0.5, from y -0.5 to 0.5, with a bevel of
// `bevel` round its top and bottom edges; both caps carry uv over the unit square, and the upright
// sides uv over each face, marked kSideFace.
MeshData BuildHexPrism(float bevel = 0.06f);
// A unit cube centred on the origin, every face mapped over the whole picture.
MeshData BuildCube();
// A unit square in the xy plane facing -z (towards a camera in front of it).
MeshData BuildQuad();
// A flat disc in the xz plane, radius 0.5, for soft shadows.
MeshData BuildDisc(int segments = 24);
// The shape for a mesh: its primitive, or its own arrays for custom meshes.
MeshData BuildMesh(const Mesh& mesh);

}  // namespace hive
