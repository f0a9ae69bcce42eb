#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

class CellController;

// What hammer mode looks like: the board dims but for the stacks the hammer can take, which stand on
// a glowing plate; the hammer hangs over the point under the pointer until a stack is chosen; a line
// says what to do. The HAMMER button carries a badge with the strikes paid for and kept for later.
class HammerModeShow : public hive::Component {
 public:
  hive::Ref<hive::GameObject> hint;
  hive::Ref<hive::GameObject> chargeBadge;
  hive::Ref<hive::Text> chargeText;
  // How much of their light the board's plates and the sky keep, and how quickly they get there.
  float dim = 0.5f;
  float dimSeconds = 0.15f;
  hive::Color glowColor = hive::Color::FromHex(0xFFB703);
  hive::Color glowBright = hive::Color::FromHex(0xFFE7A0);
  float glowPeriod = 0.9f;
  // The hammer's size while it waits over the pointer, and how high above the board its head is.
  float hammerScale = 0.9f;
  float headHeight = 1.6f;
  // How far up the hammer's handle the middle of its head is, at the hammer's own scale of 1.
  float headAlongHandle = 1.76f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  bool showing() const { return shown_; }
  // The cells whose stacks glow now.
  std::vector<const CellController*> glowing() const;

 private:
  void Dim(float amount);
  void Glow(bool on);
  void HoldHammer(bool on);
  void ShowCharges(bool inHand);

  bool shown_ = false;
  bool holding_ = false;
  float dimmed_ = 0;
  bool chargesChanged_ = false;
  hive::Ref<hive::Camera> sky_;
  hive::Color skyColor_;
  std::vector<std::pair<std::shared_ptr<hive::Material>, hive::Color>> plates_;
  std::shared_ptr<hive::Mesh> plateMesh_;
  std::shared_ptr<hive::Material> glowMaterial_;
  std::vector<hive::GameObject*> glows_;
  std::vector<const CellController*> lit_;
};

}  // namespace stackhive
