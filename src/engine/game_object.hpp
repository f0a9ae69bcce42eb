#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace hive {

class Scene;

namespace detail {
// Whether a component class is (or derives from) a class asked for, found once with dynamic_cast
// and then read from a table: rows by asked class, columns by component class.
enum class Kinship : uint8_t { Unknown, Yes, No };
inline std::vector<std::vector<Kinship>> kinships;
uint32_t ComponentTypeSlot(const std::type_info& type);
size_t NextAskedType();
template <class T>
size_t AskedType() {
  static const size_t index = NextAskedType();
  return index;
}
Kinship& GrowKinships(size_t asked, uint32_t typeSlot);
// A final class's own slot: a component is one exactly when its slot is this.
template <class T>
uint32_t SlotOf() {
  static const uint32_t slot = ComponentTypeSlot(typeid(T));
  return slot;
}
inline Kinship& KinshipOf(size_t asked, uint32_t typeSlot) {
  if (asked < kinships.size() && typeSlot < kinships[asked].size()) return kinships[asked][typeSlot];
  return GrowKinships(asked, typeSlot);
}
}  // namespace detail

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  int layer = 0;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // Adds a component. On an active object outside a scene or template build,
  // its Awake and OnEnable run before this returns.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(*c); t != nullptr && !c->destroying_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = As<T>(*c); t != nullptr && !c->destroying_) out.push_back(t);
    }
    return out;
  }
  // `c` as a T, or null: what dynamic_cast<T*> gives, without walking the class tree each time.
  template <class T>
  static T* As(Component& c) {
    // Through a pointer: GCC warns about a cast's null test on the address of a reference.
    Component* const self = &c;
    if constexpr (std::is_final_v<T> && requires(Component * p) { static_cast<T*>(p); }) {
      // Nothing derives from T, so one compare of slots answers without the table.
      return c.typeSlot_ == detail::SlotOf<T>() ? static_cast<T*>(self) : nullptr;
    }
    detail::Kinship& kin = detail::KinshipOf(detail::AskedType<T>(), c.typeSlot_);
    if (kin == detail::Kinship::Unknown)
      kin = dynamic_cast<T*>(self) != nullptr ? detail::Kinship::Yes : detail::Kinship::No;
    if (kin == detail::Kinship::No) return nullptr;
    if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
      return static_cast<T*>(self);
    } else {
      return dynamic_cast<T*>(self);
    }
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then up through its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }
  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class World;
  friend class Transform;
  friend class SceneSystem;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = As<T>(*c); t != nullptr && !c->destroying_) out.push_back(t);
    }
    for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);

  World* world_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
};

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace hive
