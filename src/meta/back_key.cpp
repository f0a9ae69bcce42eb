/*
 * Works from the panels' live state on every frame and remembers nothing between frames, so a
 * screen shown or hidden elsewhere is picked up without being registered here.
 */
#include "meta/back_key.hpp"

#include "engine/services/ad_network.hpp"
#include "engine/services/application.hpp"
#include "engine/services/services.hpp"
#include "meta/sound_manager.hpp"

namespace stackhive {

namespace {

bool Open(const BackKey::Screen& screen) { return screen.panel && screen.panel->activeInHierarchy(); }

// An ad's card takes every key and touch while it is up.
bool AdOnScreen() {
  const hive::IAdNetwork* ads = hive::World::current().services().ads.get();
  return ads != nullptr && ads->onScreen().has_value();
}

}  // namespace

const BackKey::Screen* BackKey::Top() const {
  const Screen* top = nullptr;
  for (const Screen& screen : screens) {
    // There is no early exit: a later open screen replaces an earlier one, so with entries 0 and 2
    // open the result is entry 2.
    if (Open(screen)) top = &screen;
  }
  return top;
}

int BackKey::OpenCount() const {
  int open = 0;
  for (const Screen& screen : screens) open += Open(screen) ? 1 : 0;
  return open;
}

void BackKey::Update() {
  if (hive::Input::GetKeyDown(hive::KeyCode::Escape) && !AdOnScreen()) {
    if (const Screen* top = Top(); top != nullptr) {
      if (top->close) {
        top->close->onClick.Invoke();
      } else {
        top->panel->SetActive(false);
        if (SoundManager::instance) SoundManager::instance->PlaySFXSound("Click");
      }
    }
  }
  // Counted after the key is handled, so a panel hidden just above is already left out.
  hive::Application::SetBackSteps(OpenCount());
}

}  // namespace stackhive
