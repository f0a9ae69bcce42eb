/*
 * Finds the overlapping pairs of 2D colliders, compares them with the last step's and notifies
 * both sides of the new ones. The order in Step matters: new pairs are picked while previous_
 * still holds the last step, and callbacks run last, when the pair lists are already settled.
 */
#include "engine/physics/contact_tracker_2d.hpp"

#include <algorithm>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/send_to_components.hpp"

namespace hive {

void ContactTracker2D::Remove(Collider2D& collider) {
  std::erase(colliders_, &collider);
  // Erasing keeps the rest in order, so previous_ stays sorted for the next lookup.
  std::erase_if(previous_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

void ContactTracker2D::Step() {
  FindOverlaps();
  CollectBegun();
  // The old pairs end up in current_, which FindOverlaps clears; the sort is what the binary
  // search in CollectBegun relies on.
  previous_.swap(current_);
  std::sort(previous_.begin(), previous_.end());
  Announce();
}

void ContactTracker2D::FindOverlaps() {
  shapes_.clear();
  for (const Collider2D* c : colliders_) shapes_.push_back(c->WorldShape());
  current_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    for (size_t j = i + 1; j < colliders_.size(); ++j) {
      Collider2D* a = colliders_[i];
      Collider2D* b = colliders_[j];
      // Colliders of one object do not touch each other.
      if (&a->gameObject() == &b->gameObject() || !Overlaps(shapes_[i], shapes_[j])) continue;
      current_.push_back({a, b});
    }
  }
}

void ContactTracker2D::CollectBegun() {
  begun_.clear();
  for (const Pair& p : current_) {
    const auto at = std::lower_bound(previous_.begin(), previous_.end(), p);
    const bool known = at != previous_.end() && at->SameAs(p);
    // Weak handles, because an earlier callback may destroy a collider before its own turn comes.
    if (!known) begun_.push_back({Ref<Collider2D>(p.first), Ref<Collider2D>(p.second)});
  }
}

// Callbacks may enable, disable or destroy colliders, so this walks only its own list.
void ContactTracker2D::Announce() {
  for (const Begun& b : begun_) {
    Tell(b.a, b.b);
    Tell(b.b, b.a);
  }
  begun_.clear();
}

void ContactTracker2D::Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  const Collider2D* listener = self.get();
  const Collider2D* toucher = other.get();
  if (listener == nullptr || toucher == nullptr || !listener->isActiveAndEnabled() || !toucher->isActiveAndEnabled()) {
    return;
  }
  // The other collider is looked up again for each component, since the previous one's callback
  // may have destroyed it.
  SendToComponents(listener->gameObject(), "OnTriggerEnter2D", [&](Component& c) {
    if (Collider2D* o = other.get()) c.OnTriggerEnter2D(*o);
  });
}

}  // namespace hive
