#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace hive {

class GameObject;
class Transform;
class World;
class Collider2D;

// Behaviour attached to a game object. The world calls the callbacks below in
// a fixed order: Awake and OnEnable when the component first becomes active
// (at once, or after the scene or template that made it has been built),
// Start before its first Update, Update and LateUpdate every frame while it is
// active and enabled, OnDisable when it stops being so, OnDestroy once.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  // Defined inline in game_object.hpp.
  inline Transform& transform() const;
  const std::string& name() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs the routine's first step now; the frame loop resumes it after its waits.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The plain ones note that they do nothing, and the world stops calling them.
  virtual void Update() { plainUpdate_ = true; }
  virtual void LateUpdate() { plainLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // A pointer press went down on this object's collider.
  virtual void OnMouseDown() {}
  // A press that began on this object's collider was released on it.
  virtual void OnMouseUpAsButton() {}
  // This object's 2D collider began touching another.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  size_t registryIndex_ = 0;
  // The component's own class among those attached so far (see GameObject::As).
  uint32_t typeSlot_ = 0;
  // Places in the world's Update and LateUpdate lists.
  size_t updateIndex_ = SIZE_MAX;
  size_t lateUpdateIndex_ = SIZE_MAX;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool plainUpdate_ = false;
  bool plainLateUpdate_ = false;
};

}  // namespace hive
