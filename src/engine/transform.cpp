/*
 * Treats the local position, rotation and scale as the source of truth and derives world values
 * from them by walking up the parents. World matrices are cached and checked by version numbers on
 * each read, so writing a local field needs no notification. The hierarchy methods move ownership
 * of a GameObject between its parent's children and its scene's roots, keeping the parent and
 * scene links in step.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/same_bits.hpp"
#include "engine/world.hpp"

namespace hive {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent_;
  return p != nullptr ? &p->transform() : nullptr;
}

// Refreshes the ancestors first, then rebuilds this matrix if the parent's version or a local
// field differs from what it was built with. Say a child got version 5 from a parent at 4: when
// the parent moves and becomes 6, the child sees 6 instead of 4 and rebuilds as 7. Version 0 means
// never built, or no parent.
uint64_t Transform::RefreshWorld() const {
  const Transform* p = parent();
  const uint64_t parentVersion = p != nullptr ? p->RefreshWorld() : 0;
  if (version_ != 0 && parentVersion == builtParentVersion_ && SameBits(localPosition, builtPosition_) &&
      SameBits(localRotation, builtRotation_) && SameBits(localScale, builtScale_)) {
    return version_;
  }
  const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
  world_ = p != nullptr ? p->world_ * local : local;
  builtPosition_ = localPosition;
  builtRotation_ = localRotation;
  builtScale_ = localScale;
  builtParentVersion_ = parentVersion;
  version_ = ++owner_->world().nextTransformVersion_;
  return version_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  RefreshWorld();
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  const uint64_t version = RefreshWorld();
  // The inverse is computed on demand and kept until the world matrix gets a new version.
  if (inverseVersion_ != version) {
    inverse_ = world_.inverse();
    inverseVersion_ = version;
  }
  return inverse_;
}

// The local position is expressed in the parent's space, so this object's own rotation and scale
// play no part.
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  // Normalizing at each level keeps rounding errors from building up along a deep chain.
  return p != nullptr ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  localRotation = p != nullptr ? (Quaternion::Inverse(p->rotation()) * world).normalized() : world;
}

void Transform::AssignScene(GameObject& obj, Scene* scene) {
  obj.scene_ = scene;
  for (const auto& c : obj.children_) AssignScene(*c, scene);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled parent
// it only approximates the true world scale.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p != nullptr ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = *owner_;
  GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
  if (target == self.parent_) return;
  // Refuse cycles: a parent may not become its own descendant.
  for (GameObject* a = target; a != nullptr; a = a->parent_) {
    if (a == &self) return;
  }
  // World values are read before the links change, because afterwards they would be computed
  // through the new parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  std::vector<std::unique_ptr<GameObject>>& from =
      self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
  // Ownership is taken out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  // An object detached to the root stays in its current scene; otherwise it joins its new
  // parent's.
  Scene* scene = target != nullptr ? target->scene_ : self.scene_;
  if (target != nullptr) {
    target->children_.push_back(std::move(owned));
  } else {
    scene->roots_.push_back(std::move(owned));
  }
  self.parent_ = target;
  AssignScene(self, scene);

  // Runs after parent_ is set, since both setters convert through the current parent. Without it
  // the local values stay, and the object moves with its new parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = target != nullptr ? target->transform().lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent's
    // scale is 0 can't be divided, so it takes the world value.
    localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  self.world().RefreshActive(self, target == nullptr || target->activeInHierarchy_);
  // What rests until its place in the hierarchy changes looks again.
  self.world().WakeAll(self);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<size_t>(index)]->transform();
}

// Looks at direct children only; the first match in sibling order wins.
Transform* Transform::Find(std::string_view name) const {
  for (const auto& c : owner_->children_) {
    if (c->name == name) return &c->transform();
  }
  return nullptr;
}

// The walk starts at this object, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const GameObject* a = owner_; a != nullptr; a = a->parent_) {
    if (&a->transform() == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = owner_->parent_ != nullptr ? owner_->parent_->children_ : owner_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == owner_) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = owner_->parent_ != nullptr ? owner_->parent_->children_ : owner_->scene_->roots_;
  const int from = GetSiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal: in A B C D, moving A to 2 leaves B C D and gives
  // B C A D.
  list.insert(list.begin() + to, std::move(owned));
}

// The oversized index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace hive
