#pragma once
#include <string>

namespace hive {
class GameObject;
}

namespace stackhive {

// The rating prompt: five stars (Star0 to Star4), each a grey star under its filled one, and the okay
// button (RateOkayButton), which shows once a star is tapped. Built hidden; the settings screen's
// RATE US opens it. Four stars or more lead to `storeLink`.
hive::GameObject* BuildRateUsPanel(hive::GameObject* canvas, const std::string& storeLink);

}  // namespace stackhive
