#pragma once
#include <string>
#include <vector>

#include "board/start_info.hpp"
#include "services/ads_values.hpp"

namespace stackhive {

// What the scene editor holds for "PokerGameplay": sizes, thresholds, timings.
struct GameplayValues {
  int BlastObjectiveAmount = 9;
  int _gridSizeX = 5;
  int _gridSizeY = 7;
  float VERTICAL_PLACEMENT_OFFSET = 0.2f;
  int maxCoins = 16;
  float minAnimDuration = 0.6f;
  float maxAnimDuration = 1.2f;
  float spread = 40;
  std::vector<int> scoreTresholds = {60, 150};
  float cameraBlend = 1.0f;
  // The game camera: how steeply it looks down, in degrees below the horizon, how far it stands from
  // the point it looks at, and its vertical field of view on the widest screen. Steep enough that
  // stacks nine high leave a third of the top of a stack of four behind them in view, far enough that
  // a board of stacks nine high stays clear of the score bar and the offer.
  float cameraPitch = 70;
  float cameraDistance = 15.9f;
  float cameraFieldOfView = 42;
  // How far before the middle of the board the game camera looks, in world units towards the player.
  float cameraLookAhead = 0.3f;
  // From the front edge of the board's front row to the offer row, in world units.
  float offerRowGap = 1.3f;
  // The designer's layouts, from assets/levels.json unless replaced.
  std::vector<LayoutData> layouts;
  AdsValues ads;
  // Where the menu's links lead: the privacy policy, and the game's store page for the rating
  // prompt. Only https links leave the game.
  std::string privacyPolicyLink = "https://stackhive.example.com/privacy";
  std::string storeLink = "https://store.example.com/apps/stackhive";
  // The wheel: its first stop, how much further each later spin stops (degrees) and how long a spin takes.
  float initialRotationAmount = 90;
  float rotationIncrement = 45;
  float duration = 3.5f;

  // Sets a value by its name from text; returns an error message, empty on success.
  std::string Set(const std::string& name, const std::string& value);
};

}  // namespace stackhive
