#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "hud/ui_pictures.hpp"

namespace hive {
class GameObject;
}

namespace stackhive {

// The cash pictures of the HUD's fly-out, hidden at the middle of `parent` until the fly-out shows them.
std::vector<hive::Ref<hive::GameObject>> CashPictures(hive::GameObject* parent);
// The same of any picture, under a holder named `name`.
std::vector<hive::Ref<hive::GameObject>> FlyOutPictures(hive::GameObject* parent, const char* name, UiPicture picture,
                                                        hive::Color color);

}  // namespace stackhive
