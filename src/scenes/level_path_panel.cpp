/*
 * Builds a climbing zigzag of level nodes and hands its pieces to a LevelPath component. Later
 * siblings draw over earlier ones, so the dots go in first, then the halo, then the nodes on top
 * of both. Each node's root, face, number, mark and chest are stored together as one entry, and
 * the component also gets the tick, lock and chest sprites.
 */
#include "scenes/level_path_panel.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/level_path.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;
using hive::Vector2;

namespace {

constexpr int kNodes = 6;
// Node centres climb from -90 for node 0 to -90 + 5 * 125 = 535 for node 5.
constexpr float kBottomY = -90;
constexpr float kPitch = 125;
constexpr float kNode = 112;

// The path sways left and right as it climbs.
Vector2 NodePlace(int i) { return {i % 2 == 0 ? -80.0f : 80.0f, kBottomY + kPitch * static_cast<float>(i)}; }

hive::Image* PathPicture(const char* name, GameObject* parent, Vector2 position, float size, UiPicture picture,
                         Color color) {
  auto* image = UiObject(name, parent, {0.5f, 0.5f}, position, {size, size})->AddComponent<hive::Image>();
  image->sprite = UiSprite(picture);
  image->color = color;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Dots on the way from one place to the next.
void Steps(GameObject* path, Vector2 from, Vector2 to) {
  // Fractions of the way between two node centres: from (-80, -90) to (80, 35) the dots land at
  // (-32, -52.5), (0, -27.5) and (32, -2.5).
  for (const float t : {0.3f, 0.5f, 0.7f}) {
    const Vector2 at = from + (to - from) * t;
    auto* dot = UiObject("Step", path, {0.5f, 0.5f}, at, {20, 20})->AddComponent<hive::Image>();
    dot->color = Color::FromHex(0x6F7D93);
    dot->cornerRadius = 10;
    dot->raycastTarget = false;
  }
}

}  // namespace

void BuildLevelPath(GameObject* canvas) {
  GameObject* holder = UiObject("LevelPath", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* path = holder->AddComponent<LevelPath>();
  path->tick = UiSprite(UiPicture::Tick);
  path->lock = UiSprite(UiPicture::Lock);
  path->chestShut = UiSprite(UiPicture::Chest);
  path->chestOpen = UiSprite(UiPicture::OpenChest);
  for (int i = 0; i + 1 < kNodes; ++i) Steps(holder, NodePlace(i), NodePlace(i + 1));
  // One halo serves the whole path. At 112 * 1.75 = 196 units it is wider than a node, so it shows
  // around the face; it starts at node 0.
  hive::Image* halo =
      PathPicture("Halo", holder, NodePlace(0), kNode * 1.75f, UiPicture::HexNode, Color(1, 1, 1, 0.55f));
  path->halo = &halo->gameObject();
  for (int i = 0; i < kNodes; ++i) {
    const Vector2 at = NodePlace(i);
    GameObject* node = UiObject(("PathNode" + std::to_string(i)).c_str(), holder, {0.5f, 0.5f}, at, {kNode, kNode});
    LevelPath::Node parts;
    parts.root = node;
    parts.face = PathPicture("Face", node, {0, 0}, kNode, UiPicture::HexNode, Color::white());
    parts.number = Label("Number", node, {0.5f, 0.5f}, {0, -2}, {kNode, 80}, "", 54, kInk);
    parts.mark = PathPicture("Mark", node, {42, -36}, 54, UiPicture::Tick, Color::white());
    // The chest stands on the path's outer side.
    const float side = at.x < 0 ? -1.0f : 1.0f;
    parts.chest = PathPicture("Chest", node, {side * 120, 0}, 96, UiPicture::Chest, kChestBrown);
    // Pushed from the bottom up, so an index into nodes is the same i that NodePlace takes.
    path->nodes.push_back(parts);
  }
}

}  // namespace stackhive
