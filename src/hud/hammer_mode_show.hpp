#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

class CellController;
class GridManager;

// What hammer mode looks like: the board dims but for the stacks the hammer can take, which stand on
// a glowing plate; the hammer hangs over the point under the pointer until a stack is chosen; a line
// says what to do. The HAMMER button carries a badge with the strikes paid for and kept for later.
class HammerModeShow : public hive::Component {
 public:
  hive::Ref<hive::GameObject> hint;
  hive::Ref<hive::GameObject> chargeBadge;
  hive::Ref<hive::Text> chargeText;
  // The plate each stack the hammer can take stands on, and the look all of them share, whose colour
  // swells and fades.
  std::shared_ptr<hive::Mesh> glowMesh;
  std::shared_ptr<hive::Material> glowMaterial;
  hive::Color glowColor = hive::Color::FromHex(0xFFB703);
  hive::Color glowBright = hive::Color::FromHex(0xFFE7A0);
  float glowPeriod = 0.9f;
  // How much of their light the board's plates keep, and how quickly they get there.
  float dim = 0.5f;
  float dimSeconds = 0.15f;
  // The hammer's size while it waits over the pointer, and how high above the board its head is.
  float hammerScale = 0.9f;
  float headHeight = 1.6f;
  // How far up the hammer's handle the middle of its head is, at the hammer's own scale of 1.
  float headAlongHandle = 1.76f;

  void Start() override;
  void LateUpdate() override;

  // The cells whose stacks glow now.
  const std::vector<const CellController*>& glowing() const { return lit_; }

 private:
  void Dim(GridManager& grid, float amount);
  void Glow(const GridManager* grid);
  void HoldHammer(hive::GameObject& hammer, const hive::Camera& camera, bool on, bool aimed);
  void ShowCharges(bool inHand);

  bool inHand_ = false;
  bool holding_ = false;
  float dimmed_ = 0;
  // The open and the locked cells' plates, as they were before the dimming.
  std::array<hive::Color, 2> own_{};
  std::vector<hive::GameObject*> glows_;
  std::vector<const CellController*> lit_;
};

}  // namespace stackhive
