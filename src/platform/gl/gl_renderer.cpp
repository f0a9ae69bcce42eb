/*
 * Draws a recorded frame with OpenGL ES 3.0. The recorder turns the world into a frame list and
 * gives meshes, textures and pictures slot numbers; the renderer uploads whatever is new under the
 * same numbers and replays the list as instanced draws. Initialisation comes first, then Record
 * before Submit, since Submit reads only what the last Record left behind. The window, the reduced
 * picture for a pixel budget and the offscreen capture share one drawing path and differ in their
 * target and size. Apart from preparing the font, the work needs the context to be current.
 */
#include "platform/gl/gl_renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/texture.hpp"
#include "platform/gl/capture_target.hpp"
#include "platform/gl/gl_resources.hpp"

namespace hive::gl {

namespace {

// GL takes offsets into the bound buffer as pointers.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));  // NOLINT(performance-no-int-to-ptr)
}

// Blends colour over what is there and leaves the target's alpha opaque, so pictures read back whole.
void BlendOver() {
  glEnable(GL_BLEND);
  // The alpha factors are 0 and 1, so the 1 written by the clear stays. A source of alpha 0.25
  // gives a quarter of its colour plus three quarters of what was there, and the target's alpha is
  // still 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

}  // namespace

// One uploaded mesh. The vertex array remembers the attribute layout and the index buffer, so
// drawing needs only the array bound and the count of 16-bit indices.
struct GlRenderer::GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

GlRenderer::GlRenderer() = default;

// Runs with the context still current, which is why DesktopHost resets its renderer before
// destroying the window. GL ignores the name 0 in these calls, so an object that was never made
// needs no check.
GlRenderer::~GlRenderer() {
  capture_.reset();
  reduced_.reset();
  // Slot 0 is the white texture, deleted below.
  for (size_t slot = 1; slot < textures_.size(); ++slot) glDeleteTextures(1, &textures_[slot]);
  for (const auto& m : meshes_) {
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vertexBuffer);
    glDeleteBuffers(1, &m->indexBuffer);
  }
  glDeleteTextures(1, &fontTexture_);
  glDeleteTextures(1, &picturesTexture_);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &uiQuadBuffer_);
  glDeleteBuffers(1, &uiInstanceBuffer_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteProgram(sceneProgram_);
  glDeleteProgram(uiProgram_);
}

// Looks for a known name anywhere in the renderer string, since drivers add versions and processor
// details around it. A null name, which glGetString gives on failure, counts as hardware.
bool GlRenderer::IsSoftwareRenderer(const char* rendererName) {
  if (rendererName == nullptr) return false;
  const std::string_view name(rendererName);
  return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
         name.find("SwiftShader") != std::string_view::npos;
}

// Does on the calling thread what DesktopHost::Open splits up to save time: there the font is
// prepared beside the opening of the window and baked after InitDrawing.
bool GlRenderer::Init(const std::string& fontPath, std::string& error) {
  if (!InitDrawing(error)) return false;
  BakeFont(fontPath);
  return true;
}

bool GlRenderer::InitDrawing(std::string& error) {
  software_ = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  sceneProgram_ = BuildSceneProgram(error);
  uiProgram_ = BuildUiProgram(error);
  // Failure is told by the text alone, so the caller passes in an empty string. Both programs are
  // built before the check.
  if (!error.empty()) return false;
  glGenBuffers(1, &instanceBuffer_);
  const std::array<uint8_t, 4> white = {255, 255, 255, 255};
  // Stands in wherever a texture slot holds no texture, so DrawScene can bind something for each
  // batch.
  whiteTexture_ = UploadTexture(1, 1, white.data());

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  // The unit square in triangle strip order: two corners with y 0, then two with y 1. DrawQuads
  // draws these four once per quad.
  const std::array<float, 8> corners = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenBuffers(1, &uiQuadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiQuadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
  glGenBuffers(1, &uiInstanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiInstanceBuffer_);
  const GLsizei stride = sizeof(Quad);
  const std::array<std::pair<int, size_t>, 4> fields = {
      {{4, offsetof(Quad, rect)}, {4, offsetof(Quad, uv)}, {4, offsetof(Quad, color)}, {4, offsetof(Quad, params)}}};
  for (GLuint i = 0; i < fields.size(); ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, fields[i].first, GL_FLOAT, GL_FALSE, stride, Offset(fields[i].second));
    // A divisor of 1 moves these four attributes on once per quad, not once per corner, so all
    // four corners read the same Quad.
    glVertexAttribDivisor(1 + i, 1);
  }
  glBindVertexArray(0);

  // Pictures arrive in their slots as images first show them, each slot written whole, margin and
  // smaller copies too. A picture read at its edge reaches into the slots beside it only from the level
  // where a slot is 16 pixels across, so only the levels from there down start clear, not the 21 MB above.
  picturesTexture_ = UploadTexture(PictureAtlas::kSize, PictureAtlas::kSize, nullptr, kSlotLevels - 4);
  return true;
}

