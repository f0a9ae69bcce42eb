#pragma once
#include <vector>

#include "engine/ref.hpp"

namespace hive {
class GameObject;
}

namespace stackhive {

// The cash pictures of the HUD's fly-out, hidden at the middle of `parent` until the fly-out shows them.
std::vector<hive::Ref<hive::GameObject>> CashPictures(hive::GameObject* parent);

}  // namespace stackhive
