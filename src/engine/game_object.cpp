#include "engine/game_object.hpp"

#include "engine/world.hpp"

namespace hive {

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
  components_.push_back(std::move(component));
  world_->Register(c);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  World& w = world();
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
