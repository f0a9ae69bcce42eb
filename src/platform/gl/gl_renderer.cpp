#include "platform/gl/gl_renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/camera/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/same_bits.hpp"
#include "engine/services/file_io.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text3d.hpp"
#include "platform/gl/capture_target.hpp"
#include "platform/gl/gl_resources.hpp"
#include "platform/gl/mesh_builder.hpp"
#include "platform/gl/picture_atlas.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace hive::gl {

namespace {

struct Instance {
  std::array<float, 16> model{};
  std::array<float, 4> color{};
};

// GL takes offsets into the bound buffer as pointers.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));  // NOLINT(performance-no-int-to-ptr)
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Blends colour over what is there and leaves the target's alpha opaque, so pictures read back whole.
void BlendOver() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

// The characters labels can show: printable ASCII, the Latin-1 letters and signs, and Latin
// Extended-A, packed as one run from the space on (the control codes between take no room).
constexpr uint32_t kFirstGlyph = 32;
constexpr uint32_t kLastGlyph = 0x17F;
constexpr size_t kGlyphCount = kLastGlyph - kFirstGlyph + 1;

// Packs those glyphs of a TrueType font into a one-channel atlas; false without a font.
bool PackFont(const std::vector<unsigned char>& font, std::vector<unsigned char>& atlas, int atlasSize,
              std::array<stbtt_packedchar, kGlyphCount>& glyphs) {
  if (font.empty()) return false;
  stbtt_pack_context pack{};
  if (stbtt_PackBegin(&pack, atlas.data(), atlasSize, atlasSize, 0, 6, nullptr) == 0) return false;
  const int packed = stbtt_PackFontRange(&pack, font.data(), 0, 80, static_cast<int>(kFirstGlyph),
                                         static_cast<int>(kGlyphCount), glyphs.data());
  stbtt_PackEnd(&pack);
  return packed != 0;
}

// The next code point of UTF-8 text at `at`, which it moves past it; a broken sequence reads as one
// unknown character.
uint32_t NextCodePoint(const std::string& text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int more = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return 0xFFFD;
  uint32_t c = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return c;
}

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

// The light the scene is drawn with: the scene's own while it is on, else a plain white one from
// above and behind.
struct SceneLight {
  Vector3 direction{0.3f, -1.0f, 0.5f};
  Color color = Color::white();
};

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

SceneLight LightOf(World& world) {
  SceneLight out;
  if (const Light* light = world.FindObjectOfType<Light>(); light != nullptr && light->enabled()) {
    out.direction = light->transform().forward();
    out.color = {light->color.r * light->intensity, light->color.g * light->intensity,
                 light->color.b * light->intensity};
  }
  return out;
}

}  // namespace

struct GlRenderer::GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

struct GlRenderer::Batch {
  GpuMesh* mesh = nullptr;
  GLuint texture = 0;
  bool textured = false;
  bool transparent = false;
  bool shadow = false;
  // Drawn after the canvases (still behind nearer scene geometry).
  bool overlay = false;
  std::vector<Instance> instances;
};

// The top face of a renderer that receives shadows: its centre and radius.
struct GlRenderer::Plate {
  Vector3 centre;
  float radius = 0;
};

struct GlRenderer::ShadowSpot {
  Vector3 foot;
  float radius = 0;
  float strength = 1;
};

// Glyphs packed with a margin, so the smaller copies that keep small text smooth do not bleed.
struct GlRenderer::Font {
  static constexpr int kAtlas = 2048;
  static constexpr float kBakeSize = 80;
  static constexpr int kPadding = 6;
  std::array<stbtt_packedchar, kGlyphCount> glyphs{};
  // The glyph that shows code point c; null for a control code. A character the font lacks shows as
  // a question mark.
  const stbtt_packedchar* Glyph(uint32_t c) const {
    if (c < kFirstGlyph || (c >= 0x7F && c < 0xA0)) return nullptr;
    if (c > kLastGlyph) c = '?';
    return &glyphs[c - kFirstGlyph];
  }
  GLuint texture = 0;
};

