/*
 * Builds vertex and index lists for the primitive shapes and brings custom meshes into the same
 * layout. BuildMesh picks the builder by the mesh's primitive, while BuildDisc is a separate entry
 * point. The builders append through Push, whose returned index is what the triangles are made of.
 * Quads do not share vertices with their neighbours, which keeps their edges hard under flat
 * normals. Indices are 16 bits wide, so a mesh can address at most 65536 vertices.
 */
#include "engine/render/mesh_builder.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace hive {

namespace {

constexpr float kRadius = 0.5f;
constexpr float kHalfHeight = 0.5f;

MeshVertex Vertex(Vector3 p, Vector3 n, Vector2 uv, float top) {
  MeshVertex v;
  v.position[0] = p.x;
  v.position[1] = p.y;
  v.position[2] = p.z;
  v.normal[0] = n.x;
  v.normal[1] = n.y;
  v.normal[2] = n.z;
  v.uv[0] = uv.x;
  v.uv[1] = uv.y;
  v.top = top;
  return v;
}

uint16_t Push(MeshData& mesh, const MeshVertex& v) {
  mesh.vertices.push_back(v);
  return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// A quad a-b-c-d (in order round its edge) with one flat normal.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, float top = 0) {
  // The order of the corners also sets the uv: a is the picture's (0, 0) corner and c its (1, 1),
  // so passing them from another start turns the picture on the face.
  const uint16_t i0 = Push(mesh, Vertex(a, normal, {0, 0}, top));
  const uint16_t i1 = Push(mesh, Vertex(b, normal, {1, 0}, top));
  const uint16_t i2 = Push(mesh, Vertex(c, normal, {1, 1}, top));
  const uint16_t i3 = Push(mesh, Vertex(d, normal, {0, 1}, top));
  mesh.indices.insert(mesh.indices.end(), {i0, i1, i2, i0, i2, i3});
}

// Corner 0 lies on +x and corner 3 on -x; corner 1 at radius 0.5 is about (0.25, y, 0.433). The
// wrap by 6 lets callers ask for i + 1 on the last side and get corner 0 exactly, leaving no seam.
Vector3 Corner(int i, float radius, float y) {
  const float angle = static_cast<float>(i % 6) * 60.0f * Mathf::Deg2Rad;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A flat hexagon fan at height y. Both caps carry the picture: a tile flips over on its way to another
// stack, and the bottom cap's picture is mirrored in z so a tile turned about x looks as it did.
void AddHexCap(MeshData& mesh, float radius, float y, bool up) {
  const Vector3 normal = up ? Vector3::up() : Vector3::down();
  const float top = 1.0f;
  // The uv comes from the position and not from the cap's radius, so a bevel crops the picture
  // instead of shrinking it: at radius 0.44, u runs from 0.06 to 0.94.
  const auto uvOf = [up](Vector3 p) { return Vector2{p.x + 0.5f, up ? p.z + 0.5f : 0.5f - p.z}; };
  const uint16_t centre = Push(mesh, Vertex({0, y, 0}, normal, {0.5f, 0.5f}, top));
  uint16_t first = 0;
  for (int i = 0; i < 6; ++i) {
    const Vector3 p = Corner(i, radius, y);
    const uint16_t index = Push(mesh, Vertex(p, normal, uvOf(p), top));
    if (i == 0) first = index;
  }
  for (int i = 0; i < 6; ++i) {
    const auto a = static_cast<uint16_t>(first + i);
    const auto b = static_cast<uint16_t>(first + (i + 1) % 6);
    mesh.indices.insert(mesh.indices.end(), {centre, a, b});
  }
}

// A band of six quads from ring (r0, y0) to ring (r1, y1), normals facing outwards.
void AddHexBand(MeshData& mesh, float r0, float y0, float r1, float y1, float top = 0) {
  for (int i = 0; i < 6; ++i) {
    const Vector3 a = Corner(i, r0, y0), b = Corner(i + 1, r0, y0);
    const Vector3 c = Corner(i + 1, r1, y1), d = Corner(i, r1, y1);
    // The cross product of a diagonal and the lower edge is square to the face, but its sign
    // depends on which ring comes first. It is compared with the direction from the axis to the
    // edge's middle, in x and z alone since that point's y is just a height, and flipped if it
    // points inwards.
    Vector3 normal = Cross(c - a, b - a).normalized();
    const Vector3 outward = (a + b) * 0.5f;
    if (normal.x * outward.x + normal.z * outward.z < 0) normal = -normal;
    AddQuad(mesh, a, b, c, d, normal, top);
  }
}

}  // namespace

MeshData BuildHexPrism(float bevel) {
  MeshData mesh;
  // The limit keeps the caps at least 0.25 in radius and the sides at least 0.5 high. The default
  // 0.06 gives caps of radius 0.44 and sides from y -0.44 to 0.44, 86 vertices in all.
  const float b = Mathf::Clamp(bevel, 0.0f, 0.25f);
  AddHexCap(mesh, kRadius - b, kHalfHeight, true);
  AddHexCap(mesh, kRadius - b, -kHalfHeight, false);
  // Without a bevel both rings would coincide, giving quads with no area and no direction for a
  // normal.
  if (b > 0) AddHexBand(mesh, kRadius - b, -kHalfHeight, kRadius, -kHalfHeight + b);
  AddHexBand(mesh, kRadius, -kHalfHeight + b, kRadius, kHalfHeight - b, kSideFace);
  if (b > 0) AddHexBand(mesh, kRadius, kHalfHeight - b, kRadius - b, kHalfHeight);
  return mesh;
}

MeshData BuildCube() {
  MeshData mesh;
  const float h = 0.5f;
  // The faces towards +y and -z are marked 1 as picture faces; the other four have the same uv but
  // keep the default mark 0.
  AddQuad(mesh, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, Vector3::up(), 1);
  AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, Vector3::down());
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1}, 1);
  AddQuad(mesh, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  AddQuad(mesh, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  return mesh;
}

MeshData BuildQuad() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}, 1);
  return mesh;
}

