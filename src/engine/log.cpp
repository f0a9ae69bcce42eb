#include "engine/log.hpp"

#include "engine/world.hpp"

namespace hive {

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string text) {
  entries_.push_back({level, std::move(text)});
  if (echo_) echo_(entries_.back());
}

std::vector<LogEntry> Log::TakeNew() {
  std::vector<LogEntry> out(entries_.begin() + static_cast<std::ptrdiff_t>(read_), entries_.end());
  read_ = entries_.size();
  return out;
}

bool Log::Contains(std::string_view text) const {
  for (const auto& e : entries_) {
    if (e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

namespace Debug {
void Log(std::string text) { World::current().log().Write(LogLevel::Info, std::move(text)); }
void LogWarning(std::string text) { World::current().log().Write(LogLevel::Warning, std::move(text)); }
void LogError(std::string text) { World::current().log().Write(LogLevel::Error, std::move(text)); }
}  // namespace Debug

}  // namespace hive
