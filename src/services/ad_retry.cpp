/*
 * Repeats a failed load after a real-time wait, keeping one pending coroutine and the length of
 * the next wait.
 */
#include "services/ad_retry.hpp"

#include <algorithm>
#include <utility>

namespace stackhive {

namespace {

hive::Routine LoadLater(float seconds, std::function<void()> load) {
  co_await hive::WaitForSecondsRealtime(seconds);
  load();
}

}  // namespace

void AdRetry::Schedule(hive::Component& owner, std::function<void()> load) {
  Cancel(owner);
  const float wait = NextSeconds();
  // With `seconds` 2 and `longestSeconds` 10 the waits are 2, 4, 8, 10, 10. The outer max keeps a
  // longest wait below the first from shortening them.
  next_ = std::max(seconds, std::min(2 * wait, longestSeconds));
  pending_ = owner.StartCoroutine(LoadLater(wait, std::move(load)));
}

void AdRetry::Cancel(hive::Component& owner) {
  if (pending_) owner.StopCoroutine(std::exchange(pending_, {}));
}

}  // namespace stackhive
