/*
 * Small builders that create an object, add its components and return the part a caller is likely
 * to go on with. UiObject and FullScreen are the two ways to place an element, and the labels,
 * bars, buttons, panels and cards are put together from them. Parents are dereferenced unchecked,
 * so they must not be null.
 */
#include "scenes/ui_kit.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;
using hive::Vector2;

// Nothing is looked up by name: two calls with the same name make two meshes. Sharing comes from
// passing the returned pointer on.
std::shared_ptr<hive::Mesh> SharedMesh(hive::MeshPrimitive kind, const char* name) {
  return std::make_shared<hive::Mesh>(hive::Mesh::Primitive(kind, name));
}

// A new material on each call; a later change of its colour shows on everything that holds the
// pointer.
std::shared_ptr<hive::Material> MakeMaterial(const char* name, Color color) {
  auto m = std::make_shared<hive::Material>();
  m->name = name;
  m->color = color;
  return m;
}

GameObject* MeshObject(const char* name, hive::Transform* parent, std::shared_ptr<hive::Mesh> mesh,
                       std::shared_ptr<hive::Material> material) {
  GameObject* go = hive::CreateGameObject(name, parent);
  go->AddComponent<hive::MeshFilter>()->mesh = std::move(mesh);
  go->AddComponent<hive::MeshRenderer>()->material = std::move(material);
  return go;
}

// Makes a new event system as well as a canvas each time, so call it once for a scene.
GameObject* ScreenCanvas() {
  GameObject* eventSystem = hive::CreateGameObject("EventSystem");
  eventSystem->AddComponent<hive::EventSystem>();

  GameObject* canvasObject = hive::CreateGameObject("Canvas");
  // On a phone taller than 9:16 the whole width stays on screen; the room gained goes above and below.
  canvasObject->AddComponent<hive::Canvas>()->screenMatchMode = hive::Canvas::ScreenMatchMode::Expand;
  canvasObject->AddComponent<hive::RectTransform>();
  return canvasObject;
}

GameObject* UiObject(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = hive::CreateGameObject(name, &parent->transform());
  auto* rect = go->AddComponent<hive::RectTransform>();
  // Equal anchors pin the element to one point, so its size stays `size` whatever the parent's.
  // With anchor {0.5, 0} and position {0, 380}, the splash bar sits 380 units above the middle of
  // the bottom edge.
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return go;
}

GameObject* FullScreen(const char* name, GameObject* parent) {
  GameObject* go = hive::CreateGameObject(name, &parent->transform());
  go->AddComponent<hive::RectTransform>()->FillParent();
  return go;
}

hive::Text* Label(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  const char* text, float fontSize, Color color) {
  GameObject* go = UiObject(name, parent, anchor, position, size);
  auto* label = go->AddComponent<hive::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

hive::Slider* ProgressBar(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          Color back, Color fill) {
  GameObject* bar = UiObject(name, parent, anchor, position, size);
  auto* backImage = bar->AddComponent<hive::Image>();
  backImage->color = back;
  // Half the height rounds both ends fully: a bar 56 high gets a radius of 28. The fill uses the
  // same radius to match its back.
  backImage->cornerRadius = size.y / 2;
  backImage->raycastTarget = false;
  auto* slider = bar->AddComponent<hive::Slider>();
  slider->interactable = false;
  auto* fillImage = FullScreen("Fill", bar)->AddComponent<hive::Image>();
  fillImage->color = fill;
  fillImage->cornerRadius = size.y / 2;
  fillImage->raycastTarget = false;
  // Ties the fill to the slider; without it a new value would leave the bar looking the same. The
  // slider sits on the bar's root, so hiding its object hides back and fill together.
  slider->fillRect = fillImage->GetComponent<hive::RectTransform>();
  return slider;
}

hive::Button* RoundButton(const char* name, GameObject* parent, Vector2 position, const char* caption, Color color,
                          Vector2 size, float fontSize) {
  GameObject* go = UiObject(name, parent, {0.5f, 0.5f}, position, size);
  // No picture: the button's own shading is its look.
  auto* image = go->AddComponent<hive::Image>();
  // Unlike the bar's images, this one keeps its pointer setting, because the button needs the
  // taps.
  image->color = color;
  image->cornerRadius = size.y * 0.5f;
  // The caption's box is 10 units inside the button on every side, 540 x 130 for the default size,
  // so both sides of `size` must be above 20. CaptionOf finds this child by its name, so the two
  // names must stay the same.
  Label("Caption", go, {0.5f, 0.5f}, {0, 0}, {size.x - 20, size.y - 20}, caption, fontSize);
  return go->AddComponent<hive::Button>();
}

// Gives null when the button has no child called "Caption", so callers with a button made another
// way must check the result. The button itself must not be null.
hive::Text* CaptionOf(hive::Button* button) {
  hive::Transform* caption = button->transform().Find("Caption");
  return caption != nullptr ? caption->gameObject().GetComponent<hive::Text>() : nullptr;
}

hive::CanvasGroup* Panel(const char* name, GameObject* canvas) {
  return FullScreen(name, canvas)->AddComponent<hive::CanvasGroup>();
}

hive::CanvasGroup* EndCard(hive::CanvasGroup* panel, const char* name, UiPicture picture, Color tint) {
  auto* card = FullScreen(name, &panel->gameObject())->AddComponent<hive::CanvasGroup>();
  GameObject* face = &card->gameObject();
  // Dim, back and picture are siblings with no sorting of their own, so the order they are made in
  // puts the dimming behind the card and the picture in front.
  auto* dim = FullScreen("Dim", face)->AddComponent<hive::Image>();
  dim->color = Color::FromHex(0x1B2A41, 0.35f);
  dim->raycastTarget = false;
  auto* back = UiObject("Back", face, {0.5f, 0.5f}, {0, 20}, {920, 1040})->AddComponent<hive::Image>();
  back->color = Color::FromHex(0xF7F9FC);
  back->cornerRadius = 64;
  back->raycastTarget = false;
  // Placed from the panel's centre, not the card's. The card reaches from 500 below to 540 above
  // and the picture from 10 below to 270 above, which leaves room over and under it for texts and
  // buttons.
  auto* art = UiObject("Picture", face, {0.5f, 0.5f}, {0, 130}, {280, 280})->AddComponent<hive::Image>();
  art->sprite = UiSprite(picture);
  art->color = tint;
  art->cornerRadius = 140;
  art->raycastTarget = false;
  return card;
}

}  // namespace stackhive
