#pragma once
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// How a text field shows its state: its text with a blinking caret at the end while focused, its
// frame in the focus colour, and a hint in place of an empty text while it is not.
class NameFieldLook : public hive::Component {
 public:
  hive::Ref<hive::InputField> field;
  hive::Ref<hive::Text> label;
  hive::Ref<hive::Text> placeholder;
  hive::Ref<hive::Image> frame;
  hive::Color focusedColor = hive::Color::FromHex(0xFFB020);
  hive::Color idleColor = hive::Color::FromHex(0xC9D1DC);
  // The caret shows for this part of each second.
  static constexpr double kCaretOn = 0.6;

  void LateUpdate() override;
};

}  // namespace stackhive
