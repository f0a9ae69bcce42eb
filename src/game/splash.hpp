#pragma once
#include <string>

#include "engine/engine.hpp"

namespace stackhive {

// The first scene's screen: resets a few stored keys, holds its picture for 2 s, shows its bar and opens
// the scene named `LoadingSceneName` half a second later.
class Splash : public hive::Component {
 public:
  std::string LoadingSceneName;
  hive::Ref<hive::GameObject> sliderBar;
  bool loading = false;
  bool loadScene = false;

  void Start() override { StartCoroutine(StartSplash()); }
  void Update() override;

 private:
  hive::Routine StartSplash();
  hive::Routine HoldPicture();
  hive::Routine OpenNextScene();
};

}  // namespace stackhive
