#pragma once
#include <nlohmann/json.hpp>

#include "engine/world.hpp"

namespace stackhive {

// The ad network and the ads facade as a script's state line shows them.
nlohmann::ordered_json AdsState(hive::World& world);

}  // namespace stackhive
