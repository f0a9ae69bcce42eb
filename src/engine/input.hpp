#pragma once
#include <array>
#include <cstdint>

#include "engine/math.hpp"

namespace hive {

enum class KeyCode : uint16_t {
  None = 0,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// Something drawn over the game that may take the pointer, as an ad's card does on a phone. While it
// takes it, presses and moves go to it instead of the game.
class PointerCapture {
 public:
  virtual ~PointerCapture() = default;
  virtual bool TakesPointer() const = 0;
  virtual void Press(Vector2 screen) = 0;
  virtual void Move(Vector2 screen) = 0;
  virtual void Release(Vector2 screen) = 0;
};

// Pointer and key state for the current frame. Hosts and tests feed it
// between frames; the flags for "this frame" clear when the frame ends.
class InputState {
 public:
  // Screen pixels, origin at the bottom left. While a capture takes the pointer the game's pointer
  // stays where the game last saw it; a hold the game began before ends there, at the release.
  void MovePointer(Vector2 screen) {
    if (Captured()) {
      capture_->Move(screen);
      return;
    }
    position_ = screen;
  }
  void PressPointer(Vector2 screen) {
    if (Captured()) {
      capture_->Press(screen);
      return;
    }
    position_ = screen;
    if (!held_) down_ = true;
    held_ = true;
  }
  void ReleasePointer(Vector2 screen) {
    if (Captured()) {
      capture_->Release(screen);
      screen = position_;
    }
    position_ = screen;
    if (held_) up_ = true;
    held_ = false;
  }
  // What may take the pointer (kept by the world); null for none.
  void SetPointerCapture(PointerCapture* capture) { capture_ = capture; }
  void PressKey(KeyCode key) {
    auto& k = keys_[static_cast<size_t>(key)];
    if (!k.held) k.down = true;
    k.held = true;
  }
  void ReleaseKey(KeyCode key) {
    auto& k = keys_[static_cast<size_t>(key)];
    if (k.held) k.up = true;
    k.held = false;
  }
  // Text typed this frame, for text inputs.
  void TypeText(const char* utf8);
  const char* typedText() const { return typed_.data(); }

  bool pointerDown() const { return down_; }
  bool pointerUp() const { return up_; }
  bool pointerHeld() const { return held_; }
  Vector2 pointerPosition() const { return position_; }
  bool keyDown(KeyCode key) const { return keys_[static_cast<size_t>(key)].down; }
  bool keyUp(KeyCode key) const { return keys_[static_cast<size_t>(key)].up; }
  bool keyHeld(KeyCode key) const { return keys_[static_cast<size_t>(key)].held; }

  void EndFrame();

 private:
  struct Key {
    bool down = false, up = false, held = false;
  };
  bool Captured() const { return capture_ != nullptr && capture_->TakesPointer(); }

  PointerCapture* capture_ = nullptr;
  Vector2 position_;
  bool down_ = false, up_ = false, held_ = false;
  std::array<Key, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<char, 64> typed_{};
  size_t typedLength_ = 0;
};

// The game's view of the current world's input.
struct Input {
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
};

}  // namespace hive
