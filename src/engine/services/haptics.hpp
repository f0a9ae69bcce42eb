#pragma once

namespace hive {

// Short vibrations for taps and landings.
class IHaptics {
 public:
  static constexpr int kPopMilliseconds = 50;
  static constexpr int kPeekMilliseconds = 100;

  virtual ~IHaptics() = default;
  // Prepares the vibration service; the game asks once per play scene.
  virtual void Init() {}
  virtual void Pop() = 0;
  virtual void Peek() = 0;
};

// The game's way to the current world's haptics.
struct Haptics {
  static void Init();
  static void Pop();
  static void Peek();
};

}  // namespace hive
