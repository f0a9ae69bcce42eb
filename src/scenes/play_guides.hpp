#pragma once

namespace hive {
class CanvasGroup;
class GameObject;
}  // namespace hive

// The parts of the play screen that explain the rules as the game goes: the signs over the board,
// the "+N" of each blast and the combos, the first level's lessons, hammer mode and what the result cards say.
namespace stackhive {

// Under the game panel, drawn in this order over the board and under the HUD.
void AddBoardSigns(hive::GameObject* gamePanel);
void AddScorePopups(hive::GameObject* gamePanel);
// Over the whole game panel.
void AddTutorial(hive::GameObject* gamePanel);
// "COMBO xN" under the score bar, over the board and the other guides.
void AddComboCallout(hive::GameObject* gamePanel);
// Hammer mode's line and dimmed board, and the strikes kept for later on the HAMMER button.
void AddHammerShow(hive::GameObject* gamePanel, hive::GameObject* hammerButton, float headAlongHandle);
// The win card's score and cash lines and the fail card's reason, and what brings the cards up.
void AddCardLines(hive::CanvasGroup* successCard, hive::CanvasGroup* failCard);

}  // namespace stackhive
