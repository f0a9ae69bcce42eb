#include "hud/hammer_mode_show.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/grid_manager.hpp"
#include "engine/camera/camera.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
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

void HammerModeShow::Start() {
  if (hint) SetShown(*hint, false);
  ShowCharges(false);
}

void HammerModeShow::LateUpdate() {
  const UiManager* hud = UiManager::instance.get();
  const GameManager* game = GameManager::instance.get();
  GridManager* grid = GridManager::instance.get();
  // The strikes kept change only as the hammer is handed out (a video's pay hands it out) or put away.
  const bool inHand = hud != nullptr && hud->hammerMode;
  if (inHand != inHand_) ShowCharges(inHand);
  inHand_ = inHand;
  const bool on = inHand && game != nullptr && game->isLevelActive && grid != nullptr;
  const bool aimed = hud != nullptr && hud->hammerAimed;
  if (hint) SetShown(*hint, on && !aimed);
  hive::Camera* camera = hive::Camera::main();
  const float target = on ? 1.0f : 0.0f;
  if (dimmed_ != target && grid != nullptr) {
    const float step = dimSeconds > 0 ? hive::Time::deltaTime() / dimSeconds : 1.0f;
    Dim(*grid, std::clamp(target, dimmed_ - step, dimmed_ + step));
  }
  Glow(on ? grid : nullptr);
  if (game != nullptr && game->hammer && camera != nullptr) HoldHammer(*game->hammer, *camera, on, aimed);
}

// The plates of every cell keep `1 - amount * (1 - dim)` of their light, and come back to their own
// colours at 0. The sky stays as it is, so that the labels over it keep reading against it.
void HammerModeShow::Dim(GridManager& grid, float amount) {
  hive::Material* plates[2] = {grid.cellMat.get(), grid.lockedMaterial.get()};
  const float keep = 1.0f - amount * (1.0f - dim);
  for (size_t i = 0; i < own_.size(); ++i) {
    if (plates[i] == nullptr) continue;
    if (dimmed_ == 0) own_[i] = plates[i]->color;
    plates[i]->color = Dimmed(own_[i], keep);
  }
  dimmed_ = amount;
}

// Every stack of `grid` the hammer can take stands on a glowing plate; none without a grid.
void HammerModeShow::Glow(const GridManager* grid) {
  lit_.clear();
  if (grid != nullptr) {
    for (const auto& cell : grid->cells) {
      if (cell && cell->strikable()) lit_.push_back(cell.get());
    }
  }
  while (glows_.size() < lit_.size()) {
    hive::GameObject* plate = hive::CreateGameObject("StrikeGlow", &transform());
    plate->AddComponent<hive::MeshFilter>()->mesh = glowMesh;
    plate->AddComponent<hive::MeshRenderer>()->material = glowMaterial;
    glows_.push_back(plate);
  }
  if (glowMaterial && !lit_.empty()) {
    const float wave = 0.5f + 0.5f * std::sin(hive::Time::time() * 2.0f * hive::Mathf::PI / glowPeriod);
    glowMaterial->color = hive::Color::Lerp(glowColor, glowBright, wave);
  }
  for (size_t i = 0; i < glows_.size(); ++i) {
    hive::GameObject& plate = *glows_[i];
    SetShown(plate, i < lit_.size());
    if (i >= lit_.size()) continue;
    const hive::Transform& cell = lit_[i]->transform();
    const float scale = cell.localScale.x;
    plate.transform().SetPosition(cell.position() + hive::Vector3(0, kStrikeGlowMiddle * cell.localScale.y, 0));
    plate.transform().localScale = {kStrikeGlowWidth * scale, kStrikeGlowHeight, kStrikeGlowWidth * scale};
  }
}

// While in hand and no stack chosen, the hammer waits raised over the point under the pointer; once a
// stack is chosen its swing takes it from there, and put back unused it goes away.
void HammerModeShow::HoldHammer(hive::GameObject& hammer, const hive::Camera& camera, bool on, bool aimed) {
  hive::Transform& h = hammer.transform();
  if (!on || aimed) {
    if (!holding_) return;
    holding_ = false;
    // The swing sets off from its own raised turn, from where the hammer waited.
    if (on) {
      h.SetRotation(hive::Quaternion::Euler(kRaised.x, kRaised.y, kRaised.z));
      return;
    }
    hammer.SetActive(false);
    h.localScale = {kPutAwayScale, kPutAwayScale, kPutAwayScale};
    return;
  }
  if (!holding_) {
    holding_ = true;
    hammer.SetActive(true);
    h.SetRotation(hive::Quaternion::Euler(kWaiting.x, kWaiting.y, kWaiting.z));
    h.localScale = {hammerScale, hammerScale, hammerScale};
  }
  // The head is seen on the pointer, above the stacks, the handle reaching down from it.
  const hive::Vector3 pointer = hive::Input::mousePosition();
  hive::Vector3 under;
  const hive::Vector3 eye = camera.transform().position();
  if (eye.y <= headHeight || !StackFollower::BoardPointUnder({pointer.x, pointer.y}, under)) return;
  const hive::Vector3 head = under + (eye - under) * (headHeight / eye.y);
  h.SetPosition(head - h.rotation() * hive::Vector3(0, headAlongHandle * hammerScale, 0));
}

// Strikes paid for and not in hand: each press of HAMMER takes one out without a video.
void HammerModeShow::ShowCharges(bool inHand) {
  const int kept = ReadPref(PrefKeys::OwedHammers) - (inHand ? 1 : 0);
  if (chargeBadge) SetShown(*chargeBadge, kept > 0);
  if (chargeText) chargeText->text = std::to_string(kept);
}

}  // namespace stackhive
