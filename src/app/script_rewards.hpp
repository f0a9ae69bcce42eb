#pragma once
#include <nlohmann/json.hpp>

namespace stackhive {

// The menu's rewards as a script's state line shows them: "wheel" while the menu is loaded, "daily"
// and "rate" always.
void AddRewardsState(nlohmann::ordered_json& state);

}  // namespace stackhive