struct GlRenderer::UiInstance {
  std::array<float, 4> rect{};
  std::array<float, 4> uv{};
  std::array<float, 4> color{};
  // Corner radius, kind (see the UI shader), depth and the turn about the centre in radians.
  std::array<float, 4> params{};
};

// What a node of a canvas hands its children: the rect their anchors resolve against (unknown above
// the canvas), its turn and scale in the world, and whether a panel group on it or above may fade them.
struct GlRenderer::UiBranch {
  Rect parentRect;
  bool parentRectKnown = true;
  bool hasParent = true;
  Quaternion rotation;
  Vector3 lossyScale = Vector3::one();
  CanvasGroup::Fade fade;
  float scale = 1;
};

// An object on the path from the top of the hierarchy down to the node being recorded, with what a
// screen rect query below it would bring up to date: its canvas's transform and its anchors.
struct GlRenderer::UiPathStep {
  Canvas* canvas = nullptr;
  RectTransform* rectTransform = nullptr;
  Rect parentRect;
  bool parentRectKnown = false;
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  capture_.reset();
  for (auto& [key, slot] : textures_) glDeleteTextures(1, &slot.id);
  auto drop = [](GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  };
  for (auto& [key, mesh] : customMeshes_) drop(*mesh);
  for (auto& [key, mesh] : primitiveMeshes_) drop(*mesh);
  if (font_) glDeleteTextures(1, &font_->texture);
  pictures_.reset();
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &uiQuadBuffer_);
  glDeleteBuffers(1, &uiInstanceBuffer_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteProgram(sceneProgram_);
  glDeleteProgram(uiProgram_);
}

bool GlRenderer::IsSoftwareRenderer(const char* rendererName) {
  if (rendererName == nullptr) return false;
  const std::string_view name(rendererName);
  return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
         name.find("SwiftShader") != std::string_view::npos;
}

bool GlRenderer::Init(const std::string& fontPath, std::string& error) {
  software_ = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  sceneProgram_ = BuildSceneProgram(error);
  uiProgram_ = BuildUiProgram(error);
  if (!error.empty()) return false;
  glGenBuffers(1, &instanceBuffer_);
  const std::array<uint8_t, 4> white = {255, 255, 255, 255};
  whiteTexture_ = UploadTexture(1, 1, white.data());

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  const std::array<float, 8> corners = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenBuffers(1, &uiQuadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiQuadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
  glGenBuffers(1, &uiInstanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiInstanceBuffer_);
  const GLsizei stride = sizeof(UiInstance);
  const std::array<std::pair<int, size_t>, 4> fields = {{{4, offsetof(UiInstance, rect)},
                                                         {4, offsetof(UiInstance, uv)},
                                                         {4, offsetof(UiInstance, color)},
                                                         {4, offsetof(UiInstance, params)}}};
  for (GLuint i = 0; i < fields.size(); ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, fields[i].first, GL_FLOAT, GL_FALSE, stride, Offset(fields[i].second));
    glVertexAttribDivisor(1 + i, 1);
  }
  glBindVertexArray(0);

  font_ = std::make_unique<Font>();
  const std::string bytes = ReadWholeFile(fontPath).value_or(std::string());
  const std::vector<unsigned char> data(bytes.begin(), bytes.end());
  std::vector<unsigned char> atlas(static_cast<size_t>(Font::kAtlas * Font::kAtlas), 0);
  if (!PackFont(data, atlas, Font::kAtlas, font_->glyphs))
    Debug::LogWarning("no font at '" + fontPath + "'; labels are not drawn");
  glGenTextures(1, &font_->texture);
  glBindTexture(GL_TEXTURE_2D, font_->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlas, Font::kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  pictures_ = std::make_unique<PictureAtlas>();
  return true;
}

GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  std::unique_ptr<GpuMesh>* slot = mesh.primitive == MeshPrimitive::Custom
                                       ? &customMeshes_[&mesh]
                                       : &primitiveMeshes_[static_cast<int>(mesh.primitive)];
  if (*slot) return **slot;
  *slot = std::make_unique<GpuMesh>();
  GpuMesh& gpu = **slot;
  const MeshData data = BuildMesh(mesh);
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, top)));
  glGenBuffers(1, &gpu.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(static_cast<size_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glBindVertexArray(0);
  return gpu;
}

GlRenderer::GpuMesh& GlRenderer::DiscMesh() {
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
  return MeshFor(kDisc);
}

// Textures go by the textures themselves, not their names, as pictures do; each is kept alive here so
// that no later one can take its address. Zero for one without pixels, with one warning.
GLuint GlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (auto it = textures_.find(texture.get()); it != textures_.end()) return it->second.id;
  TextureSlot& slot = textures_[texture.get()];
  slot.texture = texture;
  if (texture->hasPixels()) {
    slot.id = UploadTexture(texture->width, texture->height, texture->pixels().data());
  } else {
    Debug::LogWarning("texture '" + texture->name + "' has no pixels; it shows its material's colour");
  }
  return slot.id;
}

