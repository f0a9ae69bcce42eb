#pragma once
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "meta/picture.hpp"

namespace stackhive {

// One on/off switch of the settings screen. The button is the sliding knob and
// its image shows the state; `state` is what the button shows, not the stored switch.
struct ToggleButtons {
  static constexpr float kOffX = 45.0f;
  static constexpr float kOnX = -43.6f;
  static constexpr float kSlideSeconds = 0.2f;

  std::string btnName;
  hive::Ref<hive::Button> toggleBtn;
  Picture offSprite;
  Picture onSprite;
  // The words beside the knob, each shown while it applies.
  hive::Ref<hive::GameObject> onWord;
  hive::Ref<hive::GameObject> offWord;
  // 0 music, 1 sound effects, 2 haptics.
  int num = 0;
  bool state = true;

  // Subscribes OnButtonToggle to the button's clicks on behalf of `owner`, the component that keeps this
  // record; the record must not move afterwards.
  void Init(const hive::Object& owner);
  void OnButtonToggle();
  // Shows `on` at once: the knob's place and picture, and `state`.
  void Show(bool on);
  // Drops the subscription Init made, if the button is still there.
  void Release();

 private:
  void ShowWords(bool on) const;
  hive::Event<>::Ticket clicks_;
};

// Wires the settings screen's switches to the sound service on its first start.
class SettingsManager : public hive::Component {
 public:
  std::vector<ToggleButtons> toggleButtons;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace stackhive
