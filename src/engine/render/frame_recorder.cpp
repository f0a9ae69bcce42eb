#include "engine/render/frame_recorder.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/camera/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/same_bits.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text3d.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

// Spreads every bit of a word over all 64 (a bijection), so that a change in a float's sign bit
// reaches the low bits too.
uint64_t Spread(uint64_t w) {
  w ^= w >> 30;
  w *= 0xbf58476d1ce4e5b9ull;
  w ^= w >> 27;
  w *= 0x94d049bb133111ebull;
  return w ^ (w >> 31);
}

// Folds bytes into a running 64-bit hash, a word at a time. The running value is turned between
// words, so changes in two words do not cancel.
uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
  constexpr uint64_t kOdd = 0x9e3779b97f4a7c15ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  const auto fold = [&hash](uint64_t word) { hash = std::rotl(hash ^ Spread(word), 29) * kOdd; };
  // Whole words are read as such; a short last one is padded with zeros.
  size_t i = 0;
  for (uint64_t word = 0; i + 8 <= size; i += 8) {
    std::memcpy(&word, bytes + i, 8);
    fold(word);
  }
  if (i < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    fold(word);
  }
  return Spread(hash ^ size);
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A graphic's colour as drawn, given the fade carried down to it: Graphic::drawColor's.
Color ShownColor(const Graphic& graphic, CanvasGroup::Fade fade) {
  if (!fade.exact()) return graphic.drawColor();
  Color c = graphic.color;
  c.a *= fade.alpha;
  return c;
}

// The fade of `object` as a walk from the top of the hierarchy brings it down.
CanvasGroup::Fade FadeOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  return CanvasGroup::FadeBelow(object, parent != nullptr ? FadeOf(*parent) : CanvasGroup::Fade{});
}

float WorkOutTurn(const Quaternion& rotation) {
  return Mathf::DeltaAngle(0, rotation.eulerAngles().z) * Mathf::Deg2Rad;
}

// How far a graphic of this world rotation turns about its centre on screen, in radians. Most are
// not turned at all, and an exact identity rotation turns them as far as it always does.
float TurnOf(const Quaternion& rotation) {
  static const float kUnturned = WorkOutTurn(Quaternion::identity());
  if (SameBits(rotation, Quaternion::identity())) return kUnturned;
  return WorkOutTurn(rotation);
}

// The flat disc the shadows are drawn with, as a mesh of its own.
const Mesh& ShadowDisc() {
  static const Mesh kDisc = [] {
    Mesh m;
    m.name = "shadow_disc";
    const MeshData data = BuildDisc();
    for (const MeshVertex& v : data.vertices) {
      m.vertices.push_back({v.position[0], v.position[1], v.position[2]});
      m.normals.push_back({v.normal[0], v.normal[1], v.normal[2]});
      m.uv.push_back({v.uv[0], v.uv[1]});
    }
    for (uint16_t i : data.indices) m.indices.push_back(i);
    return m;
  }();
  return kDisc;
}

}  // namespace

// What a node of a canvas hands its children: the rect their anchors resolve against (unknown above
// the canvas), its turn and scale in the world, and whether a panel group on it or above may fade them.
struct FrameRecorder::UiBranch {
  Rect parentRect;
  bool parentRectKnown = true;
  bool hasParent = true;
  Quaternion rotation;
  Vector3 lossyScale = Vector3::one();
  CanvasGroup::Fade fade;
  float scale = 1;
};

FrameRecorder::FrameRecorder() { textureSlots_.emplace_back(); }

FrameRecorder::~FrameRecorder() = default;

// Custom meshes go by the mesh itself, primitives by their shape.
uint32_t FrameRecorder::MeshSlot(const Mesh& mesh) {
  uint32_t* slot = mesh.primitive == MeshPrimitive::Custom ? &customSlots_.try_emplace(&mesh, kNoSlot).first->second
                                                           : &primitiveSlots_[static_cast<size_t>(mesh.primitive)];
  if (*slot == kNoSlot) {
    *slot = static_cast<uint32_t>(meshSlots_.size());
    meshSlots_.push_back(&mesh);
  }
  return *slot;
}

