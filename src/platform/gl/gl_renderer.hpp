#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_list.hpp"
#include "engine/render/frame_recorder.hpp"

namespace hive {
class World;
}  // namespace hive

namespace hive::gl {

class CaptureTarget;

// Draws the frame lists the engine's FrameRecorder makes of a world: it uploads the meshes, textures,
// pictures and font the lists name and issues one instanced draw per batch and one per list of
// quads. Needs a current OpenGL ES 3.0 context for its whole life.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and bakes the font; false with `error` set when the context cannot.
  bool Init(const std::string& fontPath, std::string& error);
  // Init's two halves, for a host that spreads its start over frames: the shaders, buffers and picture
  // texture (false with `error` set when the context cannot), then the labels' font.
  bool InitDrawing(std::string& error);
  void BakeFont(const std::string& fontPath) { BakeFont(PrepareFont(fontPath)); }
  // The labels' font baked, and natively its atlas's smaller copies made, without a context.
  struct PreparedFont {
    GlyphFont font;
    std::vector<std::vector<uint8_t>> levels;
  };
  // Needs no context, so a host can call it on another thread while its window opens, before any world
  // exists to take its one warning (no font); BakeFont takes what it made.
  static PreparedFont PrepareFont(const std::string& fontPath);
  void BakeFont(PreparedFont prepared);
  // Draws one frame into the bound framebuffer, in a viewport of the given size in pixels starting
  // `originX` pixels from its left edge and `originY` from its bottom (the rest shows the sky): Record, then Submit.
  void Render(World& world, int width, int height, int originX = 0, int originY = 0);
  // Records what the frame draws (FrameRecorder::Record) and uploads what it sees for the first time.
  void Record(World& world, int width, int height);
  // Paints and resamples a picture into its slot of the atlas before a frame shows it, so that the frame that
  // first does is not held for it; the next Record uploads it.
  void PlaceAhead(const std::shared_ptr<const SpriteData>& picture) { recorder_.pictures().FindSprite(picture); }
  // The last recorded frame's digest (FrameList::key).
  uint64_t frameKey() const { return recorder_.frame().key; }
  // Draws the recorded frame into the bound framebuffer's viewport at (originX, originY).
  void Submit(int originX = 0, int originY = 0);
  // Draw calls issued by the last Render, scene and canvases together.
  int drawCalls() const { return drawCalls_; }
  // Whether the context draws on the processor (llvmpipe, softpipe, SwiftShader), as its
  // GL_RENDERER string says.
  bool software() const { return software_; }
  static bool IsSoftwareRenderer(const char* rendererName);
  // Submit draws a frame of more than `pixels` pixels at a reduced size and stretches it over its
  // viewport (0: always at full size). Captures stay at full size.
  void SetPixelBudget(int pixels) { pixelBudget_ = pixels; }
  // Reads the bound framebuffer back, rows top to bottom, RGBA8.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  // Draws one frame of the given size offscreen with 4x multisampling and reads it back resolved, as
  // ReadPixels does; the window's framebuffer is left as it was. Empty when the context cannot make
  // an offscreen picture of that size.
  std::vector<uint8_t> Capture(World& world, int width, int height);

 private:
  struct GpuMesh;

  void UploadMesh(const Mesh& mesh);
  // Uploads the meshes, textures and pictures the recorder named since the last frame.
  void UploadArrivals();
  // Issues the recorded draws into the given viewport.
  void Draw(int viewportX, int viewportY, int viewportWidth, int viewportHeight);
  void DrawScene(bool overlays);
  void DrawQuads(const std::vector<Quad>& quads, bool depthTested);
  // The levels of an atlas slot below its first: 256 pixels a side down to 1.
  static constexpr int kSlotLevels = 8;
#ifndef __EMSCRIPTEN__
  // Copies a picture into its slot of the atlas with the slot's smaller copies.
  void PlaceLevels(const PlacedPicture& picture);
  // Makes the atlas's levels smaller than a slot again from each slot's last pixel.
  void PlaceCoarseLevels();
  // The level where each slot is one pixel, 8 x 8, RGBA.
  std::array<uint8_t, static_cast<size_t>(PictureAtlas::kSlots) * 4> coarse_{};
#endif

  FrameRecorder recorder_;
  uint32_t sceneProgram_ = 0;
  uint32_t uiProgram_ = 0;
  uint32_t instanceBuffer_ = 0;
  uint32_t uiVao_ = 0;
  uint32_t uiQuadBuffer_ = 0;
  uint32_t uiInstanceBuffer_ = 0;
  uint32_t whiteTexture_ = 0;
  uint32_t fontTexture_ = 0;
  uint32_t picturesTexture_ = 0;
  // Pictures arrived since the pictures' smaller copies were last made.
  bool picturesStale_ = false;
  // By the recorder's slots.
  std::vector<std::unique_ptr<GpuMesh>> meshes_;
  std::vector<uint32_t> textures_;
  std::unique_ptr<CaptureTarget> capture_;
  int drawCalls_ = 0;
  bool software_ = false;
  int pixelBudget_ = 0;
  std::unique_ptr<CaptureTarget> reduced_;
};

}  // namespace hive::gl