void GlRenderer::RecordScene(World& world) {
  for (Batch& b : batches_) b.instances.clear();
  plates_.clear();
  world.FindObjectsOfType(renderers_);
  // At most one shadow spot per renderer: room for all, so that the buckets never grow in a frame.
  spotBuckets_.Reset(0.2f, renderers_.size());
  for (MeshRenderer* renderer : renderers_) {
    if (!renderer->enabled()) continue;
    const auto* filter = renderer->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->mesh) continue;
    GpuMesh& mesh = MeshFor(*filter->mesh);
    const Material* material = renderer->material.get();
    const Color color = material != nullptr ? material->color : Color::white();
    static const std::shared_ptr<Texture> kNoTexture;
    const std::shared_ptr<Texture>& art = material != nullptr ? material->mainTexture() : kNoTexture;
    const GLuint picture = art ? TextureFor(art) : 0;
    const GLuint texture = picture != 0 ? picture : whiteTexture_;
    const bool transparent = color.a < 0.999f;
    const bool overlay = renderer->drawOverUi;
    Batch* batch = nullptr;
    for (Batch& b : batches_) {
      if (b.mesh == &mesh && b.texture == texture && b.transparent == transparent && b.overlay == overlay) batch = &b;
    }
    if (batch == nullptr) {
      batch = &batches_.emplace_back();
      batch->mesh = &mesh;
      batch->texture = texture;
      batch->textured = picture != 0;
      batch->transparent = transparent;
      batch->overlay = overlay;
    }
    Instance& instance = batch->instances.emplace_back();
    const Matrix4x4 model = renderer->transform().localToWorldMatrix();
    std::copy(std::begin(model.m), std::end(model.m), instance.model.begin());
    instance.color = {color.r, color.g, color.b, color.a};
    if (renderer->castShadows) AddShadowFor(renderer->transform());
    if (renderer->receiveShadows) AddPlate(renderer->transform());
  }
  RecordShadows();
}

void GlRenderer::AddPlate(const Transform& plate) {
  const Vector3 scale = plate.lossyScale();
  plates_.push_back({plate.position() + Vector3(0, scale.y * 0.5f, 0), scale.x * 0.5f});
}

// One soft disc under the lowest caster of each column, so a pile of them casts one shadow.
void GlRenderer::AddShadowFor(const Transform& caster) {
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
void GlRenderer::RecordShadows() {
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
    shadowBatch_ = static_cast<int>(batches_.size());
    Batch& b = batches_.emplace_back();
    b.mesh = &DiscMesh();
    b.texture = whiteTexture_;
    b.transparent = true;
    b.shadow = true;
  }
  Batch& batch = batches_[static_cast<size_t>(shadowBatch_)];
  for (const ShadowSpot& spot : shadowSpots_) {
    Instance& instance = batch.instances.emplace_back();
    const float d = spot.radius * 2.0f;
    const Matrix4x4 model = Matrix4x4::TRS(spot.foot + Vector3(0, 0.004f, 0), Quaternion::identity(), {d, 1, d});
    std::copy(std::begin(model.m), std::end(model.m), instance.model.begin());
    instance.color = {0, 0, 0, spot.strength};
  }
  shadowSpots_.clear();
}

