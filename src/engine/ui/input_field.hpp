#pragma once
#include <cstdint>
#include <string>

#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace hive {

// A one-line text entry. A click focuses it; while focused it takes the frame's typed text and
// Backspace; Return or a press elsewhere ends the edit.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
 public:
  std::string text;
  // Most characters (UTF-8 code points) typing may reach; 0 for no limit.
  int characterLimit = 0;
  // Raised with the text after each frame in which typing changed it.
  Event<const std::string&> onValueChanged;
  // Raised with the text when a focused field loses focus.
  Event<const std::string&> onEndEdit;
  // The label that shows the text, kept in step when set.
  Ref<Text> textComponent;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData& data) override;
  void OnDeselect() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool AppendTyped(const char* typed);
  bool EraseLastCharacter();
  bool HasRoom() const;

  bool focused_ = false;
  uint64_t focusFrame_ = 0;
};

}  // namespace hive
