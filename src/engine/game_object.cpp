/*
 * Joins components to their game object and passes activity changes and coroutines on to the
 * world, which runs them. It also numbers component classes and asked-for classes, the two indexes
 * of the kinship table that GameObject::As reads.
 */
#include "engine/game_object.hpp"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/world.hpp"

namespace hive {

namespace {
struct KinshipTable {
  std::unordered_map<std::type_index, uint32_t> slots;
  size_t asked = 0;
};
KinshipTable& Kinships() {
  static KinshipTable table;
  return table;
}
}  // namespace

uint32_t detail::ComponentTypeSlot(const std::type_info& type) {
  KinshipTable& table = Kinships();
  // The size is read before the insert, so new classes get 0, 1, 2 and so on, while a known class
  // keeps its number.
  return table.slots.try_emplace(std::type_index(type), static_cast<uint32_t>(table.slots.size())).first->second;
}

size_t detail::NextAskedType() { return Kinships().asked++; }

detail::Kinship& detail::GrowKinships(size_t asked, uint32_t typeSlot) {
  std::vector<std::vector<Kinship>>& rows = kinships;
  if (asked >= rows.size()) rows.resize(asked + 1);
  std::vector<Kinship>& row = rows[asked];
  // Widening to all classes numbered so far saves repeated growth: slot 2 with 10 known classes
  // makes 10 columns. New cells start Unknown, so As fills them on first use. Growth can move
  // cells, so a returned reference must not be held across another call.
  if (typeSlot >= row.size()) row.resize(std::max<size_t>(typeSlot + 1, Kinships().slots.size()), Kinship::Unknown);
  return row[typeSlot];
}

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(&world), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components, while this object's fields are intact.
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool value) { world_->SetActive(*this, value); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& c = *component;
  // typeid on the reference yields the derived class. The slot and list entry must be in place
  // before Register, as Awake may run there and call GetComponent.
  c.typeSlot_ = detail::ComponentTypeSlot(typeid(c));
  components_.push_back(std::move(component));
  world_->Register(c);
}

const std::string& Component::name() const { return owner_->name; }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  World& w = world();
  // During a build, on an inactive object or during destruction, only the flag changes and no
  // callback is triggered here.
  if (w.building() || !owner_->activeInHierarchy() || destroying_) return;
  if (value) {
    w.Activate(*this);
  } else {
    w.Disable(*this);
  }
}

Coroutine Component::StartCoroutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(Coroutine routine) { world().StopRoutine(routine); }
void Component::StopAllCoroutines() { world().StopRoutinesOf(*this); }

}  // namespace hive
