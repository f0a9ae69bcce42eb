#pragma once
#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The end of a level as the player sees it: the board's stacks and the offer sink away, and only then
// does the result card come up, with what the level gave (its score and the cash it paid on a win).
// A card takes taps from the moment it starts to come up. The level's rules keep their own timing.
// The win card names the level won and tells how far the next chest is; on a chest's level the chest
// comes up shut and opens on the card.
class LevelEndShow : public hive::Component {
 public:
  hive::Ref<hive::CanvasGroup> successCard;
  hive::Ref<hive::CanvasGroup> failCard;
  hive::Ref<hive::Text> scoreText;
  hive::Ref<hive::Text> cashText;
  // The line with the cash, shown once there is some.
  hive::Ref<hive::GameObject> cashLine;
  hive::Ref<hive::Text> titleText;
  // The win card's big picture, which a chest's level turns into the chest.
  hive::Ref<hive::Image> picture;
  std::shared_ptr<const hive::SpriteData> chestShut;
  std::shared_ptr<const hive::SpriteData> chestOpen;
  hive::Color chestColor;
  // The line under the cash: the levels to the next chest, or what the chest gave.
  hive::Ref<hive::Text> chestText;
  hive::Ref<hive::Image> chestIcon;
  float sinkSeconds = 0.6f;
  float revealSeconds = 0.3f;
  // After the card is up, the chest waits this long before it opens.
  float chestSeconds = 0.5f;

  void Start() override;
  void LateUpdate() override;

  bool cardUp() const { return revealed_; }

 private:
  void OnLevelEnded();
  void OnCashAdded(int amount);
  void Sink(hive::Transform& stack) const;
  hive::Routine Reveal(hive::Ref<hive::CanvasGroup> card);
  // Writes the win card's title and chest line for the level just won.
  void WriteWinCard();
  void OpenChest();

  bool ended_ = false;
  bool revealed_ = false;
  int shownScore_ = -1;
  int reward_ = 0;
  // When the win card's chest opens; negative when it has none to open.
  float chestOpens_ = -1;
};

}  // namespace stackhive
