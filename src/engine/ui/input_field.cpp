/*
 * Edits one line of UTF-8 text while the field is focused. A click focuses it and makes it the
 * event system's selection, so a press elsewhere comes back as OnDeselect and ends the edit.
 * Update applies the frame's keys to `text`, and LateUpdate copies the result to the label.
 */
#include "engine/ui/input_field.hpp"

#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  // A continuation byte also ends up here, so callers test for one separately.
  return 4;
}

size_t CountCodePoints(const std::string& s) {
  size_t count = 0;
  for (const char c : s) count += IsContinuationByte(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

}  // namespace

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  // Keys of the frame that focused the field belong to whatever was focused before.
  focusFrame_ = world().clock().frameCount;
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls this method again returns at once and the
  // event is not raised twice.
  focused_ = false;
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

bool InputField::HasRoom() const {
  return characterLimit <= 0 || CountCodePoints(text) < static_cast<size_t>(characterLimit);
}

bool InputField::AppendTyped(const char* typed) {
  bool changed = false;
  for (const char* p = typed; *p != '\0';) {
    const auto lead = static_cast<unsigned char>(*p);
    size_t length = IsContinuationByte(lead) ? 1 : CodePointLength(lead);
    // A code point cut short by the end of the text is dropped with it.
    for (size_t i = 1; i < length; ++i) {
      if (p[i] == '\0') {
        length = i;
        break;
      }
    }
    const bool control = lead < 0x20 || lead == 0x7F;
    // A 0xE2 byte announces three bytes; if the text ends right after it, length has become 1 and
    // the fragment is skipped.
    const bool whole = CodePointLength(lead) == length && !IsContinuationByte(lead);
    if (!control && whole) {
      // Room is checked for each code point, so a paste-sized input fills up to the limit and the
      // rest is dropped.
      if (!HasRoom()) break;
      text.append(p, length);
      changed = true;
    }
    p += length;
  }
  return changed;
}

bool InputField::EraseLastCharacter() {
  if (text.empty()) return false;
  // Walks back from the last byte to the lead byte: in a three-byte "aé", end goes from 2 to 1 and
  // both bytes of the é are erased.
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text[end]))) --end;
  text.erase(end);
  return true;
}

void InputField::Update() {
  if (!focused_ || world().clock().frameCount == focusFrame_) return;
  const InputState& input = world().input();
  bool changed = AppendTyped(input.typedText());
  // The erase stands left of the || so that it runs even when typing has already changed the text.
  if (input.keyDown(KeyCode::Backspace)) changed = EraseLastCharacter() || changed;
  if (changed) onValueChanged.Invoke(text);
  if (input.keyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
  Text* label = textComponent.get();
  if (label != nullptr && label->text != text) label->text = text;
}

// Losing the object ends the edit without telling anyone: listeners may be going away too.
void InputField::OnDisable() { focused_ = false; }

}  // namespace hive
