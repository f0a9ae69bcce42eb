#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/analytics.hpp"

namespace hive {

enum class AnalyticsChannel { Event, Runtime };

struct AnalyticsEvent {
  AnalyticsChannel channel = AnalyticsChannel::Event;
  std::string name;
  bool operator==(const AnalyticsEvent&) const = default;
};

// Sends nothing anywhere: appends each event as one line to
// "<folder>/analytics.log" ("event <name>" or "runtime <name>", flushed at
// once) and keeps every event in memory for tests and scripts.
class LocalAnalytics : public IAnalytics {
 public:
  explicit LocalAnalytics(const std::filesystem::path& folder);

  void LogEvent(std::string_view name) override;
  void LogRuntimeEvent(std::string_view name) override;

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // Events logged since the previous call.
  std::vector<AnalyticsEvent> TakeNew();
  const std::filesystem::path& file() const { return file_; }

 private:
  void Record(AnalyticsChannel channel, std::string_view name);
  void Append(const AnalyticsEvent& event);

  std::filesystem::path file_;
  // Opened on the first event so that a run without events leaves no file.
  std::ofstream out_;
  std::vector<AnalyticsEvent> events_;
  size_t read_ = 0;
};

}  // namespace hive
