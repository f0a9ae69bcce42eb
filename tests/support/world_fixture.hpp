#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "platform/headless/headless_host.hpp"

namespace hive::test {

// A headless world for a test: build a scene in a few lines, advance time,
// press and release the pointer.
class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() : host_(std::make_unique<HeadlessHost>()) {}

  World& world() { return host_->world(); }
  HeadlessHost& host() { return *host_; }

  // Loads a one-scene build list made of `build`; its Awake/OnEnable have run on return.
  void LoadScene(std::function<void(Scene&)> build, std::string name = "Test");
  // Several named scenes; loads the first.
  void SetScenes(std::vector<SceneBuilder> scenes);

  void Frames(int n) { host_->StepFrames(n); }
  void Advance(double seconds) { host_->Advance(seconds); }

  // Pointer events at screen pixels (origin bottom left); each takes one frame.
  void Press(Vector2 screen);
  void Release(Vector2 screen);
  void Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
  }
  // The same at the screen point where the main camera sees a world point.
  void PressWorld(Vector3 world) { Press(ScreenPointOf(world)); }
  void ReleaseWorld(Vector3 world) { Release(ScreenPointOf(world)); }
  void TapWorld(Vector3 world) { Tap(ScreenPointOf(world)); }
  Vector2 ScreenPointOf(Vector3 world);

  // A UI element by its object's name, hidden ones included; throws when there is none.
  GameObject& Named(const std::string& name);
  // A tap on the middle of that element.
  void TapOn(const std::string& name);

  bool LogContains(const std::string& text) { return world().log().Contains(text); }

 private:
  std::unique_ptr<HeadlessHost> host_;

 protected:
  // The test itself as the owner of the handlers, callbacks and sequences it hands the engine. Made
  // after the host, it goes first, so nothing of the test runs while the world is taken down.
  const Object caller;
};

}  // namespace hive::test
