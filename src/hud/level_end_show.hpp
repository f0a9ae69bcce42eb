#pragma once
#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The end of a level as the player sees it: the board's stacks and the offer sink away, and only then
// does the result card come up, with what the level gave (its score and the cash it paid on a win).
// A card takes taps from the moment it starts to come up. The level's rules keep their own timing.
class LevelEndShow : public hive::Component {
 public:
  hive::Ref<hive::CanvasGroup> successCard;
  hive::Ref<hive::CanvasGroup> failCard;
  hive::Ref<hive::Text> scoreText;
  hive::Ref<hive::Text> cashText;
  // The line with the cash, shown once there is some.
  hive::Ref<hive::GameObject> cashLine;
  float sinkSeconds = 0.6f;
  float revealSeconds = 0.3f;

  void Start() override;
  void LateUpdate() override;

  bool cardUp() const { return revealed_; }

 private:
  void OnLevelEnded();
  void OnCashAdded(int amount);
  void Sink(hive::Transform& stack) const;
  hive::Routine Reveal(hive::Ref<hive::CanvasGroup> card);

  bool ended_ = false;
  bool revealed_ = false;
  int shownScore_ = -1;
  int reward_ = 0;
};

}  // namespace stackhive