void GlRenderer::DrawScene(World& world, bool overlays) {
  Camera* camera = Camera::MainOf(world);
  if (camera == nullptr) return;
  const Matrix4x4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  const Vector3 eye = camera->transform().position();
  const Vector3 lightDir = lightDirection_;
  const Color lightColor = lightColor_;
  glUseProgram(sceneProgram_);
  glUniformMatrix4fv(glGetUniformLocation(sceneProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uLightDir"), lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uLightColor"), lightColor.r, lightColor.g, lightColor.b);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uCameraPos"), eye.x, eye.y, eye.z);
  glUniform1i(glGetUniformLocation(sceneProgram_, "uTex"), 0);
  glUniform1f(glGetUniformLocation(sceneProgram_, "uSideStrip"), kHexPrismSideStrip);
  const GLint textured = glGetUniformLocation(sceneProgram_, "uTextured");
  const GLint shadow = glGetUniformLocation(sceneProgram_, "uShadow");
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  for (int pass = 0; pass < 3; ++pass) {
    const bool transparentPass = pass > 0;
    glDepthMask(transparentPass ? GL_FALSE : GL_TRUE);
    if (transparentPass) {
      BlendOver();
    } else {
      glDisable(GL_BLEND);
    }
    for (const Batch& b : batches_) {
      // Shadows lie on the board, under whatever else is see-through.
      const bool inPass = pass == 0 ? !b.transparent : (pass == 1 ? b.shadow : b.transparent && !b.shadow);
      if (!inPass || b.overlay != overlays || b.instances.empty()) continue;
      glBindVertexArray(b.mesh->vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(Instance)), b.instances.data(),
                   GL_STREAM_DRAW);
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glUniform1f(textured, b.textured ? 1.0f : 0.0f);
      glUniform1f(shadow, b.shadow ? 1.0f : 0.0f);
      glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_SHORT, Offset(0),
                              static_cast<GLsizei>(b.instances.size()));
      ++drawCalls_;
    }
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

float GlRenderer::TextWidth(const std::string& text, float pixelSize) const {
  const float s = pixelSize / Font::kBakeSize;
  float width = 0;
  for (size_t at = 0; at < text.size();) {
    if (const stbtt_packedchar* g = font_->Glyph(NextCodePoint(text, at))) width += g->xadvance * s;
  }
  return width;
}

void GlRenderer::RecordText(std::vector<UiInstance>& out, Rect rect, const std::string& text, float pixelSize,
                            int alignment, Color color, float depth) {
  if (text.empty() || pixelSize <= 0) return;
  const float s = pixelSize / Font::kBakeSize;
  const float width = TextWidth(text, pixelSize);
  const int column = alignment % 3;
  const int row = alignment / 3;
  float x = column == 0 ? rect.x : (column == 1 ? rect.center().x - width * 0.5f : rect.x + rect.width - width);
  const float baseline = row == 0 ? rect.y + rect.height - pixelSize * 0.8f
                                  : (row == 1 ? rect.center().y - pixelSize * 0.3f : rect.y + pixelSize * 0.25f);
  constexpr float inv = 1.0f / static_cast<float>(Font::kAtlas);
  for (size_t at = 0; at < text.size();) {
    const stbtt_packedchar* glyph = font_->Glyph(NextCodePoint(text, at));
    if (glyph == nullptr) continue;
    const stbtt_packedchar& g = *glyph;
    const float w = (g.xoff2 - g.xoff) * s;
    const float h = (g.yoff2 - g.yoff) * s;
    const float top = baseline - g.yoff * s;
    UiInstance& quad = out.emplace_back();
    quad.rect = {x + g.xoff * s, top - h, w, h};
    quad.uv = {static_cast<float>(g.x0) * inv, static_cast<float>(g.y1) * inv, static_cast<float>(g.x1) * inv,
               static_cast<float>(g.y0) * inv};
    quad.color = {color.r, color.g, color.b, color.a};
    quad.params = {0, 1, depth};
    x += g.xadvance * s;
  }
}

