#pragma once
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/slider.hpp"

namespace stackhive {

// The loading screen of the menu and play scenes: every change between them goes through it. It shows
// its panel and the loading banner, loads the target scene in the background and switches once the
// scene is ready and the bar, filling at a tenth a second, is full.
class LoadingManager : public hive::Component {
 public:
  inline static hive::WorldRef<LoadingManager> instance;

  std::string SceneName;
  hive::Ref<hive::GameObject> LoadingPanel;
  hive::Ref<hive::Slider> sliderBar;

  void Start() override { instance = this; }
  // Opens `Scene` through the loading screen. A call while a load runs, or for a scene that is not in
  // the build, changes nothing.
  void LoadScene(const std::string& Scene);

 private:
  hive::Routine LoadAsync(std::string sceneName);
  bool loadRunning_ = false;
};

}  // namespace stackhive
