/*
 * Checks which renderer strings count as software rendering; a hardware GPU's name and null must
 * not.
 */
#include <gtest/gtest.h>

#include "platform/gl/gl_renderer.hpp"

namespace hive {
namespace {

TEST(SoftwareRendererTest, KnownByTheRendererString) {
  EXPECT_TRUE(gl::GlRenderer::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(gl::GlRenderer::IsSoftwareRenderer("softpipe"));
  // SwiftShader's name sits inside ANGLE's wrapper text, so a match on the string's start would
  // miss it.
  EXPECT_TRUE(gl::GlRenderer::IsSoftwareRenderer("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))"));
  EXPECT_FALSE(gl::GlRenderer::IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(gl::GlRenderer::IsSoftwareRenderer(nullptr));
}

}  // namespace
}  // namespace hive
