#include "scenes/build_list.hpp"

#include "engine/log.hpp"

namespace stackhive {

std::vector<hive::SceneBuilder> BuildList() {
  // The game's scenes arrive with the game; until then one empty scene keeps
  // the hosts honest.
  return {{"Boot", [](hive::Scene&) { hive::Debug::Log("Stackhive runtime ready"); }}};
}

}  // namespace stackhive
