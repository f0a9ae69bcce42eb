/*
 * Keeps virtual cameras listed in enable order, which settles CameraBrain's priority ties.
 */
#include "engine/camera/virtual_camera.hpp"

namespace hive {

void VirtualCamera::OnEnable() { EnabledRoster<VirtualCamera>::Add(*this); }
void VirtualCamera::OnDisable() { EnabledRoster<VirtualCamera>::Remove(*this); }

}  // namespace hive
