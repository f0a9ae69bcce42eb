#include "engine/log.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace hive {
namespace {

// A host can warn before it has made its world (a renderer that cannot find its assets, say): the line
// goes to the error stream instead of taking the process down.
TEST(DebugLogTest, ALineWrittenBeforeAnyWorldExistsGoesToTheErrorStream) {
  ASSERT_EQ(World::currentOrNull(), nullptr);
  testing::internal::CaptureStderr();
  Debug::LogWarning("no assets folder");
  Debug::LogError("no shaders");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] no assets folder\n[error] no shaders\n");
}

}  // namespace
}  // namespace hive
