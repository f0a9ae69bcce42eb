#pragma once

namespace hive {
class GameObject;
}

namespace stackhive {

struct GameplayValues;

// The wheel's screen: the wheel with a prize on each segment and a peg between each two, the needle
// over its top, the spin button, and the cash pictures that fly to `cashTarget`. Built hidden.
hive::GameObject* BuildSpinPanel(hive::GameObject* canvas, const GameplayValues& values, hive::GameObject* cashTarget);

}  // namespace stackhive
