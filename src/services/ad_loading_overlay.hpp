#pragma once
#include "engine/engine.hpp"

namespace hive {
class Text;
}

namespace stackhive {

// On the waiting overlay and the no-video note: each time the object becomes visible it hides itself
// `seconds` of real time later, so that it goes away while the game's time stands still too.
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

// What a rewarded request that finds no video says.
inline constexpr const char* kNoVideoText = "No video available right now";

// The note under `ads` that a rewarded request without a video shows for 2 s of real time, hidden
// until then. It takes no pointer.
hive::GameObject* BuildNoVideoNote(hive::GameObject& ads);

}  // namespace stackhive
