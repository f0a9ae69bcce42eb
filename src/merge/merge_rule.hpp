#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "board/grid_manager.hpp"
#include "board/texture_info.hpp"
#include "engine/inline_vector.hpp"
#include "engine/math.hpp"

namespace stackhive::merge_rule {

// A usable neighbour of a cell, as the merge rule sees it.
struct Side {
  hive::Vector2 at;
  // Open, and its record lists tiles.
  bool holdsTiles = false;
  // The top tile of the stack it shows; None when it shows none.
  TextureEnum top = TextureEnum::None;
  // Every tile of its stack is of its top kind.
  bool pure = false;
  // The length of its top run.
  size_t run = 0;
};

// One cell and its usable neighbours, in the grid's order: all the merge rule needs to decide
// what the cell does next.
struct Neighbourhood {
  // The cell's stack, bottom first.
  std::vector<TextureEnum> stack;
  hive::InlineVector<Side, 6> sides;
};

// Indices into a cell's sides.
using SideList = hive::InlineVector<size_t, 6>;

enum class Move { Nothing, Blast, Transfer };

// Which neighbour a cell trades with and which way the tiles go.
struct Choice {
  // Among the sides.
  size_t partner = 0;
  GridManager::TransferType direction = GridManager::TransferType::Take;
  // How many candidates the choice looked at.
  int examined = 0;
};

// What a cell does when its merge routine decides.
struct Decision {
  Move move = Move::Nothing;
  // The neighbours whose top matches the cell's, in the grid's order (none for a blast).
  hive::InlineVector<hive::Vector2, 6> candidates;
  // For a transfer: the neighbour it trades with, which way the tiles go and how many candidates
  // the choice looked at.
  hive::Vector2 partner;
  GridManager::TransferType direction = GridManager::TransferType::Take;
  int examined = 0;
  // The tiles that blast, or that move in the transfer.
  size_t run = 0;
};

bool IsPure(std::span<const TextureEnum> stack);
// The length of the stack's top run of one kind.
size_t TopRun(std::span<const TextureEnum> stack);
// A neighbour as the rule sees it: `listed` when it is open and its record lists tiles, `stack` what it shows.
Side SideOf(hive::Vector2 at, bool listed, std::span<const TextureEnum> stack);

// Whether the cell's top run blasts now, with a run of `threshold` below its top; a neighbour
// showing the same top holds the blast back.
bool IsThereBlast(const Neighbourhood& cell, int threshold);
// The sides whose top is `top`.
SideList FindCandidates(const Neighbourhood& cell, TextureEnum top);
// The take-or-send choice among non-empty `candidates`.
Choice ChoosePartner(const Neighbourhood& cell, std::span<const size_t> candidates);
// The blast check, then the choice of partner: the cell's next move.
Decision Decide(const Neighbourhood& cell, int threshold);

}  // namespace stackhive::merge_rule
