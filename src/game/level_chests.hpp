#pragma once

namespace stackhive {

// Every tenth level holds a chest: winning it pays kChestCash on top of the level's own pay, once.
inline constexpr int kChestEvery = 10;
inline constexpr int kChestCash = 50;

inline bool IsChestLevel(int level) { return level > 0 && level % kChestEvery == 0; }

// The levels still to play up to the next chest, that chest's level included, once `level` is won.
inline int LevelsToNextChest(int level) {
  const int past = level < 0 ? 0 : level;
  return kChestEvery - past % kChestEvery;
}

}  // namespace stackhive
