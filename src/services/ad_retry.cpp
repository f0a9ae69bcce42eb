/*
 * Keeps one delayed load at a time: Schedule drops the wait before it, then runs `load` after
 * `seconds` of real time.
 */
#include "services/ad_retry.hpp"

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
  pending_ = owner.StartCoroutine(LoadLater(seconds, std::move(load)));
}

void AdRetry::Cancel(hive::Component& owner) {
  // The handle is emptied as it is used, so a second Cancel does nothing.
  if (pending_) owner.StopCoroutine(std::exchange(pending_, {}));
}

}  // namespace stackhive