MeshData BuildDisc(int segments) {
  MeshData mesh;
  // Fewer than three segments would enclose no area, so three is the least.
  const int n = segments < 3 ? 3 : segments;
  const uint16_t centre = Push(mesh, Vertex({0, 0, 0}, Vector3::up(), {0, 0}, 0));
  for (int i = 0; i < n; ++i) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    // uv.x carries the distance from the centre, so the shader can fade the rim.
    Push(mesh, Vertex({0.5f * std::cos(angle), 0, 0.5f * std::sin(angle)}, Vector3::up(), {1, 0}, 0));
  }
  for (int i = 0; i < n; ++i) {
    const auto a = static_cast<uint16_t>(1 + i);
    // The centre is vertex 0 and the rim starts at 1, so the last triangle wraps back to 1: with
    // 24 segments it is 0, 24, 1.
    const auto b = static_cast<uint16_t>(1 + (i + 1) % n);
    mesh.indices.insert(mesh.indices.end(), {centre, a, b});
  }
  return mesh;
}

MeshData BuildMesh(const Mesh& mesh) {
  switch (mesh.primitive) {
    case MeshPrimitive::HexPrism:
      return BuildHexPrism();
    case MeshPrimitive::Cube:
      return BuildCube();
    case MeshPrimitive::Quad:
      return BuildQuad();
    case MeshPrimitive::Sphere:
      return BuildCube();
    case MeshPrimitive::Custom:
      break;
  }
  MeshData data;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    // Normals and uv may be shorter than the vertex list: the rest get an upward normal and a
    // default uv. The mark 1 makes the whole custom mesh show the material's picture.
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    data.vertices.push_back(Vertex(mesh.vertices[i], n, uv, 1));
  }
  // Custom indices must be below 65536 to keep their value in the 16-bit list.
  for (uint32_t index : mesh.indices) data.indices.push_back(static_cast<uint16_t>(index));
  return data;
}

}  // namespace hive
