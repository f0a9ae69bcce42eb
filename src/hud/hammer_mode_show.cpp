#include "hud/hammer_mode_show.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/grid_manager.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "game/game_manager.hpp"
#include "hud/set_shown.hpp"
#include "hud/ui_manager.hpp"
#include "merge/cell_controller.hpp"
#include "persist/pref_keys.hpp"
#include "stacks/stack_follower.hpp"

namespace stackhive {

namespace {

// The hammer's turn while it waits, tilted to show its head and handle; its turn before a swing; and its
// size put away, as the swing leaves it.
constexpr hive::Vector3 kWaiting{0, 90, 30};
constexpr hive::Vector3 kRaised{0, 90, -20};
constexpr float kPutAwayScale = 0.1f;
// A glowing plate reaches past the cell's plate (0.92 across) and stands just above it, under the stack.
constexpr float kStrikeGlowWidth = 1.14f;
constexpr float kStrikeGlowHeight = 0.04f;
constexpr float kStrikeGlowMiddle = 0.09f;

hive::Color Dimmed(hive::Color c, float keep) { return {c.r * keep, c.g * keep, c.b * keep, c.a}; }

}  // namespace

void HammerModeShow::Awake() {
  plateMesh_ = std::make_shared<hive::Mesh>(hive::Mesh::Primitive(hive::MeshPrimitive::HexPrism, "strike_glow"));
  glowMaterial_ = std::make_shared<hive::Material>();
  glowMaterial_->name = "StrikeGlow";
  glowMaterial_->color = glowColor;
}

void HammerModeShow::Start() {
  if (hint) SetShown(*hint, false);
  // The strikes kept change only as the hammer is handed out or put away (a video's pay hands it out).
  if (UiManager::instance) {
    UiManager::instance->HammerOn.Add(this, [this] { chargesChanged_ = true; });
    UiManager::instance->HammerOff.Add(this, [this] { chargesChanged_ = true; });
  }
  ShowCharges(false);
}

void HammerModeShow::OnDestroy() { Dim(0); }

std::vector<const CellController*> HammerModeShow::glowing() const { return lit_; }

void HammerModeShow::LateUpdate() {
  const UiManager* hud = UiManager::instance.get();
  const GameManager* game = GameManager::instance.get();
  const bool on = hud != nullptr && hud->hammerMode && game != nullptr && game->isLevelActive;
  const bool waiting = on && !hud->hammerAimed;
  if (on != shown_ || chargesChanged_) ShowCharges(on);
  chargesChanged_ = false;
  shown_ = on;
  if (hint) SetShown(*hint, waiting);
  const float target = on ? 1.0f : 0.0f;
  if (dimmed_ != target) {
    const float step = dimSeconds > 0 ? hive::Time::deltaTime() / dimSeconds : 1.0f;
    Dim(std::clamp(target, dimmed_ - step, dimmed_ + step));
  }
  Glow(on);
  HoldHammer(waiting);
}

// The plates of every cell and the sky keep `1 - amount * (1 - dim)` of their light; their own
// colours are kept while any dimming lasts and come back whole at 0.
void HammerModeShow::Dim(float amount) {
  if (dimmed_ == 0 && amount > 0) {
    plates_.clear();
    if (GridManager::instance) {
      for (const auto& m : {GridManager::instance->cellMat, GridManager::instance->lockedMaterial}) {
        if (m) plates_.emplace_back(m, m->color);
      }
    }
    sky_ = hive::Camera::main();
    if (sky_) skyColor_ = sky_->backgroundColor;
  }
  dimmed_ = amount;
  const float keep = 1.0f - amount * (1.0f - dim);
  for (auto& [material, own] : plates_) material->color = Dimmed(own, keep);
  if (sky_) sky_->backgroundColor = Dimmed(skyColor_, keep);
  if (amount == 0) {
    plates_.clear();
    sky_ = {};
  }
}

void HammerModeShow::Glow(bool on) {
  lit_.clear();
  if (on && GridManager::instance) {
    for (const auto& cell : GridManager::instance->cells) {
      if (cell && cell->strikable()) lit_.push_back(cell.get());
    }
  }
  while (glows_.size() < lit_.size()) {
    hive::GameObject* glow = hive::CreateGameObject("StrikeGlow", &transform());
    glow->AddComponent<hive::MeshFilter>()->mesh = plateMesh_;
    glow->AddComponent<hive::MeshRenderer>()->material = glowMaterial_;
    glows_.push_back(glow);
  }
  const float wave = 0.5f + 0.5f * std::sin(hive::Time::time() * 2.0f * hive::Mathf::PI / glowPeriod);
  glowMaterial_->color = hive::Color::Lerp(glowColor, glowBright, wave);
  for (size_t i = 0; i < glows_.size(); ++i) {
    hive::GameObject& glow = *glows_[i];
    SetShown(glow, i < lit_.size());
    if (i >= lit_.size()) continue;
    const hive::Transform& cell = lit_[i]->transform();
    const float scale = cell.localScale.x;
    glow.transform().SetPosition(cell.position() + hive::Vector3(0, kStrikeGlowMiddle * cell.localScale.y, 0));
    glow.transform().localScale = {kStrikeGlowWidth * scale, kStrikeGlowHeight, kStrikeGlowWidth * scale};
  }
}

// The hammer waits raised where a tap would strike, over the point under the pointer; once a stack is
// chosen its swing takes it from there, and put back unused it goes away.
void HammerModeShow::HoldHammer(bool on) {
  hive::GameObject* hammer = GameManager::instance ? GameManager::instance->hammer.get() : nullptr;
  if (hammer == nullptr) return;
  hive::Transform& h = hammer->transform();
  if (!on) {
    if (!holding_) return;
    holding_ = false;
    // The swing sets off from its own raised turn, from where the hammer waited.
    if (UiManager::instance && UiManager::instance->hammerAimed) {
      h.SetRotation(hive::Quaternion::Euler(kRaised.x, kRaised.y, kRaised.z));
      return;
    }
    hammer->SetActive(false);
    h.localScale = {kPutAwayScale, kPutAwayScale, kPutAwayScale};
    return;
  }
  if (!holding_) {
    holding_ = true;
    hive::Tweens::Kill(h);
    hammer->SetActive(true);
    h.SetRotation(hive::Quaternion::Euler(kWaiting.x, kWaiting.y, kWaiting.z));
    h.localScale = {hammerScale, hammerScale, hammerScale};
  }
  // The head is seen on the pointer, above the stacks, the handle reaching down to the right.
  const hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return;
  const hive::Ray sight = camera->ScreenPointToRay(hive::Input::mousePosition());
  if (sight.direction.y > -1e-3f) return;
  const hive::Vector3 head = sight.GetPoint((headHeight - sight.origin.y) / sight.direction.y);
  h.SetPosition(head - h.rotation() * hive::Vector3(0, headAlongHandle * hammerScale, 0));
}

// Strikes paid for and not in hand: each press of HAMMER takes one out without a video.
void HammerModeShow::ShowCharges(bool inHand) {
  const int kept = ReadPref(PrefKeys::OwedHammers) - (inHand ? 1 : 0);
  if (chargeBadge) SetShown(*chargeBadge, kept > 0);
  if (chargeText) chargeText->text = std::to_string(kept);
}

}  // namespace stackhive
