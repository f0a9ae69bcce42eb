#pragma once
#include <cstdint>

namespace hive {

// The world's clocks. Hosts advance them once a frame.
struct Clock {
  float deltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;  // scaled, since the world began
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;  // the host's clock (virtual when headless)
  uint64_t frameCount = 0;

  void Advance(float unscaledDt, double realDt) {
    unscaledDeltaTime = unscaledDt;
    deltaTime = unscaledDt * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDt;
    realtimeSinceStartup += realDt;
    ++frameCount;
  }
};

// The game's view of the current world's clock.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace hive
