#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/owned_callback.hpp"
#include "engine/tween/ease.hpp"

namespace hive {

class Object;
class TweenService;
struct TweenRecord;

enum class LoopType : uint8_t {
  Restart,  // every loop replays from the start value
  Yoyo,     // loops alternate forward and backward
};

enum class RotateMode : uint8_t {
  Fast,           // the shortest way to the target orientation
  FastBeyond360,  // plain interpolation of Euler angles, may turn more than once
};

// A handle to one tween: cheap to copy, safe to keep after the tween ended
// (then it reads as inactive and its setters do nothing). Settings are meant
// to be chained right after creation; a tween first advances in the frame
// after the one that created it. Handles must not outlive their world.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` plays in all; -1 loops forever. In a sequence, -1 counts as one play.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advances with unscaled time, ignoring the time scale.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetId(std::string tag);
  // Runs once, after the last loop, if its owner (the object that registered it) still lives; never
  // when the tween is killed without completing.
  Tween& OnComplete(OwnedCallback<void()> callback);
  // The tween also ends quietly, completion included, once `other` is destroyed: for a getter or a
  // setter that reaches an object other than the target.
  Tween& SetLink(const Object& other);
  // The end value is taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& Pause();
  Tween& Play();

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds played, loops included and delay excluded.
  float Elapsed() const;
  // Seconds of one play (for a sequence: of its whole timeline).
  float Duration() const;

  // Stops the tween where it stands; with `complete`, first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenService;
  friend class Sequence;
  Tween(TweenService* service, uint32_t slot, uint32_t generation)
      : service_(service), slot_(slot), generation_(generation) {}
  TweenRecord* record() const;

  TweenService* service_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace hive
