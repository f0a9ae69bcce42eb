#pragma once
#include <cstdint>

namespace hive {

// The world's clocks. Hosts advance them once a frame. The totals add up each frame's length in
// double precision, so that a wait of a whole number of frames ends on its frame whatever the length.
struct Clock {
  float deltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;  // scaled, since the world began
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;  // the host's clock (virtual when headless)
  uint64_t frameCount = 0;

  void Advance(double unscaledDt, double realDt) {
    const double scaled = unscaledDt * static_cast<double>(timeScale);
    unscaledDeltaTime = static_cast<float>(unscaledDt);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    unscaledTime += unscaledDt;
    realtimeSinceStartup += realDt;
    ++frameCount;
  }
};

// The game's view of the current world's clock.
// The readers are defined inline in world.hpp.
struct Time {
  static inline float deltaTime();
  static inline float unscaledDeltaTime();
  static inline float time();
  static inline float unscaledTime();
  static inline float realtimeSinceStartup();
  static inline float timeScale();
  static void SetTimeScale(float scale);
  static inline uint64_t frameCount();
};

}  // namespace hive
