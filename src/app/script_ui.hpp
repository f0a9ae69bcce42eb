#pragma once
#include <nlohmann/json.hpp>

namespace hive {
class GameObject;
class World;
}  // namespace hive

namespace stackhive {

// Whether `object` is `element` or lies under it.
bool IsWithin(const hive::GameObject* object, const hive::GameObject& element);

// Whether a player could see the UI element at all: active, under an enabled canvas, not faded out.
bool IsShown(const hive::GameObject& element);

// The UI elements a player can read or press now, in drawing order, each as {"name", "kind", "label",
// "interactable"}. Kinds: button, toggle (a settings switch; its label is the word it shows), input,
// text, and image (only those that show a picture). A button's caption is its label, not a text of its
// own. Left out: elements off screen, plain shapes, and elements that something drawn above them
// covers where a press would land.
nlohmann::ordered_json UiState(hive::World& world);

// The links the game asked to open since the previous call.
nlohmann::ordered_json LinksState(hive::World& world);

}  // namespace stackhive
