/*
 * Sets a tile's kind and material, and ends its life with a shrink followed by break effects and
 * removal.
 */
#include "board/hexagon_controller.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/services/feedback.hpp"
#include "engine/services/particle_system.hpp"
#include "engine/tween/tweening.hpp"

namespace stackhive {

void HexagonController::Initialize(TextureEnum textureEnum, std::shared_ptr<hive::Material> material) {
  texture = textureEnum;
  // Without a renderer the tile still keeps its kind; only the material is dropped.
  if (auto* renderer = GetComponentInChildren<hive::MeshRenderer>(true)) renderer->material = std::move(material);
}

void HexagonController::DestroySelf() {
  // InBack swells the tile slightly before it shrinks.
  hive::TweenScale(transform(), 0.0f, 0.2f)
      .SetEase(hive::Ease::InBack)
      .OnComplete({*this, [this] {
                     if (auto* puff = GetComponentInChildren<hive::ParticleSystem>()) puff->Play(true);
                     hive::Feedback::Vibrate(hive::Vibration::Peek);
                     hive::Feedback::Play("Break");
                     // Removal comes about 0.25 seconds after the call: 0.2 shrinking, then 0.05
                     // more.
                     hive::Destroy(&gameObject(), 0.05f);
                   }});
}

}  // namespace stackhive
