#pragma once
#include <vector>

#include "engine/engine.hpp"

namespace stackhive {

// Lights the loading artwork's dots one after another, half a second each, then starts over.
class LoadingImage : public hive::Component {
 public:
  std::vector<hive::Ref<hive::GameObject>> Dots;

  void Start() override;

 private:
  hive::Routine LightDots();
};

}  // namespace stackhive
