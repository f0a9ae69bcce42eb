#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// "+N", as the HUD shows a gain.
std::string PlusAmount(int amount);

// The "+N" that rises from a cell when its run blasts: N is the blast's score. Each rises and fades on
// the canvas where the camera showed the blast; a few are kept and used again. And "COMBO xN" near the
// score bar when one drop has set off a second blast, a third, and so on: it pops up with each and
// fades once the chain has gone quiet.
class ScorePopups : public hive::Component {
 public:
  inline static hive::WorldRef<ScorePopups> instance;

  hive::Template popup;
  float rise = 150;
  float seconds = 1.1f;
  hive::Ref<hive::CanvasGroup> combo;
  hive::Ref<hive::Text> comboText;
  // How long the callout stays after the blast that called it, its fade at the end and its swell.
  float comboSeconds = 1.8f;
  float comboFadeSeconds = 0.35f;
  float comboPopSeconds = 0.25f;

  void Awake() override;
  void LateUpdate() override;

  void Show(hive::Vector3 worldPoint, int score);
  // The texts of the popups on screen now, oldest first.
  std::vector<std::string> Shown() const;
  // A blast of the stacks that drop `chain` set going (0: of no drop).
  void CountBlast(uint64_t chain);
  static std::string ComboText(int blasts) { return "COMBO x" + std::to_string(blasts); }

 private:
  struct Chain {
    uint64_t drop = 0;
    int blasts = 0;
  };
  void ShowCombo(int blasts);
  void AnimateCombo(float dt);
  // The last few drops' chains: drops made while an earlier chain still runs keep their own counts.
  std::array<Chain, 4> chains_{};
  size_t nextChain_ = 0;
  float comboAge_ = 0;
  bool comboShown_ = false;

  struct Popup {
    hive::Ref<hive::GameObject> object;
    hive::Vector2 from;
    float age = 0;
    bool live = false;
  };
  Popup* Free();
  std::vector<Popup> popups_;
  uint64_t shown_ = 0;
};

}  // namespace stackhive
