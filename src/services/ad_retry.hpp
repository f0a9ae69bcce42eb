#pragma once
#include <functional>

#include "engine/engine.hpp"

namespace stackhive {

// A failed load tried again a little later, in real time, on the component that loads: a network that
// fails at once is not asked again within the same frame, over and over. A new load made meanwhile
// cancels the wait.
class AdRetry {
 public:
  float seconds = 1;

  void Schedule(hive::Component& owner, std::function<void()> load);
  void Cancel(hive::Component& owner);

 private:
  hive::Coroutine pending_;
};

}  // namespace stackhive
