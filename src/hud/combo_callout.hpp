#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// "COMBO xN" near the score bar when one drop has set off a second blast, a third, and so on: it pops
// up with each and fades once the chain has gone quiet.
class ComboCallout : public hive::Component {
 public:
  inline static hive::WorldRef<ComboCallout> instance;

  hive::Ref<hive::CanvasGroup> callout;
  hive::Ref<hive::Text> label;
  // How long the callout stays after the blast that called it, and its fade at the end.
  float seconds = 1.8f;
  float fadeSeconds = 0.35f;
  float popSeconds = 0.25f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // A blast of the stacks that drop `chain` set going (0: of no drop).
  void CountBlast(uint64_t chain);
  static std::string TextFor(int blasts) { return "COMBO x" + std::to_string(blasts); }

 private:
  struct Chain {
    uint64_t drop = 0;
    int blasts = 0;
  };
  void Show(int blasts);

  // The last few drops' chains: drops made while an earlier chain still runs keep their own counts.
  std::array<Chain, 4> chains_{};
  size_t next_ = 0;
  float age_ = 0;
  bool showing_ = false;
};

}  // namespace stackhive
