#include "support/world_fixture.hpp"

namespace hive::test {

void WorldFixture::LoadScene(std::function<void(Scene&)> build, std::string name) {
  SetScenes({{std::move(name), std::move(build)}});
}

void WorldFixture::SetScenes(std::vector<SceneBuilder> scenes) {
  world().scenes().SetBuildList(std::move(scenes));
  world().scenes().LoadNow(0);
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