// Makes no GL calls of its own, so it can run on a thread without a context. Natively the smaller
// copies of the atlas are made here too; in the web build the levels stay empty and BakeFont has
// them made during the upload.
GlRenderer::PreparedFont GlRenderer::PrepareFont(const std::string& fontPath) {
  PreparedFont prepared;
  prepared.font.Load(fontPath);
#ifndef __EMSCRIPTEN__
  prepared.levels = MakeLevels(prepared.font.atlas().data(), GlyphFont::kAtlas, GlyphFont::kAtlas, 1);
#endif
  return prepared;
}

void GlRenderer::BakeFont(PreparedFont prepared) {
  recorder_.font() = std::move(prepared.font);
  // The atlas is read through the recorder's font from here on, because the prepared one has been
  // moved from. Its levels were not moved and are still good for the upload.
  const GlyphFont& font = recorder_.font();
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // The atlas has one byte a pixel and its rows lie without padding; GL would otherwise assume
  // that each row starts at a multiple of four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
  UploadLevels(GlyphFont::kAtlas, GlyphFont::kAtlas, GL_R8, GL_RED, 1, font.atlas().data());
#else
  UploadLevels(GlyphFont::kAtlas, GlyphFont::kAtlas, GL_R8, GL_RED, font.atlas().data(), prepared.levels);
#endif
  SetSampling();
  // Only after the upload, which reads the atlas pixels.
  recorder_.font().ReleaseAtlas();
}

