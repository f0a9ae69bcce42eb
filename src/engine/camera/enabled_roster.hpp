#pragma once
#include <vector>

#include "engine/ref.hpp"

namespace hive {

class World;

// The enabled instances of one component type, in the order they were
// enabled. The list is shared by every world; each walk keeps to one world.
template <class T>
class EnabledRoster {
 public:
  static void Add(T& item) { Items().emplace_back(&item); }
  static void Remove(T& item) {
    std::erase_if(Items(), [&](const Ref<T>& r) { return r.get() == nullptr || r.get() == &item; });
  }
  // `visit` must not enable or disable instances of T.
  template <class F>
  static void ForEach(const World& world, F&& visit) {
    for (const Ref<T>& r : Items()) {
      T* item = r.get();
      if (item != nullptr && &item->world() == &world) visit(*item);
    }
  }
  // The first instance in `world` that `accept` takes, or null; the walk stops there.
  template <class F>
  static T* Find(const World& world, F&& accept) {
    for (const Ref<T>& r : Items()) {
      T* item = r.get();
      if (item != nullptr && &item->world() == &world && accept(*item)) return item;
    }
    return nullptr;
  }

 private:
  static std::vector<Ref<T>>& Items() {
    static std::vector<Ref<T>> items;
    return items;
  }
};

}  // namespace hive
