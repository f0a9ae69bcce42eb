#pragma once
#include <vector>

#include "engine/engine.hpp"

namespace stackhive {

// Draws rows of distinct values in runs of one or two, for the colours of new stacks.
class UniqueSequenceGenerator : public hive::Component {
 public:
  inline static hive::WorldRef<UniqueSequenceGenerator> instance;

  void Awake() override {
    if (!instance) instance = this;
  }

  // `listLength` values drawn from [minRange, maxRange). When the range cannot
  // make that many (each value appears in one run of at most two), the list
  // stops at the longest the draws allow and a warning says so.
  std::vector<int> GenerateUniqueSequence(int minRange, int maxRange, int listLength);
};

}  // namespace stackhive
