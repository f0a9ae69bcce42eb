#pragma once
#include <cstddef>

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace hive {

// Runs `call` on every component of `object`, each through the world's
// SafeCall under the callback's name. Stops if a callback destroys the object.
template <class F>
void SendToComponents(GameObject& object, const char* callback, F&& call) {
  const Ref<GameObject> keep(&object);
  World& world = object.world();
  // Index loop: a callback may add components to the object.
  for (size_t i = 0; keep && i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    world.SafeCall(c, callback, [&] { call(c); });
  }
}

}  // namespace hive
