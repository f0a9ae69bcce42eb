#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace hive {

// One renderer in a batch, as a backend hands it to the GPU: its model matrix (column-major) and colour.
struct MeshInstance {
  std::array<float, 16> model{};
  std::array<float, 4> color{};
};

// What a quad shows, its params[1]: a plain shape with rounded corners, a glyph of the font's atlas
// (coverage in its red channel), a picture of the pictures' atlas tinted by the colour, or a
// button's shape, lit from above.
inline constexpr float kShapeQuad = 0;
inline constexpr float kGlyphQuad = 1;
inline constexpr float kPictureQuad = 2;
inline constexpr float kButtonQuad = 3;

// A screen-aligned rectangle of the interface, a label or the ad layer, in pixels from the frame's
// bottom left corner.
struct Quad {
  std::array<float, 4> rect{};  // x, y, width, height
  std::array<float, 4> uv{};    // u0, v0, u1, v1 in the atlas its kind reads
  std::array<float, 4> color{};
  // Corner radius in pixels, kind, depth (-1 to 1; 0 off the scene) and the turn about its centre in
  // radians, anticlockwise.
  std::array<float, 4> params{};
};

// The scene is drawn in three passes, each over the batches in list order: the opaque ones, then the
// shadows (on the board, under whatever else is see-through), then the other see-through ones.
enum class ScenePass { Opaque, Shadows, SeeThrough };
inline constexpr ScenePass kScenePasses[] = {ScenePass::Opaque, ScenePass::Shadows, ScenePass::SeeThrough};

// Renderers that share a mesh, a texture and a blend mode, drawn as one.
struct MeshBatch {
  // Slots of FrameRecorder::meshes() and textures(); texture 0 is none (plain colour).
  uint32_t mesh = 0;
  uint32_t texture = 0;
  bool transparent = false;
  // Soft round shadows, drawn on the board under whatever else is see-through.
  bool shadow = false;
  // Drawn after the canvases (still behind nearer scene geometry).
  bool overlay = false;
  std::vector<MeshInstance> instances;

  bool textured() const { return texture != 0; }
  // Whether it draws in `pass` of the scene drawn before the canvases (overlays false) or after them.
  bool DrawsIn(ScenePass pass, bool overlays) const {
    if (instances.empty() || overlay != overlays) return false;
    if (pass == ScenePass::Opaque) return !transparent;
    return pass == ScenePass::Shadows ? shadow : transparent && !shadow;
  }
};

// How the scene is seen and lit.
struct FrameView {
  int width = 0, height = 0;
  // Without a main camera only the sky and the screen's quads are drawn.
  bool camera = false;
  Matrix4x4 viewProj;
  Vector3 eye;
  Color sky = Color::black();
  // The scene's light while it is on, else a plain white one from above and behind.
  Vector3 lightDirection{0.3f, -1.0f, 0.5f};
  Color lightColor = Color::white();
};

// Everything one frame draws, in drawing order: the sky, the batches' scene passes, the scene's labels
// (depth-tested, so nearer stacks hide them), the canvases, the passes of the batches marked to draw
// over them, and the ad layer over all.
struct FrameList {
  FrameView view;
  // Kept from frame to frame in the order first seen; a batch with no instances draws nothing.
  std::vector<MeshBatch> batches;
  std::vector<Quad> labels;
  std::vector<Quad> ui;
  std::vector<Quad> adLayer;
  // A digest of all of the above: equal keys draw equal pictures, so a host can leave a still frame on
  // screen instead of drawing it again.
  uint64_t key = 0;
};

}  // namespace hive
