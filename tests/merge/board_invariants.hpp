#pragma once
#include <string>

#include "engine/random.hpp"

namespace stackhive::test {

// The board's bookkeeping, checked the same way by every test that plays a board at random: the merge
// invariants and the bot's soak. Each reads the current world's grid.

int TilesOnBoard();
// Whether a hammer is out: its swing under way or its struck tiles still shrinking.
bool HammerMode();
// One time in `odds`, while no hammer is out, buys the hammer and taps a random stack, busy or not: the
// strike lands 1.9 s later, wherever the board has got to by then.
void MaybeStrike(hive::RandomSource& random, int odds);
// The first rule a board at rest breaks, or nothing: the tiles on it are `expectedTiles`; no cell is left
// busy or in a transfer; each open cell's stack is its record and its occupied flag says whether it holds
// tiles; every merge routine but `endsWithoutCheck` (dropped with a scene) ended with a fail check; and the
// picking lock is open unless a stack is held.
std::string BrokenBoardRule(int expectedTiles, int endsWithoutCheck = 0);

}  // namespace stackhive::test
