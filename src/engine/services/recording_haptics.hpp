/*
 * Notes each Pop and Peek in a bounded record, which callers read back whole or as a count per
 * kind, and counts Init calls apart from it.
 */
#pragma once
#include <cstddef>
#include <vector>

#include "engine/bounded_record.hpp"
#include "engine/services/haptics.hpp"

namespace hive {

enum class HapticKind { Pop, Peek };

// Vibrates nothing; keeps recent requests, in order.
class RecordingHaptics : public IHaptics {
 public:
  void Init() override { ++inits_; }
  void Pop() override { events_.Add(HapticKind::Pop); }
  void Peek() override { events_.Add(HapticKind::Peek); }

  const std::vector<HapticKind>& events() const { return events_.all(); }
  size_t count(HapticKind kind) const;
  // The number of Init calls is kept.
  void Reset() { events_.Clear(); }
  int inits() const { return inits_; }

 private:
  int inits_ = 0;
  BoundedRecord<HapticKind> events_;
};

}  // namespace hive
