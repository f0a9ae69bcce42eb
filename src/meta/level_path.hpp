#pragma once
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite_data.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The home page's level path: the current level and those around it as a column of hexagons, bottom
// to top, the past ones ticked, the current one highlighted, the next ones locked, and a chest beside
// every level that holds one.
class LevelPath : public hive::Component {
 public:
  enum class NodeState { Past, Current, Locked };

  // One place on the path.
  struct Node {
    hive::Ref<hive::GameObject> root;
    hive::Ref<hive::Image> face;
    hive::Ref<hive::Text> number;
    // The tick of a past level or the padlock of a locked one, at the face's corner.
    hive::Ref<hive::Image> mark;
    hive::Ref<hive::Image> chest;
  };

  // Bottom first.
  std::vector<Node> nodes;
  // The glow behind the current level's place.
  hive::Ref<hive::GameObject> halo;
  // How many past levels show below the current one, when there are that many.
  int pastShown = 2;
  // The current level's place is drawn this much larger.
  float currentScale = 1.22f;
  std::shared_ptr<const hive::SpriteData> tick;
  std::shared_ptr<const hive::SpriteData> lock;
  std::shared_ptr<const hive::SpriteData> chestShut;
  std::shared_ptr<const hive::SpriteData> chestOpen;

  void Start() override { Show(shownLevel()); }

  // The level the bottom node stands for when `current` is the level to play.
  int FirstShown(int current) const;
  static NodeState StateOf(int level, int current);
  // Lays the path out around `current`.
  void Show(int current);
  // The level PLAY opens, as the path shows it.
  static int shownLevel();
};

}  // namespace stackhive
