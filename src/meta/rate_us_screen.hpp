#pragma once
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

namespace stackhive {

// The rating prompt: five stars and an okay button. Four stars or more send the player to the game's
// store page, fewer just close the prompt; each close after a rating is counted.
class RateUsScreen : public hive::Component {
 public:
  inline static hive::WorldRef<RateUsScreen> instance;

  // The last star tapped, from 0.
  int rateStars = 0;
  std::string RateUS;
  hive::Ref<hive::GameObject> rateUsPanel;
  hive::Ref<hive::Button> okayButton;
  std::vector<hive::Ref<hive::GameObject>> starsImages;

  void Awake() override;

  // Opens the prompt with no star filled and the okay button hidden until a star is tapped.
  void ShowRateUs();
  void RateStar(int id);
  void RateUsOpenLink();
  void HidePanel();

  // The filled stars shown now.
  int StarsShown() const;

 private:
  void HideStars();
};

}  // namespace stackhive
