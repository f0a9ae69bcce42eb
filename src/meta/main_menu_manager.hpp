#pragma once
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The main menu's buttons: play through the loading screen, the settings, wheel and profile screens,
// the tabs of the bottom bar and the privacy policy.
class MainMenuManager : public hive::Component {
 public:
  inline static hive::WorldRef<MainMenuManager> instance;

  hive::Ref<hive::GameObject> settingsPanel;
  hive::Ref<hive::GameObject> spinPanel;
  hive::Ref<hive::GameObject> profilePanel;
  std::vector<hive::Ref<hive::Image>> menuBtns;
  hive::Color disabledColor{1, 1, 1, 0.5f};
  std::string privacyPolicyLink;
  // The line under PLAY: the level it opens.
  hive::Ref<hive::Text> playLevelText;

  void Awake() override;
  void Start() override;

  void OnClickPlay();
  void OnClickSettings();
  void OnClickSpin();
  void OnClickProfile();
  void OnCloseProfile();
  void OnClickHome(int btnNum);
  void OnClickLeaderboard(int btnNum) { OnClickHome(btnNum); }
  void OnClickPrivacy();

 private:
  void DisableMenuBtns();
  // A spin paid for in an earlier run and never paid out opens the wheel, which turns for it.
  hive::Routine OpenOwedSpin();
};

}  // namespace stackhive
