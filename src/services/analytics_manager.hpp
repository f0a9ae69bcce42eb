#pragma once
#include <string_view>

#include "engine/component.hpp"
#include "engine/world_ref.hpp"

namespace stackhive {

// The one way the game sends analytics events. Each operation logs one event
// under a name built by plain concatenation, integers in decimal.
class AnalyticsManager : public hive::Component {
 public:
  // Set by each manager as it first starts; none before that.
  static hive::WorldRef<AnalyticsManager> instance;

  void Start() override;

  void SendCustomMessage(std::string_view name);
  // "ADS_" + val.
  void ADS(std::string_view val);
  // "MainMenu_" + val.
  void MainMenu(std::string_view val);
  // "Garage_" + val.
  void Garage(std::string_view val);
  // "Level_" + Level + name.
  void Levels(int Level, std::string_view name);
  // name + level.
  void levels(std::string_view name, int level);
  // name + "1".
  void test(std::string_view name);
  // name + levelNumber, as a custom event of the runtime's own analytics.
  void OrbAnalyticsEvent(std::string_view name, int levelNumber);
};

}  // namespace stackhive
