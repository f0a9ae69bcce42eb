/*
 * Counts the kept requests of one kind by scanning the record.
 */
#include "engine/services/recording_haptics.hpp"

#include <algorithm>

namespace hive {

size_t RecordingHaptics::count(HapticKind kind) const {
  return static_cast<size_t>(std::count(events().begin(), events().end(), kind));
}

}  // namespace hive
