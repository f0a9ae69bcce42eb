/*
 * Each frame, while `isPicked` holds and a main camera exists, places its object at the pointer
 * plus `mouseOffset`, keeping its height; otherwise puts it at `startPos`.
 */
#include "stacks/hex_parent_handler.hpp"

#include "engine/camera/camera.hpp"

namespace stackhive {

void HexParentHandler::Update() {
  hive::Camera* camera = hive::Camera::main();
  if (isPicked && camera != nullptr) {
    hive::Vector3 screen = hive::Input::mousePosition();
    screen.z = 10;
    const hive::Vector3 p = camera->ScreenToWorldPoint(screen);
    transform().SetPosition({p.x + mouseOffset.x, transform().position().y, p.z + mouseOffset.z});
  } else {
    transform().localPosition = startPos;
  }
}

}  // namespace stackhive
