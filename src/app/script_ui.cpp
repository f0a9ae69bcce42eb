/*
 * Turns a world's live UI into JSON for scripts and tells whether an element is shown or lies
 * inside another. UiState takes the rect transforms through a chain of tests, from visible and on
 * screen to worth describing and uncovered, and lists what passes. IsWithin and IsShown also serve
 * the runner's click, so a listing and a press judge hidden elements by the same test. Nothing is
 * kept here between calls.
 */
#include "app/script_ui.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/recording_app_settings.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/hierarchy_order.hpp"
#include "engine/ui/ui.hpp"
#include "meta/settings_manager.hpp"

namespace stackhive {

namespace {

using Json = nlohmann::ordered_json;

// The button, switch or text field above `object` that it is part of, if any.
const hive::GameObject* ControlAbove(const hive::GameObject& object) {
  // The walk starts at the parent, so a control is not reported as its own owner.
  for (const hive::GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    if (o->GetComponent<hive::Selectable>() != nullptr) return o;
  }
  return nullptr;
}

// Any overlap counts, while merely touching an edge does not: with x = -50, a width of 50 ends at
// 0 and is out, and a width of 51 is in.
bool OnScreen(hive::RectTransform& rect, const hive::ScreenState& screen) {
  const hive::Rect r = rect.GetScreenRect();
  return r.width > 0 && r.height > 0 && r.x < static_cast<float>(screen.width) && r.x + r.width > 0 &&
         r.y < static_cast<float>(screen.height) && r.y + r.height > 0;
}

// Something that takes the pointer and is drawn above the element sits over its middle.
bool Covered(hive::RectTransform& rect, hive::EventSystem* events) {
  if (events == nullptr) return false;
  const std::vector<hive::Graphic*>& under = events->RaycastAll(rect.GetScreenRect().center());
  if (under.empty()) return false;
  const hive::GameObject& top = under.back()->gameObject();
  // The last hit is the topmost. A hit on the element's own child is no cover, and neither is one
  // earlier in the hierarchy, such as a panel behind a text that takes no pointer itself.
  return !IsWithin(&top, rect.gameObject()) && hive::IsLaterInHierarchy(top, rect.gameObject());
}

// The result points into the manager's own toggleButtons list, so use it before that list changes.
const ToggleButtons* SwitchOf(const hive::GameObject& object, hive::World& world) {
  for (SettingsManager* settings : world.FindObjectsOfType<SettingsManager>()) {
    for (const ToggleButtons& toggle : settings->toggleButtons) {
      if (toggle.toggleBtn && &toggle.toggleBtn->gameObject() == &object) return &toggle;
    }
  }
  return nullptr;
}

// A button's words, one line for each of its texts (PLAY over the level it opens).
std::string Caption(const hive::GameObject& object) {
  std::string caption;
  for (const hive::Text* text : object.GetComponentsInChildren<hive::Text>()) {
    if (!text->text.empty()) caption += (caption.empty() ? "" : "\n") + text->text;
  }
  return caption;
}

// What the player makes of one element, or null when it is nothing to read or press.
Json Describe(const hive::GameObject& object, hive::World& world) {
  // The order of the cases matters: fields and buttons are tested before ControlAbove, so a
  // control is described itself, while texts and images inside it are dropped because the control
  // stands for them.
  const char* kind = nullptr;
  std::string label;
  bool interactable = false;
  if (const auto* field = object.GetComponent<hive::InputField>()) {
    kind = "input";
    label = field->text;
    interactable = field->IsInteractable();
  } else if (const auto* button = object.GetComponent<hive::Button>()) {
    const ToggleButtons* toggle = SwitchOf(object, world);
    kind = toggle != nullptr ? "toggle" : "button";
    label = toggle != nullptr ? (toggle->state ? "ON" : "OFF") : Caption(object);
    interactable = button->IsInteractable();
  } else if (ControlAbove(object) != nullptr) {
    return nullptr;
  } else if (const auto* text = object.GetComponent<hive::Text>()) {
    if (text->text.empty()) return nullptr;
    kind = "text";
    label = text->text;
  } else if (const auto* image = object.GetComponent<hive::Image>()) {
    if (!image->hasPicture() || image->color.a <= 0) return nullptr;
    kind = "image";
  } else {
    return nullptr;
  }
  return Json{{"name", object.name}, {"kind", kind}, {"label", label}, {"interactable", interactable}};
}

}  // namespace

// A null object gives false, so a caller may pass the result of a raycast that hit nothing.
bool IsWithin(const hive::GameObject* object, const hive::GameObject& element) {
  for (; object != nullptr; object = object->parent()) {
    if (object == &element) return true;
  }
  return false;
}

bool IsShown(const hive::GameObject& element) {
  return element.activeInHierarchy() && hive::Canvas::Of(element) != nullptr &&
         hive::CanvasGroup::AlphaFor(element) > 0;
}

Json UiState(hive::World& world) {
  std::vector<hive::RectTransform*> rects = world.FindObjectsOfType<hive::RectTransform>();
  // The arguments are swapped on purpose: a goes first when b is later in the hierarchy, which
  // puts the elements drawn last at the end.
  std::stable_sort(rects.begin(), rects.end(), [](hive::RectTransform* a, hive::RectTransform* b) {
    return hive::IsLaterInHierarchy(b->gameObject(), a->gameObject());
  });
  hive::EventSystem* events = hive::EventSystem::current();
  Json list = Json::array();
  for (hive::RectTransform* rect : rects) {
    const hive::GameObject& object = rect->gameObject();
    if (!IsShown(object) || !OnScreen(*rect, world.screen())) continue;
    Json element = Describe(object, world);
    // The cover test comes last because it casts a ray, which is wasted on elements that Describe
    // rejects.
    if (element.is_null() || Covered(*rect, events)) continue;
    list.push_back(std::move(element));
  }
  return list;
}

Json LinksState(hive::World& world) {
  Json list = Json::array();
  // Only the recording service keeps the links; with any other the cast gives null and the list
  // stays empty.
  if (auto* app = dynamic_cast<hive::RecordingAppSettings*>(world.services().app.get())) {
    for (std::string& url : app->TakeNewUrls()) list.push_back(std::move(url));
  }
  return list;
}

}  // namespace stackhive
