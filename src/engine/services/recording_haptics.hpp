#pragma once
#include <cstddef>
#include <vector>

#include "engine/services/haptics.hpp"

namespace hive {

enum class HapticKind { Pop, Peek };

// Vibrates nothing; keeps every request, in order.
class RecordingHaptics : public IHaptics {
 public:
  void Init() override { ++inits_; }
  void Pop() override { events_.push_back(HapticKind::Pop); }
  void Peek() override { events_.push_back(HapticKind::Peek); }

  const std::vector<HapticKind>& events() const { return events_; }
  size_t count(HapticKind kind) const;
  void Reset() { events_.clear(); }
  int inits() const { return inits_; }

 private:
  int inits_ = 0;
  std::vector<HapticKind> events_;
};

}  // namespace hive
