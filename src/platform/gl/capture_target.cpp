/*
 * Keeps two framebuffers of one size: one with colour and depth to draw into, one with colour
 * alone to read pixels from. After drawing, ResolveForReading copies the colour into the second,
 * while ShowIn copies it straight to the window. These calls change the context's framebuffer
 * bindings without restoring earlier ones.
 */
#include "platform/gl/capture_target.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>

namespace hive::gl {

CaptureTarget::CaptureTarget(int width, int height, int samplesWanted) : width_(width), height_(height) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // More samples than the context allows would fail the allocation: 8 wanted with a limit of 4
  // gives 4.
  const int samples = std::min(samplesWanted, static_cast<int>(most));
  samplesColor_ = Storage(samples, GL_RGBA8);
  samplesDepth_ = Storage(samples, GL_DEPTH_COMPONENT24);
  glGenFramebuffers(1, &samplesFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, samplesFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, samplesColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, samplesDepth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Zero samples gives plain storage; the format equals samplesColor_'s, as a multisample resolve
  // requires.
  resolvedColor_ = Storage(0, GL_RGBA8);
  glGenFramebuffers(1, &resolvedFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_);
  complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

CaptureTarget::~CaptureTarget() {
  glDeleteFramebuffers(1, &samplesFbo_);
  glDeleteFramebuffers(1, &resolvedFbo_);
  const std::array<GLuint, 3> buffers = {samplesColor_, samplesDepth_, resolvedColor_};
  glDeleteRenderbuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
}

void CaptureTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, samplesFbo_); }

void CaptureTarget::ResolveForReading() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samplesFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFbo_);
  // The rectangles are identical because GL refuses to move or scale a multisampled source.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // glReadPixels uses the read binding, which until here names the multisampled framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFbo_);
}

void CaptureTarget::ShowIn(int x, int y, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samplesFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Stretching needs a target built with 0 samples, and GL_LINEAR is allowed only because colour
  // alone is copied.
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

uint32_t CaptureTarget::Storage(int samples, uint32_t format) const {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
  return id;
}

}  // namespace hive::gl
