#include "scenes/main_menu_scene.hpp"

namespace stackhive {

// Empty until the menu arrives; it holds its place so that the play scene keeps its build index.
void BuildMainMenuScene(hive::Scene&) {}

}  // namespace stackhive
