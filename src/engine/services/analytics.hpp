#pragma once
#include <string_view>

namespace hive {

// Named events for product analytics: the game's own event stream and the
// runtime's custom events. Events carry a name only and are fire-and-forget.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogRuntimeEvent(std::string_view name) = 0;
};

// The game's way to the current world's analytics; without a backend nothing is sent.
struct Analytics {
  static void LogEvent(std::string_view name);
  static void LogRuntimeEvent(std::string_view name);
};

}  // namespace hive
