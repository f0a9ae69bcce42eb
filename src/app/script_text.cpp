// The script's keyboard: typing into the focused text field, and pressing keys by name.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/script_runner.hpp"
#include "engine/ui/input_field.hpp"

namespace stackhive {

namespace {

constexpr std::array<std::pair<std::string_view, hive::KeyCode>, 4> kKeys = {{{"enter", hive::KeyCode::Return},
                                                                              {"backspace", hive::KeyCode::Backspace},
                                                                              {"space", hive::KeyCode::Space},
                                                                              {"escape", hive::KeyCode::Escape}}};

// How much text one frame takes: less than a frame's typing holds, cut between code points.
constexpr size_t kBytesAFrame = 48;

size_t PieceEnd(const std::string& text, size_t from) {
  const size_t most = std::min(text.size(), from + kBytesAFrame);
  size_t end = most;
  while (end > from && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // Bytes that are no UTF-8 may hold no boundary at all: then the piece is cut where it stands.
  return end > from ? end : most;
}

}  // namespace

std::string ReadArg(const std::string&, ArgWords words, TypedText& out) {
  out.text = words[0];
  return {};
}

std::string ReadArg(const std::string& command, ArgWords words, KeyName& out) {
  for (const auto& [name, key] : kKeys) {
    if (words[0] == name) {
      out.key = key;
      return {};
    }
  }
  return command + " is enter, backspace, space or escape, not '" + words[0] + "'";
}

std::string ScriptRunner::Type(const TypedText& typed) {
  hive::World& world = session_.world();
  bool focused = false;
  for (const hive::InputField* field : world.FindObjectsOfType<hive::InputField>())
    focused = focused || field->isFocused();
  if (!focused) return "type needs a focused text field; click one first";
  // A long text goes over several frames, as fast fingers would type it.
  for (size_t at = 0; at < typed.text.size();) {
    const size_t end = PieceEnd(typed.text, at);
    world.input().TypeText(typed.text.substr(at, end - at).c_str());
    StepFrame();
    at = end;
  }
  return {};
}

std::string ScriptRunner::PressKey(const KeyName& key) {
  hive::InputState& input = session_.world().input();
  input.PressKey(key.key);
  // As in the window, where the space bar types a space as well.
  if (key.key == hive::KeyCode::Space) input.TypeText(" ");
  StepFrame();
  input.ReleaseKey(key.key);
  StepFrame();
  return {};
}

}  // namespace stackhive
