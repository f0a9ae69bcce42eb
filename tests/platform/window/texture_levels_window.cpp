// A texture's smaller copies as the renderer uploads them, read back level by level in a real
// (hidden) window: run under xvfb-run.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop/desktop_host.hpp"
#include "platform/gl/gl_resources.hpp"

namespace hive {
namespace {

struct LevelsCase {
  std::string name;
  int width, height;
  GLenum internalFormat, format;
  int channels;
};

std::string CaseName(const testing::TestParamInfo<LevelsCase>& info) { return info.param.name; }

// Every level of the bound texture, as RGBA rows read through a framebuffer.
std::vector<std::vector<uint8_t>> ReadLevels(GLuint texture, int width, int height) {
  std::vector<std::vector<uint8_t>> levels;
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE)) << level;
    std::vector<uint8_t>& pixels = levels.emplace_back(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (width == 1 && height == 1) break;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return levels;
}

// A hidden window for its context.
class TextureLevelsWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    DesktopHostConfig config;
    config.visible = false;
    window_ = DesktopHost::Open(config, error);
    ASSERT_NE(window_, nullptr) << error;
  }

  // A texture of that size and format, made the renderer's way (`ours`) or with the driver's own
  // smaller copies, read back; no pixels stands for none given.
  static std::vector<std::vector<uint8_t>> Made(const LevelsCase& c, const std::vector<uint8_t>& pixels, bool ours) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t* data = pixels.empty() ? nullptr : pixels.data();
    if (ours) {
      gl::UploadLevels(c.width, c.height, c.internalFormat, c.format, c.channels, data);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(c.internalFormat), c.width, c.height, 0, c.format,
                   GL_UNSIGNED_BYTE, data);
      glGenerateMipmap(GL_TEXTURE_2D);
    }
    auto levels = ReadLevels(texture, c.width, c.height);
    glDeleteTextures(1, &texture);
    return levels;
  }

  std::unique_ptr<DesktopHost> window_;
};

class HalvedLevelsWindowTest : public TextureLevelsWindowTest, public testing::WithParamInterface<LevelsCase> {};

// Noise with runs of the extremes, where rounding shows.
std::vector<uint8_t> Noise(size_t bytes) {
  std::mt19937 random(7);
  std::vector<uint8_t> pixels(bytes);
  for (size_t i = 0; i < bytes; ++i) pixels[i] = i % 97 < 20 ? (i % 2 != 0 ? 255 : 0) : static_cast<uint8_t>(random());
  return pixels;
}

// On a software rasteriser the copies halved on the processor are the ones its own would be, so
// pictures come out as they did when it made them.
TEST_P(HalvedLevelsWindowTest, SmallerCopiesAreTheSoftwareRasterisersOwn) {
  if (!window_->renderer().software()) GTEST_SKIP() << "the halving follows the software rasteriser's rounding";
  const LevelsCase& c = GetParam();
  const std::vector<uint8_t> pixels =
      Noise(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * static_cast<size_t>(c.channels));
  const auto ours = Made(c, pixels, true);
  const auto drivers = Made(c, pixels, false);
  ASSERT_EQ(ours.size(), drivers.size());
  for (size_t level = 0; level < ours.size(); ++level) EXPECT_EQ(ours[level], drivers[level]) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Formats, HalvedLevelsWindowTest,
                         testing::Values(LevelsCase{"rgba_square", 64, 64, GL_RGBA8, GL_RGBA, 4},
                                         LevelsCase{"rgba_wide", 64, 8, GL_RGBA8, GL_RGBA, 4},
                                         LevelsCase{"coverage_square", 128, 128, GL_R8, GL_RED, 1},
                                         LevelsCase{"rgba_odd_size", 40, 24, GL_RGBA8, GL_RGBA, 4}),
                         CaseName);

// A texture given no pixels is clear at every level, as WebGL makes it, where GL ES would leave it undefined.
TEST_F(TextureLevelsWindowTest, WithoutPixelsEveryLevelIsClear) {
  for (const LevelsCase& c :
       {LevelsCase{"rgba", 64, 64, GL_RGBA8, GL_RGBA, 4}, LevelsCase{"coverage", 32, 16, GL_R8, GL_RED, 1}}) {
    for (const std::vector<uint8_t>& level : Made(c, {}, true)) {
      for (size_t i = 0; i < level.size(); ++i) {
        // A one-channel texture reads back with its missing colours zero and its alpha whole.
        const bool alpha = i % 4 == 3 && c.channels == 1;
        ASSERT_EQ(level[i], alpha ? 255 : 0) << c.name << " byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace hive
