/*
 * Copies the current material unless the weak pointer shows that this renderer already made it.
 */
#include "engine/render/mesh_renderer.hpp"

namespace hive {

Material& MeshRenderer::UniqueMaterial() {
  if (material && unique_.lock() == material) return *material;
  material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
  unique_ = material;
  return *material;
}

}  // namespace hive