// Textures go by the textures themselves, not their names, as pictures do.
uint32_t FrameRecorder::TextureSlot(const std::shared_ptr<Texture>& texture) {
  if (auto it = textureSeen_.find(texture.get()); it != textureSeen_.end()) return it->second.second;
  uint32_t slot = 0;
  if (texture->hasPixels()) {
    slot = static_cast<uint32_t>(textureSlots_.size());
    textureSlots_.push_back(texture);
  } else {
    Debug::LogWarning("texture '" + texture->name + "' has no pixels; it shows its material's colour");
  }
  textureSeen_.emplace(texture.get(), std::make_pair(texture, slot));
  return slot;
}

void FrameRecorder::RecordScene(World& world) {
  for (MeshBatch& b : frame_.batches) b.instances.clear();
  plates_.clear();
  world.FindObjectsOfType(renderers_);
  // At most one shadow spot per renderer: room for all, so that the buckets never grow in a frame.
  spotBuckets_.Reset(0.2f, renderers_.size());
  for (MeshRenderer* renderer : renderers_) {
    if (!renderer->enabled()) continue;
    const auto* filter = renderer->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->mesh) continue;
    const uint32_t mesh = MeshSlot(*filter->mesh);
    const Material* material = renderer->material.get();
    const Color color = material != nullptr ? material->color : Color::white();
    static const std::shared_ptr<Texture> kNoTexture;
    const std::shared_ptr<Texture>& art = material != nullptr ? material->mainTexture() : kNoTexture;
    const uint32_t texture = art ? TextureSlot(art) : 0;
    const bool transparent = color.a < 0.999f;
    const bool overlay = renderer->drawOverUi;
    MeshBatch* batch = nullptr;
    for (MeshBatch& b : frame_.batches) {
      if (b.mesh == mesh && b.texture == texture && b.transparent == transparent && b.overlay == overlay) batch = &b;
    }
    if (batch == nullptr) {
      batch = &frame_.batches.emplace_back();
      batch->mesh = mesh;
      batch->texture = texture;
      batch->transparent = transparent;
      batch->overlay = overlay;
    }
    MeshInstance& instance = batch->instances.emplace_back();
    const Matrix4x4 model = renderer->transform().localToWorldMatrix();
    std::copy(std::begin(model.m), std::end(model.m), instance.model.begin());
    instance.color = {color.r, color.g, color.b, color.a};
    if (renderer->castShadows) AddShadowFor(renderer->transform());
    if (renderer->receiveShadows) AddPlate(renderer->transform());
  }
  RecordShadows();
}

void FrameRecorder::AddPlate(const Transform& plate) {
  const Vector3 scale = plate.lossyScale();
  plates_.push_back({plate.position() + Vector3(0, scale.y * 0.5f, 0), scale.x * 0.5f});
}

// One soft disc under the lowest caster of each column, so a pile of them casts one shadow.
void FrameRecorder::AddShadowFor(const Transform& caster) {
  const Vector3 scale = caster.lossyScale();
  const Vector3 foot = caster.position() - Vector3(0, scale.y * 0.5f, 0);
  // The first spot within 0.2 of the foot; spot feet keep their x and z, so their buckets hold.
  size_t first = SIZE_MAX;
  spotBuckets_.ForEachNear(foot.x, foot.z, [&](uint32_t i) {
    const ShadowSpot& spot = shadowSpots_[i];
    const float dx = spot.foot.x - foot.x, dz = spot.foot.z - foot.z;
    if (dx * dx + dz * dz < 0.04f) first = std::min<size_t>(first, i);
  });
  if (first != SIZE_MAX) {
    ShadowSpot& spot = shadowSpots_[first];
    spot.foot.y = std::min(spot.foot.y, foot.y);
    return;
  }
  spotBuckets_.Add(foot.x, foot.z, static_cast<uint32_t>(shadowSpots_.size()));
  shadowSpots_.push_back({foot, scale.x * 0.62f});
}