void GlRenderer::UploadMesh(const Mesh& mesh) {
  // The new entry's index has to equal the mesh's slot in the recorder, because batches name
  // meshes by that number. UploadArrivals keeps this by uploading in slot order.
  GpuMesh& gpu = *meshes_.emplace_back(std::make_unique<GpuMesh>());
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
  // The index buffer binding is stored in the vertex array, so this has to happen while that array
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  // Each attribute pointer keeps the buffer bound when it is set. All meshes point at this one
  // shared buffer, so DrawScene can refill it for each batch without setting the pointers again.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(4 + i);
    // Locations 4 to 8 take four floats each, at byte offsets 0, 16, 32, 48 and 64. The first 80
    // bytes of MeshInstance must therefore stay 20 floats in the order the scene shader expects.
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(static_cast<size_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glBindVertexArray(0);
}

// Slots only get added: the sizes of the renderer's own lists tell where the last upload stopped.
// With 3 meshes uploaded and 5 recorded, slots 3 and 4 are sent. A slot already uploaded is not
// looked at again.
void GlRenderer::UploadArrivals() {
  const std::vector<const Mesh*>& meshes = recorder_.meshes();
  for (size_t slot = meshes_.size(); slot < meshes.size(); ++slot) UploadMesh(*meshes[slot]);
  // Slot 0 is the plain white of materials without a picture.
  const std::vector<std::shared_ptr<const Texture>>& textures = recorder_.textures();
  for (size_t slot = textures_.size(); slot < textures.size(); ++slot) {
    const Texture* t = textures[slot].get();
    textures_.push_back(t != nullptr ? UploadTexture(t->width, t->height, t->pixels().data()) : whiteTexture_);
  }
  PictureAtlas& pictures = recorder_.pictures();
  if (pictures.arrivals().empty()) return;
  glBindTexture(GL_TEXTURE_2D, picturesTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
  for (const PlacedPicture& p : pictures.arrivals()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.pixels.width, p.pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    p.pixels.pixels().data());
  }
  // The web build writes only the full-size level here and leaves the smaller ones to DrawQuads,
  // so several arrivals before a draw cost one rebuild.
  picturesStale_ = true;
#else
  for (const PlacedPicture& p : pictures.arrivals()) PlaceLevels(p);
  PlaceCoarseLevels();
#endif
  // Cleared once the pixels are in the texture; left in place, the same pictures would be uploaded
  // again at the next Record.
  pictures.ClearArrivals();
}

#ifndef __EMSCRIPTEN__
// A slot's levels down to one pixel lie within the slot, its margin included, so a picture's arrival
// makes them from the slot alone: the same copies the whole atlas would give, for a 64th of the work.
void GlRenderer::PlaceLevels(const PlacedPicture& picture) {
  constexpr int kSlot = PictureAtlas::kSlot;
  static_assert(kSlot == 1 << kSlotLevels && PictureAtlas::kSize % kSlot == 0);
  // Rounds down to the slot's corner. If a slot were 256 pixels wide, a picture at x 260 would
  // give slotX 256 and start in column 4 of the slot.
  const int slotX = picture.x / kSlot * kSlot, slotY = picture.y / kSlot * kSlot;
  // Starts as transparent black, so the margin is written too and nothing of the slot's earlier
  // content remains at any level.
  std::vector<uint8_t> slot(static_cast<size_t>(kSlot) * kSlot * 4, 0);
  const Texture& art = picture.pixels;
  const size_t row = static_cast<size_t>(art.width) * 4;
  for (int y = 0; y < art.height; ++y) {
    std::copy_n(art.pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                slot.begin() + static_cast<std::ptrdiff_t>(
                                   (static_cast<size_t>(picture.y - slotY + y) * kSlot + (picture.x - slotX)) * 4));
  }
  int size = kSlot;
  for (int level = 0;; ++level) {
    // The corner is a multiple of the slot size, a power of two, so shifting it by the level stays
    // exact down to the level where the slot is one pixel.
    glTexSubImage2D(GL_TEXTURE_2D, level, slotX >> level, slotY >> level, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                    slot.data());
    // Leaves before halving again, so that slot now holds the single RGBA pixel that is kept for
    // the coarse levels.
    if (size == 1) break;
    slot = HalveLevel(slot.data(), size, size, 4);
    size /= 2;
  }
  constexpr int kPerRow = PictureAtlas::kSize / kSlot;
  // Slots are counted row by row: with 8 in a row, the slot in column 2 of row 1 is cell 10, and
  // its pixel starts at byte 40.
  const std::ptrdiff_t cell = static_cast<std::ptrdiff_t>(slotY / kSlot) * kPerRow + slotX / kSlot;
  std::copy_n(slot.begin(), 4, coarse_.begin() + cell * 4);
}

// The levels below one pixel a slot mix the slots' own last pixels.
void GlRenderer::PlaceCoarseLevels() {
  int size = PictureAtlas::kSize / PictureAtlas::kSlot;
  // A copy, because halving replaces it, while the slots' own pixels are needed again at the next
  // arrival.
  std::vector<uint8_t> level(coarse_.begin(), coarse_.end());
  // Each pass halves first and then uploads, so the first level written is the one after a pixel
  // per slot. With 8 slots in a row the sizes written are 4, 2 and 1.
  for (int k = kSlotLevels + 1; size > 1; ++k) {
    level = HalveLevel(level.data(), size, size, 4);
    size /= 2;
    glTexSubImage2D(GL_TEXTURE_2D, k, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
}
#endif

// Draws the batches of one layer: those of the scene, or with `overlays` those drawn over the
// interface. Without a camera it draws nothing, and the interface still appears.
void GlRenderer::DrawScene(bool overlays) {
  const FrameView& view = recorder_.frame().view;
  if (!view.camera) return;
  const Matrix4x4& viewProj = view.viewProj;
  const Vector3 eye = view.eye;
  const Vector3 lightDir = view.lightDirection;
  const Color lightColor = view.lightColor;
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
  for (const ScenePass pass : kScenePasses) {
    const bool transparentPass = pass != ScenePass::Opaque;
    // Transparent batches are tested against the depth of the opaque ones but write none, so they
    // do not cut holes in one another.
    glDepthMask(transparentPass ? GL_FALSE : GL_TRUE);
    if (transparentPass) {
      BlendOver();
    } else {
      glDisable(GL_BLEND);
    }
    // The whole list is walked once per pass, since the order of the passes matters more than that
    // of the batches: what blends needs the opaque picture beneath it.
    for (const MeshBatch& b : recorder_.frame().batches) {
      if (!b.DrawsIn(pass, overlays)) continue;
      const GpuMesh& mesh = *meshes_[b.mesh];
      glBindVertexArray(mesh.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      // The buffer is given new contents for each batch. Draws already issued keep the data they
      // were issued with, as GL runs its commands in order.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(MeshInstance)),
                   b.instances.data(), GL_STREAM_DRAW);
      glBindTexture(GL_TEXTURE_2D, textures_[b.texture]);
      glUniform1f(textured, b.textured() ? 1.0f : 0.0f);
      glUniform1f(shadow, b.shadow ? 1.0f : 0.0f);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, Offset(0),
                              static_cast<GLsizei>(b.instances.size()));
      ++drawCalls_;
    }
  }
  // glClear obeys the depth mask, so leaving it off after a transparent pass would keep the old
  // depths in the next frame.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Draws the whole list in one instanced call, in list order, so later quads blend over earlier
// ones. An empty list costs no draw call.
void GlRenderer::DrawQuads(const std::vector<Quad>& quads, bool depthTested) {
  if (quads.empty()) return;
  if (depthTested) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  } else {
    // With the test off GL writes no depth either, so the interface leaves the scene's depths as
    // they were for the meshes drawn after it.
    glDisable(GL_DEPTH_TEST);
  }
  BlendOver();
  glUseProgram(uiProgram_);
  const FrameView& view = recorder_.frame().view;
  // The recorded size, not the viewport's: in a reduced picture of 270 x 480 for a 540 x 960 view,
  // quads still lie in 540 x 960 coordinates and the viewport shrinks them.
  glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(view.width),
              static_cast<float>(view.height));
  glUniform1i(glGetUniformLocation(uiProgram_, "uFont"), 0);
  glUniform1i(glGetUniformLocation(uiProgram_, "uPictures"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, picturesTexture_);
  // Has to run while the atlas is bound to the active unit, as glGenerateMipmap works on that
  // texture.
  if (picturesStale_) {
    glGenerateMipmap(GL_TEXTURE_2D);
    picturesStale_ = false;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiInstanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Quad)), quads.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Uploads at once, so every slot the frame names exists before it is drawn. DesktopHost::Present
// may then skip Submit for an unchanged frame, and the arrivals are still in place.
void GlRenderer::Record(World& world, int width, int height) {
  recorder_.Record(world, width, height);
  UploadArrivals();
}

void GlRenderer::Submit(int originX, int originY) {
  const FrameView& view = recorder_.frame().view;
  const int width = view.width, height = view.height;
  const double pixels = static_cast<double>(width) * height;
  if (pixelBudget_ > 0 && pixels > pixelBudget_) {
    // Both sides shrink by the same factor, hence the square root. For 540 x 960 with a budget of
    // 129600 pixels the ratio is a quarter and the scale a half, which gives 270 x 480.
    const double scale = std::sqrt(pixelBudget_ / pixels);
    const int w = std::max(1, static_cast<int>(width * scale)), h = std::max(1, static_cast<int>(height * scale));
    if (!reduced_ || reduced_->width() != w || reduced_->height() != h) {
      // The old picture is freed before the new one is made, so the two never take up memory
      // together.
      reduced_.reset();
      reduced_ = std::make_unique<CaptureTarget>(w, h, 0);
    }
    // If the reduced picture could not be made, the frame falls through to being drawn at full
    // size.
    if (reduced_->complete()) {
      // The bands beside the picture show the sky, as they do at full size.
      glClearColor(view.sky.r, view.sky.g, view.sky.b, 1);
      // Goes to the window, so it comes before the reduced picture is bound. The clear in Draw
      // then reaches only that picture.
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      reduced_->BindForDrawing();
      Draw(0, 0, w, h);
      reduced_->ShowIn(originX, originY, width, height);
      return;
    }
  }
  Draw(originX, originY, width, height);
}

// Draws the recorded frame into whatever framebuffer is bound. The clear is not limited by the
// viewport, so it also fills the bands around the picture. The order of the layers below is what
// puts one over another, and the count of draw calls starts anew for each picture.
void GlRenderer::Draw(int viewportX, int viewportY, int viewportWidth, int viewportHeight) {
  drawCalls_ = 0;
  glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
  const FrameList& frame = recorder_.frame();
  glClearColor(frame.view.sky.r, frame.view.sky.g, frame.view.sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScene(false);
  // Labels in the scene hide behind nearer stacks; meshes marked to draw over the interface come last.
  DrawQuads(frame.labels, true);
  DrawQuads(frame.ui, false);
  // The depth buffer has not been cleared since the scene, so these meshes are still tested
  // against its depths, though they cover the interface.
  DrawScene(true);
  // The ad layer covers the whole game, the meshes drawn over the interface too.
  DrawQuads(frame.adLayer, false);
}

// Draws without comparing frame keys, unlike DesktopHost::Present.
void GlRenderer::Render(World& world, int width, int height, int originX, int originY) {
  Record(world, width, height);
  Submit(originX, originY);
}

// A window's own multisampled buffer may read back unresolved (hard edges), so a picture to keep is
// drawn offscreen and resolved first.
std::vector<uint8_t> GlRenderer::Capture(World& world, int width, int height) {
  // The target is kept between captures and made again only when the size changes.
  if (!capture_ || capture_->width() != width || capture_->height() != height) {
    capture_.reset();
    capture_ = std::make_unique<CaptureTarget>(width, height);
  }
  if (!capture_->complete()) return {};
  capture_->BindForDrawing();
  // Replaces the recorded frame, so a Submit after this would show the captured one.
  Record(world, width, height);
  // Calls Draw directly and not Submit, so a pixel budget does not shrink a picture to keep.
  Draw(0, 0, width, height);
  capture_->ResolveForReading();
  std::vector<uint8_t> pixels = ReadPixels(width, height);
  // Back to the window's framebuffer, where the next Submit expects to draw.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

// Reads RGBA from the framebuffer bound for reading and returns the top row first, as image files
// want it; GL delivers the bottom row first.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 change places, then 1 and
  // 3, and row 2 stays.
  for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
  return pixels;
}

}  // namespace hive::gl
