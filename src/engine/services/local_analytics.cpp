#include "engine/services/local_analytics.hpp"

#include <algorithm>

namespace hive {

LocalAnalytics::LocalAnalytics(const std::filesystem::path& folder) : file_(folder / "analytics.log") {}

void LocalAnalytics::LogEvent(std::string_view name) { Record(AnalyticsChannel::Event, name); }

void LocalAnalytics::LogRuntimeEvent(std::string_view name) { Record(AnalyticsChannel::Runtime, name); }

void LocalAnalytics::Record(AnalyticsChannel channel, std::string_view name) {
  events_.Add({channel, std::string(name)});
  Append(events_.back());
}

void LocalAnalytics::Append(const AnalyticsEvent& event) {
  if (!out_) out_.reset(std::fopen(file_.c_str(), "a"));
  // An unwritable log loses the file copy only; the events stay in memory.
  if (!out_) return;
  std::string line = event.name;
  // A line break inside a name would split one event over two lines.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  line.insert(0, event.channel == AnalyticsChannel::Event ? "event " : "runtime ");
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_.get());
  std::fflush(out_.get());
}

}  // namespace hive
