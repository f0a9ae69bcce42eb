/*
 * Drives a headless world on behalf of a test. Scenes are installed as the build list and the
 * first is loaded at once. A tap by name becomes a screen point, then a press and a release with a
 * frame stepped after each.
 */
#include "support/world_fixture.hpp"

#include <stdexcept>

#include "engine/camera/camera.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hive::test {

void WorldFixture::LoadScene(std::function<void(Scene&)> build, std::string name) {
  SetScenes({{std::move(name), std::move(build)}});
}

void WorldFixture::SetScenes(std::vector<SceneBuilder> scenes) {
  world().scenes().SetBuildList(std::move(scenes));
  world().scenes().LoadNow(0);
}

Vector2 WorldFixture::ScreenPointOf(Vector3 world) {
  Camera* camera = Camera::main();
  if (camera == nullptr) {
    // This marks the test failed without stopping it, so the caller carries on with a default
    // point.
    ADD_FAILURE() << "no main camera to see the world point through";
    return {};
  }
  const Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

GameObject& WorldFixture::Named(const std::string& name) {
  // Only objects with a RectTransform are searched, and the first match wins when names repeat.
  for (RectTransform* rect : world().FindObjectsOfType<RectTransform>(true)) {
    if (rect->gameObject().name == name) return rect->gameObject();
  }
  throw std::runtime_error("no UI element named " + name);
}

void WorldFixture::TapOn(const std::string& name) {
  Tap(Named(name).GetComponent<RectTransform>()->GetScreenRect().center());
}

void WorldFixture::Press(Vector2 screen) {
  world().input().PressPointer(screen);
  host_->StepFrame();
}

void WorldFixture::Release(Vector2 screen) {
  world().input().ReleasePointer(screen);
  host_->StepFrame();
}

}  // namespace hive::test
