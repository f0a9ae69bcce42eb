#include "scenes/splash_scene.hpp"

namespace stackhive {

// Empty until the splash screen arrives; it holds its place so that the scenes after it keep their
// build indices.
void BuildSplashScene(hive::Scene&) {}

}  // namespace stackhive
