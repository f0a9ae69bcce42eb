#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace hive {

struct Services;

// Watches the main thread from a thread of its own. When no frame has finished for the stall limit,
// the thread notes a stall, once however long it lasts. The game hears of it on the main thread, in
// the frame that ends the stall, since the log and analytics belong to that thread: a warning naming
// the stall's length ("Main thread stalled for 5.2 s") and the event "ANR_Stall_" with its whole
// seconds. Real (steady) time is measured, never the world's clock, so a virtual clock fools nothing.
class Watchdog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultStallLimit{5000};
  // The name under which the platform bridge offers it, with the static methods "create" and "start".
  static constexpr const char* kNativeClass = "hive.platform.MainThreadWatchdog";

  explicit Watchdog(Clock::duration stallLimit = kDefaultStallLimit);
  // Stops the thread and waits for it.
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Starts the thread; the start counts as a finished frame. Nothing while it runs.
  void Start();
  void Stop();
  bool running() const { return thread_.joinable() || threadless_; }
  Clock::duration stallLimit() const { return limit_; }

  // The main thread finished a frame: a stall noticed since the previous one is reported now.
  void Beat();

  // Whether a stall has been noticed that no frame has ended yet. Safe from any thread.
  bool stalled() const;
  // Waits at most `timeout` for the thread to notice a stall; true when it has.
  bool WaitUntilStalled(Clock::duration timeout) const;

 private:
  void Watch();

  const Clock::duration limit_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Guarded by mutex_.
  Clock::time_point lastBeat_;
  bool stalled_ = false;
  bool stopping_ = false;
  std::thread thread_;
  // Where there are no threads (the browser), the frame that ends a stall measures it in Beat.
  bool threadless_ = false;
};

// "Main thread stalled for 5.2 s".
std::string StallWarning(double seconds);

// Offers Watchdog::kNativeClass on the bridge of `services`: "create" makes `services.watchdog` with
// `stallLimit` (a watchdog made before stops first), "start" starts the one made.
void RegisterWatchdogClass(Services& services, Watchdog::Clock::duration stallLimit = Watchdog::kDefaultStallLimit);

}  // namespace hive
