#pragma once
#include <functional>

#include "engine/engine.hpp"

namespace stackhive {

// A failed load tried again a little later, in real time, on the component that loads: a network that
// fails at once is not asked again within the same frame, over and over. A new load made meanwhile
// cancels the wait. Given a longest wait above the first, each failure in a row waits twice as long as
// the one before, up to the longest, until a load succeeds.
class AdRetry {
 public:
  AdRetry() = default;
  AdRetry(float first, float longest) : seconds(first), longestSeconds(longest) {}

  float seconds = 1;
  float longestSeconds = 1;

  void Schedule(hive::Component& owner, std::function<void()> load);
  void Cancel(hive::Component& owner);
  // A load succeeded: the next failure waits `seconds` again.
  void Succeeded() { next_ = 0; }
  // What the next failure waits.
  float NextSeconds() const { return next_ > 0 ? next_ : seconds; }

 private:
  hive::Coroutine pending_;
  float next_ = 0;
};

}  // namespace stackhive
