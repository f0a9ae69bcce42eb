#pragma once
#include <cstdint>
#include <filesystem>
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
// "<folder>/analytics.log" ("event <name>" or "runtime <name>", written at
// once) and keeps recent events in memory for tests and scripts. The file is
// only ever a regular one, never reached through a link, and holds at most
// kLargestLog bytes: a full log becomes "analytics.log.1".
class LocalAnalytics : public IAnalytics {
 public:
  static constexpr uintmax_t kLargestLog = 1u << 20;

  explicit LocalAnalytics(const std::filesystem::path& folder);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  void LogEvent(std::string_view name) override;
  void LogRuntimeEvent(std::string_view name) override;

  const std::vector<AnalyticsEvent>& events() const { return events_.all(); }
  // Events logged since the previous call.
  std::vector<AnalyticsEvent> TakeNew() { return events_.TakeNew(); }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Record(AnalyticsChannel channel, std::string_view name);
  void Append(const AnalyticsEvent& event);
  bool Open();
  bool Rotate();
  void Close();
  // Says once why the file is not written, and writes it no more this run.
  void Refuse(const std::string& problem);

  std::filesystem::path file_;
  int fd_ = -1;
  uintmax_t size_ = 0;
  bool refused_ = false;
  BoundedRecord<AnalyticsEvent> events_;
};

}  // namespace hive
