// The script's way through the screens: pressing UI elements by their object's name.
#include <string>

#include "app/script_runner.hpp"
#include "app/script_ui.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace stackhive {

namespace {}  // namespace

std::string ReadArg(const std::string& command, ArgWords words, ObjectName& out) {
  out.name = words[0];
  if (out.name.empty()) return command + " needs the name of a UI element";
  return {};
}

std::string ScriptRunner::Click(const ObjectName& element) {
  hive::World& world = session_.world();
  // The first shown one of that name, so that a name that is also used on a hidden panel still works.
  hive::RectTransform* found = nullptr;
  bool named = false;
  for (hive::RectTransform* rect : world.FindObjectsOfType<hive::RectTransform>(true)) {
    if (rect->gameObject().name != element.name) continue;
    named = true;
    if (IsShown(rect->gameObject())) {
      found = rect;
      break;
    }
  }
  if (!named) return "there is no UI element named " + element.name + " in this scene";
  if (found == nullptr) return element.name + " is hidden";
  hive::GameObject& object = found->gameObject();
  if (const auto* control = object.GetComponent<hive::Selectable>(); control != nullptr && !control->IsInteractable()) {
    return element.name + " is switched off";
  }
  const hive::Vector2 centre = found->GetScreenRect().center();
  hive::EventSystem* events = hive::EventSystem::current();
  if (events == nullptr) return "there is no event system to press " + element.name + " through";
  const std::vector<hive::Graphic*>& under = events->RaycastAll(centre);
  const hive::GameObject* top = under.empty() ? nullptr : &under.back()->gameObject();
  if (!IsWithin(top, object)) {
    return element.name + " is covered by " +
           (top != nullptr ? top->name : std::string("nothing that takes the pointer"));
  }
  return TapAt(centre);
}

}  // namespace stackhive