// Each column's shadow falls on the nearest receiver below its foot, so a caster held or flying high
// marks the surface under it, fainter the higher it is; with no receiver below, it stays at the foot.
void FrameRecorder::RecordShadows() {
  if (shadowSpots_.empty()) return;
  constexpr float kFade = 4.0f;
  // A spot lies on a plate when within its radius, so buckets as wide as the widest radius find it.
  float widest = 0;
  for (const Plate& plate : plates_) widest = std::max(widest, plate.radius);
  plateBuckets_.Reset(widest, plates_.size());
  for (size_t i = 0; i < plates_.size(); ++i) {
    plateBuckets_.Add(plates_[i].centre.x, plates_[i].centre.z, static_cast<uint32_t>(i));
  }
  for (ShadowSpot& spot : shadowSpots_) {
    // The highest plate under the foot, the first listed of equally high ones.
    const Plate* below = nullptr;
    plateBuckets_.ForEachNear(spot.foot.x, spot.foot.z, [&](uint32_t i) {
      const Plate& plate = plates_[i];
      const float dx = plate.centre.x - spot.foot.x, dz = plate.centre.z - spot.foot.z;
      const bool under = dx * dx + dz * dz < plate.radius * plate.radius && plate.centre.y <= spot.foot.y + 0.02f;
      if (!under) return;
      if (below == nullptr || plate.centre.y > below->centre.y ||
          (plate.centre.y == below->centre.y && &plate < below)) {
        below = &plate;
      }
    });
    if (below == nullptr) continue;
    spot.strength = Mathf::Clamp(1.0f - (spot.foot.y - below->centre.y) / kFade, 0.3f, 1.0f);
    spot.foot.y = below->centre.y;
  }

  if (shadowBatch_ < 0) {
    shadowBatch_ = static_cast<int>(frame_.batches.size());
    MeshBatch& b = frame_.batches.emplace_back();
    b.mesh = MeshSlot(ShadowDisc());
    b.transparent = true;
    b.shadow = true;
  }
  MeshBatch& batch = frame_.batches[static_cast<size_t>(shadowBatch_)];
  for (const ShadowSpot& spot : shadowSpots_) {
    MeshInstance& instance = batch.instances.emplace_back();
    const float d = spot.radius * 2.0f;
    const Matrix4x4 model = Matrix4x4::TRS(spot.foot + Vector3(0, 0.004f, 0), Quaternion::identity(), {d, 1, d});
    std::copy(std::begin(model.m), std::end(model.m), instance.model.begin());
    instance.color = {0, 0, 0, spot.strength};
  }
  shadowSpots_.clear();
}

// Labels in the scene face the camera, so they go out as screen text at their projected place and size.
void FrameRecorder::RecordLabels3D(World& world) {
  const int width = frame_.view.width, height = frame_.view.height;
  const Camera* camera = Camera::MainOf(world);
  if (camera == nullptr || height <= 0) return;
  const float pixelsPerUnitAtOne =
      camera->orthographic
          ? static_cast<float>(height) / (2.0f * camera->orthographicSize)
          : static_cast<float>(height) / (2.0f * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad));
  const Matrix4x4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  world.FindObjectsOfType(labels_);
  for (const Text3D* label : labels_) {
    if (!label->enabled() || label->text.empty()) continue;
    const Vector3 at = label->transform().position();
    const Vector3 screen = camera->WorldToScreenPoint(at);
    if (screen.z <= camera->nearClipPlane) continue;
    const Vector4 clip = viewProj * Vector4{at.x, at.y, at.z, 1.0f};
    const float depth = clip.w != 0 ? clip.z / clip.w : 0.0f;
    const float sx = static_cast<float>(width) / static_cast<float>(std::max(world.screen().width, 1));
    const float sy = static_cast<float>(height) / static_cast<float>(std::max(world.screen().height, 1));
    const float size = label->fontSize * pixelsPerUnitAtOne / (camera->orthographic ? 1.0f : screen.z);
    const float boxWidth = size * static_cast<float>(label->text.size());
    const Rect box{screen.x * sx - boxWidth * 0.5f, screen.y * sy - size * 0.5f, boxWidth, size};
    font_.Layout(frame_.labels, box, label->text, size, TextAlignment::MiddleCenter, label->color, depth);
  }
}

