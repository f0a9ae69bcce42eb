/*
 * Buffers the text typed during a frame and answers the game's static queries from the current
 * world's InputState; buttons other than 0 read as false.
 */
#include "engine/input.hpp"

#include <cstring>

#include "engine/world.hpp"

namespace hive {

void InputState::TypeText(const char* utf8) {
  const size_t n = std::strlen(utf8);
  // One byte is kept for the terminator: with 60 bytes typed of 64, room is 3 and further text is
  // dropped.
  const size_t room = typed_.size() - 1 - typedLength_;
  const size_t take = n < room ? n : room;
  std::memcpy(typed_.data() + typedLength_, utf8, take);
  typedLength_ += take;
  typed_[typedLength_] = '\0';
}

void InputState::EndFrame() {
  // Held flags stay set, so a held key reports down only once.
  down_ = up_ = false;
  for (auto& k : keys_) k.down = k.up = false;
  typedLength_ = 0;
  typed_[0] = '\0';
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && World::current().input().pointerDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && World::current().input().pointerUp(); }
bool Input::GetMouseButton(int button) { return button == 0 && World::current().input().pointerHeld(); }
Vector3 Input::mousePosition() { return Vector3(World::current().input().pointerPosition()); }
bool Input::GetKeyDown(KeyCode key) { return World::current().input().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return World::current().input().keyUp(key); }
bool Input::GetKey(KeyCode key) { return World::current().input().keyHeld(key); }

}  // namespace hive
