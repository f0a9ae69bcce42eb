#include "scenes/spin_panel.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/ui/ui.hpp"
#include "hud/wheel_picture.hpp"
#include "meta/needle_handler.hpp"
#include "meta/spin_wheel.hpp"
#include "meta/wheel_reward.hpp"
#include "scenes/cash_fly_out.hpp"
#include "scenes/gameplay_values.hpp"
#include "scenes/menu_card.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

// The prize of each segment, anticlockwise from the one at the top at rest.
constexpr std::array<int, kWheelSegments> kPrizes = {10, 50, 20, 100, 30, 60, 40, 80};
// The prizes' ink on each segment's colour, whichever of white and the dark ink stands out more.
constexpr std::array<Color, kWheelSegments> kPrizeInks = {
    Color::white(), kInk, kInk, Color::white(), Color::white(), Color::white(), Color::white(), kInk};
constexpr float kWheelY = 40;
constexpr float kWheelSize = 680;
constexpr float kLabelRadius = 210;
constexpr float kPegRadius = 305;
constexpr float kPegSize = 30;
// The needle's body reaches the pegs' ring and touches a peg within about 10 degrees of the top, so
// a wheel at rest, a peg 22.5 degrees either side, touches none.
constexpr float kNeedleBody = 40;

hive::Vector2 OnCircle(float degrees, float radius) {
  const float a = degrees * hive::Mathf::Deg2Rad;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

GameObject* Wheel(GameObject* panel) {
  GameObject* wheel = UiObject("Wheel", panel, {0.5f, 0.5f}, {0, kWheelY}, {kWheelSize, kWheelSize});
  auto* face = wheel->AddComponent<hive::Image>();
  face->sprite = WheelSprite();
  face->raycastTarget = false;
  const float step = 360.0f / kWheelSegments;
  for (int k = 0; k < kWheelSegments; ++k) {
    const float centre = 90 + step * static_cast<float>(k);
    Label("Prize", wheel, {0.5f, 0.5f}, OnCircle(centre, kLabelRadius), {150, 80},
          std::to_string(kPrizes[static_cast<size_t>(k)]).c_str(), 60, kPrizeInks[static_cast<size_t>(k)]);
    // The peg on segment k's leading edge, clockwise, is the last to pass the needle before segment
    // k comes to rest under it: it carries segment k's prize.
    GameObject* peg =
        UiObject("Peg", wheel, {0.5f, 0.5f}, OnCircle(centre - step * 0.5f, kPegRadius), {kPegSize, kPegSize});
    auto* dot = peg->AddComponent<hive::Image>();
    dot->color = Color::white();
    dot->cornerRadius = kPegSize * 0.5f;
    dot->raycastTarget = false;
    peg->AddComponent<hive::CircleCollider2D>()->radius = kPegSize * 0.5f;
    peg->AddComponent<WheelReward>()->coins = kPrizes[static_cast<size_t>(k)];
  }
  return wheel;
}

void Needle(GameObject* panel, SpinWheel* spin) {
  GameObject* needle = UiObject("Needle", panel, {0.5f, 0.5f}, {0, kWheelY + kPegRadius + 45}, {100, 120});
  auto* picture = needle->AddComponent<hive::Image>();
  picture->sprite = UiSprite(UiPicture::Needle);
  picture->color = Color::FromHex(0xC8414B);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  auto* body = needle->AddComponent<hive::CircleCollider2D>();
  body->radius = kNeedleBody;
  body->offset = {0, -45};
  needle->AddComponent<NeedleHandler>()->spinWheel = spin;
}

}  // namespace

GameObject* BuildSpinPanel(GameObject* canvas, const GameplayValues& values, GameObject* cashTarget) {
  GameObject* panel = MenuCard("SpinPanel", canvas, "SPIN", "SpinCloseButton", 1300);
  auto* spin = panel->AddComponent<SpinWheel>();
  spin->spinWheel = Wheel(panel);
  spin->initialRotationAmount = values.initialRotationAmount;
  spin->rotationIncrement = values.rotationIncrement;
  spin->duration = values.duration;
  spin->coins = kPrizes[0];
  spin->cashTarget = cashTarget;
  Needle(panel, spin);
  RoundButton("SpinWheelButton", panel, {0, -480}, "WATCH & SPIN", kButtonOrange, {600, 150}, 60)
      ->onClick.Add(spin, &SpinWheel::RotateWheel);
  // Last, so that they fly over the wheel.
  spin->cashObjects = CashPictures(panel);
  return panel;
}

}  // namespace stackhive