void GlRenderer::FollowUiPath() {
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
void GlRenderer::RecordUiTree(Transform& node, const UiBranch& up) {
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
    const PictureSlot* picture = pictures_->Find(*image);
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
      UiInstance& quad = ui_.emplace_back();
      quad.rect = {r.x, r.y, r.width, r.height};
      quad.uv = uv;
      quad.color = {c.r, c.g, c.b, c.a};
      const float mode = picture != nullptr ? 2.0f : (button != nullptr ? 3.0f : 0.0f);
      quad.params = {image->cornerRadius * scale, mode, 0, turn};
    }
  }
  if (auto* label = object.GetComponent<Text>(); label != nullptr && label->enabled() && rectTransform != nullptr) {
    const Color c = ShownColor(*label, down.fade);
    if (c.a > 0.001f) {
      FollowUiPath();
      RecordText(ui_, rectTransform->ScreenRectOf(own), label->text, label->fontSize * scale,
                 static_cast<int>(label->alignment), c, 0);
    }
  }
  for (int i = 0; i < node.childCount(); ++i) RecordUiTree(*node.GetChild(i), down);
  uiPath_.pop_back();
  uiFollowed_ = std::min(uiFollowed_, uiPath_.size());
}

void GlRenderer::AddAdShape(Rect rect, Color color, float radius, bool button) {
  UiInstance& quad = adLayer_.emplace_back();
  quad.rect = {rect.x, rect.y, rect.width, rect.height};
  quad.color = {color.r, color.g, color.b, color.a};
  quad.params = {radius, button ? 3.0f : 0.0f, 0};
}

void GlRenderer::AddAdPicture(Rect rect, const std::shared_ptr<const SpriteData>& picture, Color tint) {
  const PictureSlot* slot = picture ? pictures_->FindSprite(picture) : nullptr;
  if (slot == nullptr) return;
  UiInstance& quad = adLayer_.emplace_back();
  // Kept to the picture's own shape, centred.
  const float w = std::min(rect.width, rect.height * slot->aspect), h = w / slot->aspect;
  quad.rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
  quad.uv = slot->uv;
  quad.color = {tint.r, tint.g, tint.b, tint.a};
  quad.params = {0, 2, 0};
}

void GlRenderer::AddAdText(Rect rect, const std::string& text, float pixelSize, Color color) {
  RecordText(adLayer_, rect, text, pixelSize, static_cast<int>(TextAlignment::MiddleCenter), color, 0);
}

// Labels in the scene face the camera, so they go out as screen text at their projected place and size.
void GlRenderer::RecordLabels3D(World& world, int width, int height) {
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
    RecordText(labels3d_, box, label->text, size, static_cast<int>(TextAlignment::MiddleCenter), label->color, depth);
  }
}

void GlRenderer::RecordCanvas(Canvas& canvas) {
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

void GlRenderer::DrawUi(const std::vector<UiInstance>& quads, int width, int height, bool depthTested) {
  if (quads.empty()) return;
  if (depthTested) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  BlendOver();
  glUseProgram(uiProgram_);
  glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(glGetUniformLocation(uiProgram_, "uFont"), 0);
  glUniform1i(glGetUniformLocation(uiProgram_, "uPictures"), 1);
  glActiveTexture(GL_TEXTURE1);
  pictures_->Bind();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_->texture);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiInstanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(UiInstance)), quads.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::Record(World& world, int width, int height) {
  RecordScene(world);
  ui_.clear();
  labels3d_.clear();
  RecordLabels3D(world, width, height);
  canvases_.clear();
  Canvas::CollectRootCanvases(world, canvases_);
  for (Canvas* canvas : canvases_) RecordCanvas(*canvas);
  adLayer_.clear();
  RecordAdLayer(world, width, height);
  // Found once a frame: both scene passes and the digest use it.
  const SceneLight light = LightOf(world);
  lightDirection_ = light.direction;
  lightColor_ = light.color;
  frameKey_ = KeyOf(world, width, height);
}