void FrameRecorder::FollowUiPath() {
  for (; uiFollowed_ < uiPath_.size(); ++uiFollowed_) {
    const UiPathStep& step = uiPath_[uiFollowed_];
    if (step.canvas != nullptr) step.canvas->SyncTransform();
    if (step.rectTransform == nullptr) continue;
    if (step.parentRectKnown) {
      step.rectTransform->FollowAnchorsIn(step.parentRect);
    } else {
      step.rectTransform->FollowAnchors();
    }
  }
}

// The world turn, scale and fade of each node are carried down from its parent with the same
// arithmetic the transform's own queries do from the top, and each element on the path follows its
// anchors once, before the first graphic below it is placed: the quads come out as if every graphic
// had asked for its own screen rect.
void FrameRecorder::RecordUiTree(Transform& node, const UiBranch& up) {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return;
  Canvas* const canvas = Canvas::On(object);
  auto* const rectTransform = object.GetComponent<RectTransform>();
  UiBranch down;
  down.rotation = up.hasParent ? (up.rotation * node.localRotation).normalized() : node.localRotation;
  down.lossyScale = up.hasParent ? Vector3::Scale(up.lossyScale, node.localScale) : node.localScale;
  down.fade = CanvasGroup::FadeBelow(object, up.fade);
  down.scale = up.scale;
  if (canvas != nullptr) {
    down.parentRect = canvas->rect();
  } else if (rectTransform != nullptr) {
    down.parentRect = up.parentRectKnown ? rectTransform->RectIn(up.parentRect) : rectTransform->rect();
  } else {
    down.parentRect = up.parentRect;
    down.parentRectKnown = up.parentRectKnown;
  }
  // An element's own rect is the one it hands down.
  const Rect own = down.parentRect;
  uiPath_.push_back({canvas, rectTransform, up.parentRect, up.parentRectKnown});
  const float scale = up.scale;
  if (auto* image = object.GetComponent<Image>(); image != nullptr && image->enabled() && rectTransform != nullptr) {
    FollowUiPath();
    const PictureSlot* picture = pictures_.Find(*image);
    Rect r = rectTransform->ScreenRectOf(own);
    // A turned image is drawn at its own size, turned, rather than filling the box around it.
    const float turn = TurnOf(down.rotation);
    if (turn != 0) {
      const Vector3 size = down.lossyScale;
      const Vector2 centre = r.center();
      r = {centre.x - own.width * size.x * 0.5f, centre.y - own.height * size.y * 0.5f, own.width * size.x,
           own.height * size.y};
    }
    if (picture != nullptr) r = image->ContentRect(r, picture->aspect);
    Color c = ShownColor(*image, down.fade);
    const auto* button = object.GetComponent<Button>();
    // A button held down sinks: a little darker and smaller about its centre.
    if (button != nullptr && button->isPressed()) {
      c = Darker(c, 0.85f);
      const Vector2 centre = r.center();
      r = {centre.x - r.width * 0.48f, centre.y - r.height * 0.48f, r.width * 0.96f, r.height * 0.96f};
    }
    std::array<float, 4> uv = picture != nullptr ? picture->uv : std::array<float, 4>{};
    const float fill = Mathf::Clamp01(image->fillAmount);
    if (image->fillMethod == FillMethod::Horizontal) {
      r.width *= fill;
      uv[2] = uv[0] + (uv[2] - uv[0]) * fill;
    }
    if (image->fillMethod == FillMethod::Vertical) {
      r.height *= fill;
      uv[3] = uv[1] + (uv[3] - uv[1]) * fill;
    }
    if (c.a > 0.001f && r.width > 0 && r.height > 0) {
      Quad& quad = frame_.ui.emplace_back();
      quad.rect = {r.x, r.y, r.width, r.height};
      quad.uv = uv;
      quad.color = {c.r, c.g, c.b, c.a};
      const float kind = picture != nullptr ? kPictureQuad : (button != nullptr ? kButtonQuad : kShapeQuad);
      quad.params = {image->cornerRadius * scale, kind, 0, turn};
    }
  }
  if (auto* label = object.GetComponent<Text>(); label != nullptr && label->enabled() && rectTransform != nullptr) {
    const Color c = ShownColor(*label, down.fade);
    if (c.a > 0.001f) {
      FollowUiPath();
      font_.Layout(frame_.ui, rectTransform->ScreenRectOf(own), label->text, label->fontSize * scale, label->alignment,
                   c, 0);
    }
  }
  for (int i = 0; i < node.childCount(); ++i) RecordUiTree(*node.GetChild(i), down);
  uiPath_.pop_back();
  uiFollowed_ = std::min(uiFollowed_, uiPath_.size());
}

