#pragma once
#include <string>

#include "engine/engine.hpp"

namespace hive {

// Base of the managers that exist once per scene. The first one created
// registers as `instance`; a later one logs a warning and removes its object.
template <class T>
class MonoSingleton : public Component {
 public:
  // Reads as empty once the registered manager has been destroyed.
  inline static WorldRef<T> instance;

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) {
      Debug::LogWarning("Duplicate singleton found for " + instance->gameObject().name +
                        ". Destroying this: " + gameObject().name);
      Destroy(&gameObject());
      return;
    }
    instance = self;
  }

 protected:
  bool IsStray() const { return instance.get() != static_cast<const T*>(this); }
};

}  // namespace hive
