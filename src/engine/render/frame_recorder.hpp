#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/frame_list.hpp"
#include "engine/render/glyph_font.hpp"
#include "engine/render/picture_atlas.hpp"
#include "engine/render/plane_buckets.hpp"
#include "engine/ui/canvas_group.hpp"

namespace hive {

class Canvas;
class MeshRenderer;
class RectTransform;
class Text3D;
class Transform;
class World;
struct Mesh;
struct OnScreenAd;
struct SpriteData;
struct Texture;

// Turns a world's frame into a FrameList: the scene through its main camera (meshes by batch, and the
// shadows), the labels in the scene, the root canvases and the ad layer, with every place, size,
// colour and look decided here, so that a backend only uploads what the slots name and draws the
// lists. Reads components only (the interface's anchors are brought up to date as a rect query
// would); keeps its lists from frame to frame, so a frame like the last one allocates nothing.
class FrameRecorder {
 public:
  FrameRecorder();
  ~FrameRecorder();
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Bakes the labels' font (see GlyphFont::Load).
  bool LoadFont(const std::string& path) { return font_.Load(path); }
  // Records a frame of `width` x `height` pixels.
  void Record(World& world, int width, int height);
  const FrameList& frame() const { return frame_; }

  // What the batches' slots name, in slot order; a slot once given keeps its meaning, so a backend
  // uploads each new one once, right after the Record that named it. Primitive meshes share a slot
  // per shape.
  const std::vector<const Mesh*>& meshes() const { return meshSlots_; }
  // Slot 0 is none; a texture without pixels takes it, with one warning.
  const std::vector<std::shared_ptr<const Texture>>& textures() const { return textureSlots_; }
  GlyphFont& font() { return font_; }
  PictureAtlas& pictures() { return pictures_; }

 private:
  struct ShadowSpot {
    Vector3 foot;
    float radius = 0;
    float strength = 1;
  };
  // The top face of a renderer that receives shadows: its centre and radius.
  struct Plate {
    Vector3 centre;
    float radius = 0;
  };
  struct UiBranch;
  // An object on the path from the top of the hierarchy down to the node being recorded, with what a
  // screen rect query below it would bring up to date: its canvas's transform and its anchors.
  struct UiPathStep {
    Canvas* canvas = nullptr;
    RectTransform* rectTransform = nullptr;
    Rect parentRect;
    bool parentRectKnown = false;
  };

  uint32_t MeshSlot(const Mesh& mesh);
  uint32_t TextureSlot(const std::shared_ptr<Texture>& texture);
  void RecordScene(World& world);
  void AddShadowFor(const Transform& caster);
  void AddPlate(const Transform& plate);
  void RecordShadows();
  void RecordLabels3D(World& world);
  void RecordCanvas(Canvas& canvas);
  void RecordUiTree(Transform& node, const UiBranch& up);
  // Follows the anchors of the elements on the walk's path down to the current one that have not
  // followed them yet this walk, as a screen rect query of the current one would.
  void FollowUiPath();
  // The ad layer: the network's card and banners, over everything else (frame_ad_layer.cpp).
  void RecordAdLayer(World& world);
  void RecordAdCard(const OnScreenAd& card);
  // The ad layer's pieces: a plain rounded shape (or a button's, lit from above), a picture, a line of text.
  void AddAdShape(Rect rect, Color color, float radius, bool button = false);
  void AddAdPicture(Rect rect, const std::shared_ptr<const SpriteData>& picture, Color tint);
  void AddAdText(Rect rect, const std::string& text, float pixelSize, Color color);
  void AddAdLines(Rect box, const std::string& text, float size, Color color);
  uint64_t KeyOfFrame() const;

  FrameList frame_;
  GlyphFont font_;
  PictureAtlas pictures_;
  std::vector<const Mesh*> meshSlots_;
  // The slot of each primitive shape, kNoSlot until one is seen.
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  std::array<uint32_t, 4> primitiveSlots_{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
  std::map<const Mesh*, uint32_t> customSlots_;
  std::vector<std::shared_ptr<const Texture>> textureSlots_;
  // Every texture seen, kept alive so that no later one can take its address, with its slot.
  std::map<const Texture*, std::pair<std::shared_ptr<const Texture>, uint32_t>> textureSeen_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Text3D*> labels_;
  std::vector<Canvas*> canvases_;
  std::vector<ShadowSpot> shadowSpots_;
  std::vector<Plate> plates_;
  PlaneBuckets spotBuckets_;
  PlaneBuckets plateBuckets_;
  int shadowBatch_ = -1;
  std::vector<UiPathStep> uiPath_;
  // How many steps of the path, from the top, have followed their anchors.
  size_t uiFollowed_ = 0;
};

}  // namespace hive