void FrameRecorder::RecordCanvas(Canvas& canvas) {
  if (canvas.worldSpace) return;
  Transform& top = canvas.transform();
  UiBranch above;
  above.parentRectKnown = false;
  above.scale = canvas.scaleFactor();
  uiPath_.clear();
  uiFollowed_ = 0;
  if (const Transform* parent = top.parent(); parent != nullptr) {
    above.rotation = parent->rotation();
    above.lossyScale = parent->lossyScale();
  } else {
    above.hasParent = false;
  }
  // A query below the canvas brings the objects above it up to date too.
  for (GameObject* o = top.gameObject().parent(); o != nullptr; o = o->parent()) {
    uiPath_.push_back({Canvas::On(*o), o->GetComponent<RectTransform>(), {}, false});
  }
  if (const GameObject* parent = top.gameObject().parent(); parent != nullptr) above.fade = FadeOf(*parent);
  RecordUiTree(top, above);
}

void FrameRecorder::Record(World& world, int width, int height) {
  FrameView& view = frame_.view;
  view.width = width;
  view.height = height;
  RecordScene(world);
  frame_.ui.clear();
  frame_.labels.clear();
  RecordLabels3D(world);
  canvases_.clear();
  Canvas::CollectRootCanvases(world, canvases_);
  for (Canvas* canvas : canvases_) RecordCanvas(*canvas);
  frame_.adLayer.clear();
  RecordAdLayer(world);
  const Camera* camera = Camera::MainOf(world);
  view.camera = camera != nullptr;
  if (camera != nullptr) {
    view.viewProj = camera->projectionMatrix() * camera->viewMatrix();
    view.eye = camera->transform().position();
  }
  view.sky = camera != nullptr ? camera->backgroundColor : Color::black();
  const FrameView unlit;
  view.lightDirection = unlit.lightDirection;
  view.lightColor = unlit.lightColor;
  if (const Light* light = world.FindObjectOfType<Light>(); light != nullptr && light->enabled()) {
    view.lightDirection = light->transform().forward();
    view.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity};
  }
  frame_.key = KeyOfFrame();
}

// Everything a backend reads: the view, the sky, the light and every recorded instance and quad.
uint64_t FrameRecorder::KeyOfFrame() const {
  const FrameView& view = frame_.view;
  uint64_t key = 0xcbf29ce484222325ull;
  const std::array<int, 2> size = {view.width, view.height};
  key = HashBytes(key, size.data(), sizeof(size));
  if (view.camera) {
    key = HashBytes(key, view.viewProj.m, sizeof(view.viewProj.m));
    key = HashBytes(key, &view.sky, sizeof(view.sky));
  }
  const std::array<float, 6> look = {view.lightDirection.x, view.lightDirection.y, view.lightDirection.z,
                                     view.lightColor.r,     view.lightColor.g,     view.lightColor.b};
  key = HashBytes(key, look.data(), sizeof(look));
  for (const MeshBatch& b : frame_.batches) {
    const uint32_t kind = (b.transparent ? 1u : 0u) | (b.shadow ? 2u : 0u) | (b.overlay ? 4u : 0u);
    const std::array<uint64_t, 4> head = {b.mesh, b.texture, kind, b.instances.size()};
    key = HashBytes(key, head.data(), sizeof(head));
    key = HashBytes(key, b.instances.data(), b.instances.size() * sizeof(MeshInstance));
  }
  key = HashBytes(key, frame_.labels.data(), frame_.labels.size() * sizeof(Quad));
  key = HashBytes(key, frame_.adLayer.data(), frame_.adLayer.size() * sizeof(Quad));
  return HashBytes(key, frame_.ui.data(), frame_.ui.size() * sizeof(Quad));
}

}  // namespace hive
