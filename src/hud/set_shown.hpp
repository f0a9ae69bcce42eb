#pragma once
#include "engine/game_object.hpp"

namespace stackhive {

// Shows or hides an object, touching it only when that changes, so that per-frame callers cost nothing
// at rest.
inline void SetShown(hive::GameObject& object, bool shown) {
  if (object.activeSelf() != shown) object.SetActive(shown);
}

}  // namespace stackhive
