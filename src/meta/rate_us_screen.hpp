#pragma once
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

namespace stackhive {

// The rating prompt: five stars and an okay button. Four stars or more send the player to the game's
// store page, fewer just close the prompt; each close after a rating is counted. After the okay the
// prompt thanks the player for a moment before it closes.
class RateUsScreen : public hive::Component {
 public:
  inline static hive::WorldRef<RateUsScreen> instance;

  // The last star tapped, from 0.
  int rateStars = 0;
  std::string RateUS;
  hive::Ref<hive::GameObject> rateUsPanel;
  hive::Ref<hive::Button> okayButton;
  std::vector<hive::Ref<hive::GameObject>> starsImages;
  // What the prompt asks with (its question and star buttons), hidden while it thanks.
  std::vector<hive::Ref<hive::GameObject>> askParts;
  // "Thank you!", shown after the okay for `thanksSeconds`.
  hive::Ref<hive::GameObject> thanks;
  float thanksSeconds = 1.5f;

  void Awake() override;
  // Closes the prompt once its thanks have shown long enough.
  void Update() override;

  // Opens the prompt with no star filled and the okay button hidden until a star is tapped.
  void ShowRateUs();
  void RateStar(int id);
  void RateUsOpenLink();
  void HidePanel();

  // The filled stars shown now.
  int StarsShown() const;
  bool thanking() const { return thanks && thanks->activeSelf(); }

 private:
  void HideStars();
  // Shows the asking parts or the thanks.
  void ShowAsking(bool asking);
  // The thanks, then the prompt closes: unless it is opened again meanwhile.
  void Thank();
  // When the thanks end; negative while none show.
  float thanksEnd_ = -1;
};

}  // namespace stackhive
