#include "scenes/build_list.hpp"

#include "scenes/gameplay_scene.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/splash_scene.hpp"

namespace stackhive {

std::vector<hive::SceneBuilder> BuildList(const GameplayValues& values) {
  return {{kSplashSceneName, BuildSplashScene},
          {kMainMenuSceneName, BuildMainMenuScene},
          {kGameplaySceneName, [values](hive::Scene& scene) { BuildGameplayScene(scene, values); }}};
}

}  // namespace stackhive
