#pragma once
#include <string>

#include "engine/owned_callback.hpp"
#include "engine/tween/tween.hpp"

namespace hive {

class Object;

// A handle to a timeline of tweens that plays on its own from the frame after
// its creation and ends quietly with the object that owns it. Added tweens are
// driven by the sequence: their own delay and loops count inside it, their
// start values are read when the sequence reaches them, and they should be
// configured before they are added. Converts to a Tween, so a sequence can be
// nested in another or killed like one.
class Sequence {
 public:
  Sequence() = default;

  // At the current end of the timeline.
  Sequence& Append(Tween tween);
  // Starting together with the previously appended, joined, prepended or inserted tween.
  Sequence& Join(Tween tween);
  // At the start, shifting everything else later.
  Sequence& Prepend(Tween tween);
  Sequence& Insert(float atTime, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(OwnedCallback<void()> callback);

  Sequence& SetDelay(float seconds);
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& SetUpdate(bool unscaledTime);
  Sequence& SetId(std::string tag);
  Sequence& OnComplete(OwnedCallback<void()> callback);
  Sequence& Pause();
  Sequence& Play();

  bool IsActive() const { return tween_.IsActive(); }
  bool IsPlaying() const { return tween_.IsPlaying(); }
  float Elapsed() const { return tween_.Elapsed(); }
  float Duration() const { return tween_.Duration(); }
  void Kill(bool complete = false) { tween_.Kill(complete); }
  void Complete() { tween_.Complete(); }

  operator Tween() const { return tween_; }  // NOLINT(google-explicit-constructor)

 private:
  friend class TweenService;
  explicit Sequence(Tween tween) : tween_(tween) {}
  enum class Placement { Append, Join, Prepend, Insert };
  Sequence& Add(Placement placement, float atTime, Tween tween);

  Tween tween_;
};

}  // namespace hive
