#pragma once
#include <string>
#include <vector>

namespace stackhive {

// Starts the stall watchdog for the store builds it is listed for. The facade holds one and runs
// AnalyseANRThreads once, when it first starts.
class ANRHandler {
 public:
  ANRHandler();
  ~ANRHandler();
  ANRHandler(const ANRHandler&) = delete;
  ANRHandler& operator=(const ANRHandler&) = delete;

  // The key aliases of the builds that run the watchdog.
  std::vector<std::string> keystores;
  // Reads "StoreData" and starts the watchdog when its alias is one of `keystores`.
  void AnalyseANRThreads();
};

}  // namespace stackhive
