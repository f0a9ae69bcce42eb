#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bounded_record.hpp"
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
// once) and keeps recent events in memory for tests and scripts.
class LocalAnalytics : public IAnalytics {
 public:
  explicit LocalAnalytics(const std::filesystem::path& folder);

  void LogEvent(std::string_view name) override;
  void LogRuntimeEvent(std::string_view name) override;

  const std::vector<AnalyticsEvent>& events() const { return events_.all(); }
  // Events logged since the previous call.
  std::vector<AnalyticsEvent> TakeNew() { return events_.TakeNew(); }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Record(AnalyticsChannel channel, std::string_view name);
  void Append(const AnalyticsEvent& event);

  std::filesystem::path file_;
  // Opened on the first event so that a run without events leaves no file.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_{nullptr, &std::fclose};
  BoundedRecord<AnalyticsEvent> events_;
};

}  // namespace hive
