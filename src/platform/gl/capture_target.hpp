#pragma once
#include <cstdint>

namespace hive::gl {

// An offscreen multisampled picture (colour and depth) and the plain one it resolves into, for
// pictures to keep: a window's own multisampled buffer may read back unresolved. Needs a current
// OpenGL ES 3.0 context for its whole life.
class CaptureTarget {
 public:
  // `samples` per pixel at most (0: a plain picture, which can also be shown scaled, see ShowIn).
  CaptureTarget(int width, int height, int samples = 4);
  ~CaptureTarget();
  CaptureTarget(const CaptureTarget&) = delete;
  CaptureTarget& operator=(const CaptureTarget&) = delete;

  // False when the context could not make the pictures (too large, out of memory).
  bool complete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Makes the multisampled picture the target of the draws that follow.
  void BindForDrawing() const;
  // Resolves what was drawn and leaves the plain picture bound for reading.
  void ResolveForReading() const;
  // Copies a plain picture into the window's framebuffer, stretched smoothly over the given rectangle.
  void ShowIn(int x, int y, int width, int height) const;

 private:
  uint32_t Storage(int samples, uint32_t format) const;

  int width_ = 0;
  int height_ = 0;
  uint32_t samplesFbo_ = 0;
  uint32_t samplesColor_ = 0;
  uint32_t samplesDepth_ = 0;
  uint32_t resolvedFbo_ = 0;
  uint32_t resolvedColor_ = 0;
  bool complete_ = false;
};

}  // namespace hive::gl
