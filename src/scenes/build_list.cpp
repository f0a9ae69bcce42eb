#include "scenes/build_list.hpp"

#include "engine/log.hpp"
#include "scenes/gameplay_scene.hpp"

namespace stackhive {

std::vector<hive::SceneBuilder> BuildList(const GameplayValues& values) {
  // The splash and the main menu arrive with their own work; until then they
  // stand in empty so that the play scene keeps its build index.
  return {{"Splash", [](hive::Scene&) {}},
          {"MainMenu", [](hive::Scene&) {}},
          {kGameplaySceneName, [values](hive::Scene& scene) { BuildGameplayScene(scene, values); }}};
}

}  // namespace stackhive
