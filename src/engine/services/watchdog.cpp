/*
 * Detects a main thread that has stopped finishing frames and reports it once frames resume. The
 * watching thread and Beat share the last beat and the stalled flag under one mutex, with a
 * condition variable for waking each other. Watch raises the flag; Beat clears it, measures the
 * stall and does the reporting. Without threads, Beat does both halves itself.
 */
#include "engine/services/watchdog.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/log.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/native_classes.hpp"
#include "engine/services/services.hpp"

namespace hive {

Watchdog::Watchdog(Clock::duration stallLimit) : limit_(stallLimit) {}

Watchdog::~Watchdog() { Stop(); }

void Watchdog::Start() {
  if (running()) return;
  {
    std::lock_guard lock(mutex_);
    // Set before the thread exists, so it can't see an old beat or a stop request left from an
    // earlier run.
    lastBeat_ = Clock::now();
    stalled_ = false;
    stopping_ = false;
  }
#ifdef __EMSCRIPTEN__
  threadless_ = true;
  return;
#endif
  thread_ = std::thread([this] { Watch(); });
}

void Watchdog::Stop() {
  threadless_ = false;
  if (!running()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Wakes the thread from either of its waits; without this, join could last until the next
  // deadline.
  changed_.notify_all();
  thread_.join();
}

void Watchdog::Beat() {
  const Clock::time_point now = Clock::now();
  std::optional<double> stall;
  {
    std::lock_guard lock(mutex_);
    // With no thread to raise the flag, the late beat finds the stall by its own age.
    if (threadless_ && now - lastBeat_ >= limit_) stalled_ = true;
    if (stalled_) {
      // Measured from the last beat, not from when the stall was noticed, so it includes the limit
      // itself.
      stall = std::chrono::duration<double>(now - lastBeat_).count();
      stalled_ = false;
    }
    lastBeat_ = now;
  }
  // From here on the mutex is free, so logging doesn't hold up the thread.
  if (!stall) return;
  // The thread waits for this beat before it watches for the next stall.
  changed_.notify_all();
  Debug::LogWarning(StallWarning(*stall));
  // Rounded down: a 5.9 s stall gives "ANR_Stall_5".
  Analytics::LogEvent("ANR_Stall_" + std::to_string(static_cast<long long>(std::floor(*stall))));
}

bool Watchdog::stalled() const {
  std::lock_guard lock(mutex_);
  return stalled_;
}

bool Watchdog::WaitUntilStalled(Clock::duration timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return stalled_; });
}

// Sleeps until the last beat is a stall limit old, so a game that keeps its frames coming wakes the
// thread once a limit's length and never makes it poll.
void Watchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (stalled_) {
      changed_.wait(lock, [this] { return stopping_ || !stalled_; });
    } else if (Clock::now() - lastBeat_ >= limit_) {
      stalled_ = true;
      changed_.notify_all();
    } else {
      // Ordinary beats don't notify. With a 5 s limit and beats at 0 and 3, the thread wakes at 5,
      // finds the beat 2 s old and sleeps until 8.
      changed_.wait_until(lock, lastBeat_ + limit_, [this] { return stopping_; });
    }
  }
}

std::string StallWarning(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "Main thread stalled for %.1f s", seconds);
  return text;
}

void RegisterWatchdogClass(Services& services, Watchdog::Clock::duration stallLimit) {
  // The handlers keep this pointer, so the services must stay alive while they can be called.
  Services* const owner = &services;
  services.native->Register(Watchdog::kNativeClass, "create", [owner, stallLimit] {
    // Destroying the old watchdog first joins its thread before a new one is made.
    owner->watchdog.reset();
    owner->watchdog = std::make_unique<Watchdog>(stallLimit);
  });
  services.native->Register(Watchdog::kNativeClass, "start", [owner] {
    if (owner->watchdog) owner->watchdog->Start();
  });
}

}  // namespace hive
