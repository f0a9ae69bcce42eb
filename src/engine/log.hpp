#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bounded_record.hpp"

namespace hive {

enum class LogLevel { Info, Warning, Error };
const char* ToString(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The runtime's log. Recent entries are kept in memory (tests and scripts read
// them) and each is optionally echoed to a writer such as stderr.
class Log {
 public:
  void Write(LogLevel level, std::string text);
  const std::vector<LogEntry>& entries() const { return entries_.all(); }
  // Entries written since the previous call.
  std::vector<LogEntry> TakeNew() { return entries_.TakeNew(); }
  bool Contains(std::string_view text) const;
  void SetEcho(std::function<void(const LogEntry&)> echo) { echo_ = std::move(echo); }
  void Clear() { entries_.Clear(); }

 private:
  BoundedRecord<LogEntry> entries_;
  std::function<void(const LogEntry&)> echo_;
};

// The game's way to write to the current world's log.
namespace Debug {
void Log(std::string text);
void LogWarning(std::string text);
void LogError(std::string text);
}  // namespace Debug

}  // namespace hive
