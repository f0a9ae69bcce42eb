#pragma once
#include <cstddef>

#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace hive {

// A weak handle that every world keeps for itself, for a class's static
// `instance`: each game registers and reads its own, and two worlds in one
// process never see each other's. Reads the current world; empty without one.
template <class T>
class WorldRef {
 public:
  T* get() const {
    World* world = World::currentOrNull();
    return world != nullptr ? Slot(*world).get() : nullptr;
  }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  operator Ref<T>() const { return Ref<T>(get()); }  // NOLINT(google-explicit-constructor)

  WorldRef& operator=(T* target) {
    Slot(World::current()) = target;
    return *this;
  }
  void reset() {
    if (World* world = World::currentOrNull()) Slot(*world).reset();
  }

  friend bool operator==(const WorldRef& a, const T* b) { return a.get() == b; }
  friend bool operator==(const WorldRef& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  struct Holder {
    Ref<T> ref;
  };
  static Ref<T>& Slot(World& world) { return world.Local<Holder>().ref; }
  T* Checked() const {
    T* target = get();
    if (target == nullptr) ThrowMissingReference(TypeName<T>());
    return target;
  }
};

}  // namespace hive
