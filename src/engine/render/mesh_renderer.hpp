#pragma once
#include <memory>
#include <utility>

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace hive {

// Draws the object's MeshFilter mesh with `material` while enabled. Several
// renderers may share one material; UniqueMaterial gives this one its own.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> m) : material(std::move(m)) {}

  std::shared_ptr<Material> material;
  // A soft round shadow under the object's foot; renderers standing on one column share one.
  bool castShadows = false;
  // The object's top face takes the shadows of casters above it.
  bool receiveShadows = false;
  // Drawn after the screen's panels, still behind nearer scene geometry (confetti over an end card).
  bool drawOverUi = false;

  // This renderer's own material: on first use, or after `material` was
  // replaced, a copy of the current one (a default material if there is none).
  Material& UniqueMaterial();

 private:
  std::weak_ptr<Material> unique_;
};

}  // namespace hive
