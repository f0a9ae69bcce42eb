/*
 * Pairs each scene's name with its builder; every lambda captures its own copy of `values`, so the
 * list outlives the caller's reference.
 */
#include "scenes/build_list.hpp"

#include "scenes/gameplay_scene.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/splash_scene.hpp"

namespace stackhive {

std::vector<hive::SceneBuilder> BuildList(const GameplayValues& values) {
  // Gameplay stays third: kGameplaySceneIndex is 2.
  return {{kSplashSceneName, [values](hive::Scene& scene) { BuildSplashScene(scene, values); }},
          {kMainMenuSceneName, [values](hive::Scene& scene) { BuildMainMenuScene(scene, values); }},
          {kGameplaySceneName, [values](hive::Scene& scene) { BuildGameplayScene(scene, values); }}};
}

}  // namespace stackhive