// Everything Submit reads: the view, the sky, the light and every recorded instance.
uint64_t GlRenderer::KeyOf(World& world, int width, int height) const {
  uint64_t key = 0xcbf29ce484222325ull;
  const std::array<int, 2> size = {width, height};
  key = HashBytes(key, size.data(), sizeof(size));
  if (const Camera* camera = Camera::MainOf(world); camera != nullptr) {
    const Matrix4x4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
    key = HashBytes(key, viewProj.m, sizeof(viewProj.m));
    key = HashBytes(key, &camera->backgroundColor, sizeof(camera->backgroundColor));
  }
  const std::array<float, 6> look = {lightDirection_.x, lightDirection_.y, lightDirection_.z,
                                     lightColor_.r,     lightColor_.g,     lightColor_.b};
  key = HashBytes(key, look.data(), sizeof(look));
  for (const Batch& b : batches_) {
    const uintptr_t kind = (b.transparent ? 1u : 0u) | (b.shadow ? 2u : 0u) | (b.overlay ? 4u : 0u);
    const std::array<uintptr_t, 4> head = {reinterpret_cast<uintptr_t>(b.mesh), b.texture, kind, b.instances.size()};
    key = HashBytes(key, head.data(), sizeof(head));
    key = HashBytes(key, b.instances.data(), b.instances.size() * sizeof(Instance));
  }
  key = HashBytes(key, labels3d_.data(), labels3d_.size() * sizeof(UiInstance));
  key = HashBytes(key, adLayer_.data(), adLayer_.size() * sizeof(UiInstance));
  return HashBytes(key, ui_.data(), ui_.size() * sizeof(UiInstance));
}

void GlRenderer::Submit(World& world, int width, int height, int originX, int originY) {
  const double pixels = static_cast<double>(width) * height;
  if (pixelBudget_ > 0 && pixels > pixelBudget_) {
    const double scale = std::sqrt(pixelBudget_ / pixels);
    const int w = std::max(1, static_cast<int>(width * scale)), h = std::max(1, static_cast<int>(height * scale));
    if (!reduced_ || reduced_->width() != w || reduced_->height() != h) {
      reduced_.reset();
      reduced_ = std::make_unique<CaptureTarget>(w, h, 0);
    }
    if (reduced_->complete()) {
      // The bands beside the picture show the sky, as they do at full size.
      const Camera* camera = Camera::MainOf(world);
      const Color sky = camera != nullptr ? camera->backgroundColor : Color::black();
      glClearColor(sky.r, sky.g, sky.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      reduced_->BindForDrawing();
      Draw(world, width, height, 0, 0, w, h);
      reduced_->ShowIn(originX, originY, width, height);
      return;
    }
  }
  Draw(world, width, height, originX, originY, width, height);
}

void GlRenderer::Draw(World& world, int width, int height, int viewportX, int viewportY, int viewportWidth,
                      int viewportHeight) {
  drawCalls_ = 0;
  glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
  const Camera* camera = Camera::MainOf(world);
  const Color sky = camera != nullptr ? camera->backgroundColor : Color::black();
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScene(world, false);
  // Labels in the scene hide behind nearer stacks; meshes marked to draw over the interface come last.
  DrawUi(labels3d_, width, height, true);
  DrawUi(ui_, width, height, false);
  DrawScene(world, true);
  // The ad layer covers the whole game, the meshes drawn over the interface too.
  DrawUi(adLayer_, width, height, false);
}

void GlRenderer::Render(World& world, int width, int height, int originX, int originY) {
  Record(world, width, height);
  Submit(world, width, height, originX, originY);
}

// A window's own multisampled buffer may read back unresolved (hard edges), so a picture to keep is
// drawn offscreen and resolved first.
std::vector<uint8_t> GlRenderer::Capture(World& world, int width, int height) {
  if (!capture_ || capture_->width() != width || capture_->height() != height) {
    capture_.reset();
    capture_ = std::make_unique<CaptureTarget>(width, height);
  }
  if (!capture_->complete()) return {};
  capture_->BindForDrawing();
  Record(world, width, height);
  Draw(world, width, height, 0, 0, width, height);
  capture_->ResolveForReading();
  std::vector<uint8_t> pixels = ReadPixels(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
  return pixels;
}

}  // namespace hive::gl
