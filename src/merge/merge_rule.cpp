/*
 * Decides what one cell does next from plain snapshots of its stack and its neighbours, without
 * changing the board. SideOf boils each neighbour's stack down to its top, purity and top run.
 * Decide then tests for a blast first and looks for a trading partner only when there is none.
 * Stacks are read bottom first, so the back is the top tile.
 */
#include "merge/merge_rule.hpp"

#include <algorithm>

namespace stackhive::merge_rule {

// An empty stack counts as pure: the predicate never runs, so back() is not reached.
bool IsPure(std::span<const TextureEnum> stack) {
  return std::all_of(stack.begin(), stack.end(), [&stack](TextureEnum t) { return t == stack.back(); });
}

size_t TopRun(std::span<const TextureEnum> stack) {
  size_t run = 0;
  // The bound is tested before the tiles are read, so an empty stack gives 0. A stack of A, B, B
  // gives 2.
  for (size_t k = stack.size(); k-- > 0 && stack[k] == stack.back();) ++run;
  return run;
}

Side SideOf(hive::Vector2 at, bool listed, std::span<const TextureEnum> stack) {
  Side side;
  side.at = at;
  side.holdsTiles = listed;
  // A side that fails this keeps None as its top and a run of 0.
  if (listed && !stack.empty()) {
    side.top = stack.back();
    side.pure = IsPure(stack);
    side.run = TopRun(stack);
  }
  return side;
}

bool IsThereBlast(const Neighbourhood& cell, int threshold) {
  const std::vector<TextureEnum>& stack = cell.stack;
  if (stack.empty()) return false;
  const TextureEnum t = stack.back();
  bool result = false;
  const bool pure = IsPure(stack);
  if (pure && static_cast<int>(stack.size()) >= threshold) {
    for (const Side& side : cell.sides) {
      // A matching neighbour refuses the blast, which leaves Decide free to trade with it. A pure
      // stack shorter than the threshold skips this scan, but it fails the run test below anyway.
      if (side.top == t) return false;
      if (side.holdsTiles) result = true;
    }
  }
  if (!pure) {
    for (const Side& side : cell.sides) {
      if (side.top == t) return false;
    }
  }
  if (stack.size() < 2) return result;
  // The run below the top tile.
  return static_cast<int>(TopRun(stack)) - 1 >= threshold;
}

SideList FindCandidates(const Neighbourhood& cell, TextureEnum top) {
  SideList candidates;
  for (size_t i = 0; i < cell.sides.size(); ++i) {
    if (cell.sides[i].top == top) candidates.push_back(i);
  }
  return candidates;
}

// A pure cell takes; a mixed one sends to a lone candidate and otherwise takes from the first mixed
// candidate, or from the first when all are pure.
Choice ChoosePartner(const Neighbourhood& cell, std::span<const size_t> candidates) {
  const bool pure = IsPure(cell.stack);
  Choice choice;
  // Reads the front unconditionally, so the caller must rule out an empty list first, as Decide
  // does.
  choice.partner = candidates.front();
  choice.examined = 1;
  if (candidates.size() == 1) {
    choice.direction = pure ? GridManager::TransferType::Take : GridManager::TransferType::Send;
    return choice;
  }
  choice.direction = GridManager::TransferType::Take;
  if (pure) return choice;
  choice.examined = 0;
  for (const size_t c : candidates) {
    // Counts up to and including the one picked: for pure, mixed, pure it ends at 2. If all are
    // pure it ends at the full count, and the partner stays the first.
    ++choice.examined;
    if (!cell.sides[c].pure) {
      choice.partner = c;
      return choice;
    }
  }
  return choice;
}

Decision Decide(const Neighbourhood& cell, int threshold) {
  Decision decision;
  if (cell.stack.empty()) return decision;
  if (IsThereBlast(cell, threshold)) {
    decision.move = Move::Blast;
    decision.run = TopRun(cell.stack);
    return decision;
  }
  const SideList candidates = FindCandidates(cell, cell.stack.back());
  if (candidates.empty()) return decision;
  for (const size_t c : candidates) decision.candidates.push_back(cell.sides[c].at);
  const Choice choice = ChoosePartner(cell, candidates);
  const Side& partner = cell.sides[choice.partner];
  decision.move = Move::Transfer;
  decision.partner = partner.at;
  decision.direction = choice.direction;
  decision.examined = choice.examined;
  // The run is taken from whichever stack gives tiles away: this cell's when sending, the
  // partner's when taking.
  decision.run = choice.direction == GridManager::TransferType::Send ? TopRun(cell.stack) : partner.run;
  return decision;
}

}  // namespace stackhive::merge_rule
