#pragma once
#include "engine/engine.hpp"

namespace hive {

// For an object that lives for the whole run: the first one created becomes `instance` and survives
// every scene change; a copy arriving with a later scene switches itself off at once, so that nothing
// of it plays or starts, and goes at the end of the frame (removing it inside its own creation callback
// is not safe). Returns whether `self` is the one that stays.
template <class T>
bool KeepFirstForTheRun(WorldRef<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    self.gameObject().SetActive(false);
    Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  DontDestroyOnLoad(&self.gameObject());
  return true;
}

}  // namespace hive
