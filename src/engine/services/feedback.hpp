#pragma once
#include <functional>
#include <string_view>

namespace hive {

// The two vibrations the game gives: a short pop and a longer peek.
enum class Vibration { Pop, Peek };

// The sound effects and vibrations that the objects of play (tiles, cells, stacks, the HUD) ask for, by name,
// without knowing which sound service answers: the game installs its own once per world. Without one,
// effects play nowhere and vibrations go to the platform's haptics unasked.
struct Feedback {
  struct Routes {
    std::function<void(std::string_view name)> play;
    // Whether the player's switch lets vibrations through now.
    std::function<bool()> vibrationAllowed;
  };
  static void Install(Routes routes);
  static void Play(std::string_view name);
  static void Vibrate(Vibration kind);
};

}  // namespace hive
