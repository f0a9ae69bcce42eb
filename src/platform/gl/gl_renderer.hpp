#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/world.hpp"
#include "platform/gl/plane_buckets.hpp"

namespace hive {
struct Mesh;
struct Texture;
class Canvas;
class Transform;
class Image;
class MeshRenderer;
class Text3D;
struct OnScreenAd;
struct SpriteData;
}  // namespace hive

namespace hive::gl {

class CaptureTarget;
class PictureAtlas;

// Draws a world's scene through its main camera and its root canvases, reading components only.
// Renderers that share a mesh, a picture and a blend mode go out as one instanced draw. Needs a
// current OpenGL ES 3.0 context for its whole life.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and bakes the font; false with `error` set when the context cannot.
  bool Init(const std::string& fontPath, std::string& error);
  // Draws one frame into the bound framebuffer, in a viewport of the given size in pixels starting
  // `originX` pixels from its left edge and `originY` from its bottom (the rest shows the sky): Record, then Submit.
  void Render(World& world, int width, int height, int originX = 0, int originY = 0);
  // Gathers what the frame draws into instance lists, on the CPU (first sightings of a mesh or a
  // picture also upload it).
  void Record(World& world, int width, int height);
  // A digest of what the last Record gathered: equal keys draw equal pictures, so a host can leave
  // a still frame on screen instead of drawing it again.
  uint64_t frameKey() const { return frameKey_; }
  // Issues the recorded draws.
  void Submit(World& world, int width, int height, int originX = 0, int originY = 0);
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
  struct Batch;
  struct Font;
  struct UiInstance;
  struct ShadowSpot;
  struct Plate;
  struct TextureSlot {
    std::shared_ptr<const Texture> texture;
    uint32_t id = 0;
  };

  GpuMesh& MeshFor(const Mesh& mesh);
  GpuMesh& DiscMesh();
  uint32_t TextureFor(const std::shared_ptr<Texture>& texture);
  void AddShadowFor(const Transform& caster);
  void AddPlate(const Transform& plate);
  void RecordShadows();
  void RecordLabels3D(World& world, int width, int height);
  void RecordScene(World& world);
  // Issues the recorded draws for a frame of `width` x `height` into the given viewport.
  void Draw(World& world, int width, int height, int viewportX, int viewportY, int viewportWidth, int viewportHeight);
  void DrawScene(World& world, bool overlays);
  void RecordCanvas(Canvas& canvas);
  struct UiBranch;
  struct UiPathStep;
  void RecordUiTree(Transform& node, const UiBranch& up);
  // Follows the anchors of the elements on the walk's path down to the current one that have not
  // followed them yet this walk, as a screen rect query of the current one would.
  void FollowUiPath();
  void RecordText(std::vector<UiInstance>& out, Rect rect, const std::string& text, float pixelSize, int alignment,
                  Color color, float depth);
  // The ad layer: the network's card and banners, over everything else (gl_ad_layer.cpp).
  void RecordAdLayer(World& world, int width, int height);
  void RecordAdCard(const OnScreenAd& card, int width, int height);
  // The ad layer's pieces: a plain rounded shape (or a button's, lit from above), a picture, a line of text.
  void AddAdShape(Rect rect, Color color, float radius, bool button = false);
  void AddAdPicture(Rect rect, const std::shared_ptr<const SpriteData>& picture, Color tint);
  void AddAdText(Rect rect, const std::string& text, float pixelSize, Color color);
  void AddAdLines(Rect box, const std::string& text, float size, Color color);
  // How wide a line of text comes out at `pixelSize`.
  float TextWidth(const std::string& text, float pixelSize) const;
  void DrawUi(const std::vector<UiInstance>& quads, int width, int height, bool depthTested);
  uint64_t KeyOf(World& world, int width, int height) const;

  uint32_t sceneProgram_ = 0;
  uint32_t uiProgram_ = 0;
  uint32_t instanceBuffer_ = 0;
  uint32_t uiVao_ = 0;
  uint32_t uiQuadBuffer_ = 0;
  uint32_t uiInstanceBuffer_ = 0;
  uint32_t whiteTexture_ = 0;
  std::map<const Mesh*, std::unique_ptr<GpuMesh>> customMeshes_;
  std::map<int, std::unique_ptr<GpuMesh>> primitiveMeshes_;
  std::map<const Texture*, TextureSlot> textures_;
  std::vector<Batch> batches_;
  std::vector<ShadowSpot> shadowSpots_;
  std::vector<Plate> plates_;
  PlaneBuckets spotBuckets_;
  PlaneBuckets plateBuckets_;
  int shadowBatch_ = -1;
  std::vector<UiInstance> ui_;
  std::vector<UiInstance> labels3d_;
  std::vector<UiInstance> adLayer_;
  std::vector<Canvas*> canvases_;
  std::vector<UiPathStep> uiPath_;
  // How many steps of the path, from the top, have followed their anchors.
  size_t uiFollowed_ = 0;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Text3D*> labels_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<PictureAtlas> pictures_;
  std::unique_ptr<CaptureTarget> capture_;
  int drawCalls_ = 0;
  bool software_ = false;
  int pixelBudget_ = 0;
  std::unique_ptr<CaptureTarget> reduced_;
  uint64_t frameKey_ = 0;
  // The light the recorded frame is drawn with.
  Vector3 lightDirection_{0, -1, 0};
  Color lightColor_ = Color::white();
};

}  // namespace hive::gl
