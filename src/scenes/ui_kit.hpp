#pragma once
#include <memory>

#include "engine/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "hud/ink.hpp"
#include "hud/ui_pictures.hpp"

namespace hive {
class Button;
class CanvasGroup;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace hive

// The pieces a scene is built from, as a scene editor would place them: meshes and materials for the
// 3D world, and the canvas's elements, placed by anchors in reference units (1080 x 1920).
namespace stackhive {

// The height of the HUD's top row, in reference units from the top: clear of the band an adaptive
// banner takes along the top edge (8% of the height).
inline constexpr float kTopRowY = -215;

// The buttons that go on (play, claim, confirm): dark enough for their white captions.
inline constexpr hive::Color kButtonGreen = hive::Color::FromHex(0x2E7D32);

// Links: a blue that reads on the sky and on the cards.
inline constexpr hive::Color kLinkBlue = hive::Color::FromHex(0x0D4F80);

// The wheel's orange, deep enough for white captions too.
inline constexpr hive::Color kButtonOrange = hive::Color::FromHex(0xB5501A);

// The chests' wood, on the win card and the menu's level path.
inline constexpr hive::Color kChestBrown = hive::Color::FromHex(0xB86B25);

std::shared_ptr<hive::Mesh> SharedMesh(hive::MeshPrimitive kind, const char* name);
std::shared_ptr<hive::Material> MakeMaterial(const char* name, hive::Color color);
// An object that draws `mesh` with `material`.
hive::GameObject* MeshObject(const char* name, hive::Transform* parent, std::shared_ptr<hive::Mesh> mesh,
                             std::shared_ptr<hive::Material> material);

// The screen's event system, which sends the pointer to its elements, and the root canvas they hang from.
hive::GameObject* ScreenCanvas();
// A UI element placed by anchors inside its parent.
hive::GameObject* UiObject(const char* name, hive::GameObject* parent, hive::Vector2 anchor, hive::Vector2 position,
                           hive::Vector2 size);
// A UI element that fills its parent.
hive::GameObject* FullScreen(const char* name, hive::GameObject* parent);
hive::Text* Label(const char* name, hive::GameObject* parent, hive::Vector2 anchor, hive::Vector2 position,
                  hive::Vector2 size, const char* text, float fontSize, hive::Color color = hive::Color::white());
// A pill-shaped button centred on `position`, with its caption.
hive::Button* RoundButton(const char* name, hive::GameObject* parent, hive::Vector2 position, const char* caption,
                          hive::Color color, hive::Vector2 size = {560, 150}, float fontSize = 64);
// A bar that fills from its left end, rounded at both: its back, and the slider whose value sets its fill.
// Neither takes the pointer; a player only watches it.
hive::Slider* ProgressBar(const char* name, hive::GameObject* parent, hive::Vector2 anchor, hive::Vector2 position,
                          hive::Vector2 size, hive::Color back, hive::Color fill);
// The caption RoundButton gave `button`.
hive::Text* CaptionOf(hive::Button* button);
// A full-screen panel whose group fades and blocks the pointer as one.
hive::CanvasGroup* Panel(const char* name, hive::GameObject* canvas);
// An end-of-level panel's card: the board dimmed behind an opaque rounded card with a picture, all
// under a group of its own named `name`, which is where the card's texts and buttons go. None of its
// pictures takes the pointer, so the buttons behave as they would on a bare panel.
hive::CanvasGroup* EndCard(hive::CanvasGroup* panel, const char* name, UiPicture picture, hive::Color tint);

}  // namespace stackhive
