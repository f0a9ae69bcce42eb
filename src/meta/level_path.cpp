#include "meta/level_path.hpp"

#include <algorithm>
#include <string>

#include "game/level_chests.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

int LevelPath::FirstShown(int current) const { return std::max(1, current - pastShown); }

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
          state == NodeState::Past ? pastColor : (state == NodeState::Current ? currentColor : lockedColor);
    }
    if (node.number) {
      node.number->text = std::to_string(level);
      node.number->color = state == NodeState::Past ? pastInk : (state == NodeState::Current ? currentInk : lockedInk);
    }
    if (node.mark) {
      node.mark->gameObject().SetActive(state != NodeState::Current);
      (state == NodeState::Past ? tick : lock).ShowOn(*node.mark);
      node.mark->color = state == NodeState::Past ? tickColor : lockColor;
    }
    if (node.chest) {
      node.chest->gameObject().SetActive(IsChestLevel(level));
      // A chest behind the player has been opened; the others wait shut.
      (state == NodeState::Past ? chestOpen : chestShut).ShowOn(*node.chest);
    }
  }
}

}  // namespace stackhive
