/*
 * Checks the geometry of the engine's primitive meshes by measuring the vertices the builders
 * return, with no renderer involved. The hexagonal prism is built afresh in each of its tests and
 * judged on its outline, its caps and its side normals. The last two tests look at index lists:
 * those of the built shapes, and those of a custom mesh passed through BuildMesh.
 */
#include "engine/render/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hive {
namespace {

Vector3 PositionOf(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

TEST(HexPrismMesh, FitsTheUnitPrismWithCornersOnTheXAxis) {
  const MeshData mesh = BuildHexPrism();
  // The heights start beyond the opposite limits, so the first vertex replaces them.
  float maxX = 0, maxZ = 0, minY = 1, maxY = -1;
  for (const MeshVertex& v : mesh.vertices) {
    const Vector3 p = PositionOf(v);
    maxX = std::max(maxX, std::fabs(p.x));
    maxZ = std::max(maxZ, std::fabs(p.z));
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(maxX, 0.5f, 1e-5f);
  // Flat-topped: the widest point along z is an edge, not a corner.
  EXPECT_NEAR(maxZ, 0.5f * std::sqrt(3.0f) / 2.0f, 1e-5f);
  EXPECT_NEAR(minY, -0.5f, 1e-6f);
  EXPECT_NEAR(maxY, 0.5f, 1e-6f);
}

// A tile turns over on its way between stacks, so the bottom must look like the top.
TEST(HexPrismMesh, BothCapsAreSmallerThanTheBodyByTheBevelAndCarryThePicture) {
  const MeshData mesh = BuildHexPrism(0.08f);
  int up = 0, down = 0;
  for (const MeshVertex& v : mesh.vertices) {
    const Vector3 p = PositionOf(v);
    if (v.top > 0.5f) {
      EXPECT_NEAR(std::fabs(p.y), 0.5f, 1e-6f);
      // 0.42 is the corner radius 0.5 less the bevel of 0.08 passed above.
      EXPECT_LE(std::hypot(p.x, p.z), 0.42f + 1e-5f);
      EXPECT_GE(v.uv[0], 0.0f);
      EXPECT_LE(v.uv[0], 1.0f);
      EXPECT_NEAR(v.normal[1], p.y > 0 ? 1.0f : -1.0f, 1e-6f);
      (p.y > 0 ? up : down) += 1;
    }
  }
  EXPECT_GT(up, 0);
  EXPECT_EQ(up, down);
  // Turned half over about x, a point of the bottom cap shows the picture the top shows there.
  for (const MeshVertex& v : mesh.vertices) {
    if (v.top > 0.5f && v.position[1] < 0) {
      // At x = 0.2, z = 0.1 the picture coordinates are (0.7, 0.4): z counts negatively on this
      // cap.
      EXPECT_NEAR(v.uv[0], v.position[0] + 0.5f, 1e-6f);
      EXPECT_NEAR(v.uv[1], -v.position[2] + 0.5f, 1e-6f);
    }
  }
}

TEST(HexPrismMesh, SideNormalsPointAwayFromTheAxisAndOnlyUprightSidesShowTheSideStrip) {
  const MeshData mesh = BuildHexPrism();
  int upright = 0;
  for (const MeshVertex& v : mesh.vertices) {
    const Vector3 p = PositionOf(v);
    // The dot product of normal and position across the axis: positive means the normal points
    // outward.
    const float radial = v.normal[0] * p.x + v.normal[2] * p.z;
    if (std::fabs(v.normal[1]) < 0.999f) {
      EXPECT_GT(radial, 0.0f);
    }
    const bool isUpright = std::fabs(v.normal[1]) < 1e-5f;
    EXPECT_EQ(v.top == kSideFace, isUpright) << "at y " << p.y;
    upright += isUpright;
  }
  // Six sides with four vertices each.
  EXPECT_EQ(upright, 24);
}

TEST(PrimitiveMeshes, IndicesStayInsideTheirVertices) {
  for (const MeshData& mesh : {BuildHexPrism(), BuildCube(), BuildQuad(), BuildDisc()}) {
    // An empty list would pass the two checks below, so it is ruled out first.
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (uint16_t i : mesh.indices) EXPECT_LT(i, mesh.vertices.size());
  }
}

TEST(PrimitiveMeshes, CustomMeshesKeepTheirOwnArrays) {
  Mesh custom;
  custom.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  custom.indices = {0, 1, 2};
  const MeshData data = BuildMesh(custom);
  ASSERT_EQ(data.vertices.size(), 3u);
  EXPECT_EQ(data.vertices[1].position[0], 1.0f);
  EXPECT_EQ(data.indices, (std::vector<uint16_t>{0, 1, 2}));
}

}  // namespace
}  // namespace hive
