#include "meta/level_path.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "game/level_chests.hpp"
#include "hud/ink.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

namespace {

// The places' faces: green behind the player, gold where the player stands, grey ahead; the numbers white
// on the green and dark on the others, the ticks a deeper green, the padlocks dark.
constexpr hive::Color kPastFace = hive::Color::FromHex(0x2E7D32);
constexpr hive::Color kCurrentFace = hive::Color::FromHex(0xFFC93C);
constexpr hive::Color kLockedFace = hive::Color::FromHex(0xD5DAE1);
constexpr hive::Color kTick = hive::Color::FromHex(0x1B5E20);

}  // namespace

int LevelPath::FirstShown(int current) const {
  // The stage counter stops at the largest int: the path then ends on it.
  const int last = std::numeric_limits<int>::max() - std::max(0, static_cast<int>(nodes.size()) - 1);
  return std::clamp(current - pastShown, 1, std::max(1, last));
}

LevelPath::NodeState LevelPath::StateOf(int level, int current) {
  if (level < current) return NodeState::Past;
  return level == current ? NodeState::Current : NodeState::Locked;
}

int LevelPath::shownLevel() { return std::max(1, ReadPref(PrefKeys::CumulativeStages)); }

void LevelPath::Show(int current) {
  const int first = FirstShown(current);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& node = nodes[i];
    const int level = first + static_cast<int>(i);
    const NodeState state = StateOf(level, current);
    if (node.root) {
      const float scale = state == NodeState::Current ? currentScale : 1.0f;
      node.root->transform().localScale = {scale, scale, 1};
      if (state == NodeState::Current && halo) halo->transform().localPosition = node.root->transform().localPosition;
    }
    if (node.face) {
      node.face->color =
          state == NodeState::Past ? kPastFace : (state == NodeState::Current ? kCurrentFace : kLockedFace);
    }
    if (node.number) {
      node.number->text = std::to_string(level);
      node.number->color = state == NodeState::Past ? hive::Color::white() : kInk;
    }
    if (node.mark) {
      node.mark->gameObject().SetActive(state != NodeState::Current);
      node.mark->sprite = state == NodeState::Past ? tick : lock;
      node.mark->color = state == NodeState::Past ? kTick : kInk;
    }
    if (node.chest) {
      node.chest->gameObject().SetActive(IsChestLevel(level));
      // A chest behind the player has been opened; the others wait shut.
      node.chest->sprite = state == NodeState::Past ? chestOpen : chestShut;
    }
  }
}

}  // namespace stackhive
