#pragma once
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The in-game HUD: the score bar with its label, the pause panel with resume, home and restart, and the
// hammer events every cell listens to.
class UiManager : public hive::Component {
 public:
  inline static hive::WorldRef<UiManager> instance;

  hive::Ref<hive::GameObject> pausePanel;
  hive::Ref<hive::Button> hammerBtn;
  hive::Ref<hive::Button> respawnBtn;
  hive::Ref<hive::GameObject> sliderParent;
  hive::Ref<hive::Slider> lvlBarSlider;
  hive::Ref<hive::Text> scoreTxt;
  int currentScore = 0;
  int totalScore = 0;
  hive::Ref<hive::GameObject> cashTarget;
  std::vector<hive::Ref<hive::GameObject>> cashObjects;
  hive::Event<> HammerOn;
  hive::Event<> HammerOff;
  // A strike has been aimed since the hammer was last handed out: one video buys one strike.
  bool hammerAimed = false;
  // From a hammer handed out until its strike, or the end of the level, puts it away.
  bool hammerMode = false;

  void Awake() override;
  void Start() override { StartCoroutine(StartHud()); }

  void UpdateScore(int score);
  // The hammer button: a rewarded ad buys the hammer, or a strike paid for earlier is taken out; with
  // the hammer in hand and no stack chosen yet, it puts the hammer back and keeps the strike.
  void ActivateHammer();
  // What the hammer's ad pays for, once the player has watched it to the end.
  void HammerRewarded();
  void DeActivateHammer() { HammerOff.Invoke(); }
  void DoubleCoins() {}

  // Pausing stops the game's clock and the picking of stacks; resuming starts both again. Waits in
  // real time go on meanwhile.
  void OnClickPause();
  void OnClickResume();
  void OnClickHome();
  void OnClickRestart();
  // The cash pictures jump out, fly to the wallet and pay 10; nothing in the game starts it.
  hive::Routine AnimateCash();

 private:
  hive::Routine StartHud();
  void ShowScore();

  hive::Tween pulse_;
  hive::Vector3 restingScale_{1, 1, 1};
};

}  // namespace stackhive
