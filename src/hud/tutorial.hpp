#pragma once
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

class CellController;
class PickableStack;

// The first level's lessons. Until the player's first placement a hand drags from an offered stack to
// a free cell, over and over; until the first blast a line says how a blast happens. Each lesson ends
// for good once learnt, kept in the preferences. Neither takes the pointer nor changes the game.
class Tutorial : public hive::Component {
 public:
  static constexpr PrefKey PlacedKey{"tutorialPlaced", 0};
  static constexpr PrefKey BlastedKey{"tutorialBlasted", 0};

  hive::Ref<hive::Image> hand;
  hive::Ref<hive::GameObject> hint;
  hive::Ref<hive::Text> hintText;
  // One drag of the hand, with its pause.
  float loopSeconds = 2.4f;

  void Start() override;
  void LateUpdate() override;

  bool showsHand() const { return hand && hand->gameObject().activeSelf(); }
  bool showsHint() const { return hint && hint->activeSelf(); }
  // The line for a game whose stacks blast with `blastObjective` tiles below the top one.
  static std::string HintFor(int blastObjective);

 private:
  void OnPlaced(PickableStack* stack);
  void MoveHand(bool shown);
  const PickableStack* StackToShow() const;
  CellController* CellToShow() const;

  bool teachPlace_ = false;
  bool teachBlast_ = false;
  float clock_ = 0;
  hive::Ref<CellController> target_;
};

}  // namespace stackhive
