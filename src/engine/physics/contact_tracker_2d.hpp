#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/shape_2d.hpp"
#include "engine/ref.hpp"

namespace hive {

class Collider2D;

// Follows which 2D colliders overlap from one frame to the next and tells
// the objects on both sides when an overlap begins. Its lists are reused
// every frame, so a steady frame allocates nothing.
class ContactTracker2D {
 public:
  void Add(Collider2D& collider) { colliders_.push_back(&collider); }
  // Forgets the collider and its overlaps, so that they begin again once it is back.
  void Remove(Collider2D& collider);

  void Step();

 private:
  // Kept in discovery order; ordered by the pair's addresses only to look up last frame's pairs.
  struct Pair {
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;

    bool operator<(const Pair& o) const { return Key() < o.Key(); }
    bool SameAs(const Pair& o) const { return Key() == o.Key(); }

   private:
    std::pair<uintptr_t, uintptr_t> Key() const {
      const auto x = reinterpret_cast<uintptr_t>(first);
      const auto y = reinterpret_cast<uintptr_t>(second);
      return x < y ? std::pair{x, y} : std::pair{y, x};
    }
  };
  struct Begun {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
  };

  void FindOverlaps();
  void CollectBegun();
  void Announce();
  static void Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other);

  std::vector<Collider2D*> colliders_;  // enabled on active objects, in the order they were enabled
  std::vector<Shape2D> shapes_;         // this frame's world shape of each collider
  std::vector<Pair> current_;           // this frame's overlaps, in discovery order
  std::vector<Pair> previous_;          // last frame's overlaps, sorted for lookup
  std::vector<Begun> begun_;
};

}  // namespace hive
