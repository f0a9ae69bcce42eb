#pragma once
#include <memory>
#include <utility>

#include "engine/component.hpp"
#include "engine/render/mesh.hpp"

namespace hive {

// The shape a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
  std::shared_ptr<Mesh> mesh;
};

}  // namespace hive
