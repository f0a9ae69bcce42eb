#include "stacks/unique_sequence_generator.hpp"

#include <algorithm>
#include <string>

namespace stackhive {

std::vector<int> UniqueSequenceGenerator::GenerateUniqueSequence(int minRange, int maxRange, int listLength) {
  std::vector<int> list;
  std::vector<int> used;
  int last = -1;
  int repeat = 0;
  // An empty range draws its lower end every time.
  const int values = std::max(1, maxRange - minRange);
  while (static_cast<int>(list.size()) < listLength) {
    // Every value is used and the last run is full: nothing more can be added.
    if (static_cast<int>(used.size()) == values && repeat > 1) {
      hive::Debug::LogWarning("GenerateUniqueSequence: asked for " + std::to_string(listLength) + " values from [" +
                              std::to_string(minRange) + ", " + std::to_string(maxRange) + "), made " +
                              std::to_string(list.size()));
      break;
    }
    const int r = hive::Random::Range(minRange, maxRange);
    if (r == last) {
      if (repeat <= 1) {
        list.push_back(r);
        ++repeat;
      }
    } else if (std::find(used.begin(), used.end(), r) == used.end()) {
      list.push_back(r);
      used.push_back(r);
      last = r;
      repeat = 1;
    }
  }
  return list;
}

}  // namespace stackhive
