/*
 * Stores log entries, passes each one to the echo if set, and routes the game's Debug calls to the
 * current world's log, or to stderr when there is no world.
 */
#include "engine/log.hpp"

#include <cstdio>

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
  // Reached only by a value outside the enumerators.
  return "info";
}

void Log::Write(LogLevel level, std::string text) {
  entries_.Add({level, std::move(text)});
  // An empty echo must be skipped, since calling an empty std::function throws.
  if (echo_) echo_(entries_.back());
}

bool Log::Contains(std::string_view text) const {
  // An empty search text matches any entry, but an empty log still gives false.
  for (const auto& e : entries_.all()) {
    if (e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

namespace {
// Into the current world's log; while a host starts up, before any world exists, to the error stream.
void WriteToCurrent(LogLevel level, std::string text) {
  if (World* world = World::currentOrNull()) {
    world->log().Write(level, std::move(text));
  } else {
    std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
  }
}
}  // namespace

namespace Debug {
void Log(std::string text) { WriteToCurrent(LogLevel::Info, std::move(text)); }
void LogWarning(std::string text) { WriteToCurrent(LogLevel::Warning, std::move(text)); }
void LogError(std::string text) { WriteToCurrent(LogLevel::Error, std::move(text)); }
}  // namespace Debug

}  // namespace hive
