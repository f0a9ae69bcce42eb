#pragma once
#include <optional>
#include <utility>

#include "engine/camera/enabled_roster.hpp"
#include "engine/component.hpp"

namespace hive {

// A pose the camera can take: its own transform's position and rotation,
// and optionally a field of view. A CameraBrain puts the camera on the
// enabled virtual camera of highest Priority.
class VirtualCamera : public Component {
 public:
  int Priority = 10;
  std::optional<float> fieldOfView;  // vertical degrees; empty keeps the camera's own

  // Calls `visit` on the world's enabled virtual cameras on active objects, the earliest enabled first.
  template <class F>
  static void ForEachEnabled(const World& world, F&& visit) {
    EnabledRoster<VirtualCamera>::ForEach(world, std::forward<F>(visit));
  }

  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace hive
