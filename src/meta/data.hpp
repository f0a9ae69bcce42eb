#pragma once
#include <string>

#include "engine/engine.hpp"

namespace stackhive {

// The player's profile for the whole run: the first holder lives through every scene change and loads
// the profile once; a holder arriving with a later scene makes way for it.
class Data : public hive::Component {
 public:
  inline static hive::WorldRef<Data> instance;

  std::string userName;
  int avatarNum = 0;
  bool firstPlay = true;

  void Awake() override;
  void Start() override;

  void LoadSavedData();
  void SaveMyData();
};

}  // namespace stackhive
