#pragma once
#include "engine/engine.hpp"

namespace hive {
class Text;
}

namespace stackhive {

// On the waiting overlay: each time the overlay becomes visible it hides itself `seconds` of real
// time later, so that it goes away while the game's time stands still too.
class AdLoadingOverlay : public hive::Component {
 public:
  float seconds = 3;

  void OnEnable() override;

 private:
  hive::Routine HideLater();
};

// Draws above every canvas of the game.
constexpr int kAdOverlaySortingOrder = 1000;

// The full-screen waiting overlay under `ads`, hidden until the facade shows it; its one text says
// what the player waits for.
hive::GameObject* BuildAdLoadingOverlay(hive::GameObject& ads);

}  // namespace stackhive
