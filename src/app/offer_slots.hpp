#pragma once

namespace stackhive {

class PickableStack;

// The offered stack waiting for (or carried from) slot 1 to 3, if it has not been placed.
PickableStack* StackInSlot(int slot);
// The slot a stack of the offer came from, 0 when it is none of them.
int SlotOf(const PickableStack& stack);

}  // namespace stackhive
