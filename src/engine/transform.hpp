#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math.hpp"

namespace hive {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. The
// hierarchy itself is kept by the game objects; this is their spatial view.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  Transform* parent() const;
  // Moves this object under `parent` (nullptr: to the root of its scene). With
  // worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view name) const;  // direct children only
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class SceneSystem;
  static void AssignScene(GameObject& obj, class Scene* scene);
  // Brings the cached world matrix up to date and returns its version.
  uint64_t RefreshWorld() const;
  GameObject* owner_;

  // The world matrix as last built, from these local values under the parent's matrix of that
  // version; a version is never reused in a world, so a new parent or a parent that moved shows
  // as a version this one has not seen. The inverse belongs to the version it was made from.
  mutable Matrix4x4 world_;
  mutable Matrix4x4 inverse_;
  mutable Vector3 builtPosition_;
  mutable Quaternion builtRotation_;
  mutable Vector3 builtScale_;
  mutable uint64_t version_ = 0;
  mutable uint64_t builtParentVersion_ = 0;
  mutable uint64_t inverseVersion_ = 0;
};

}  // namespace hive
