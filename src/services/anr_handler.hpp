#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/services/native_classes.hpp"
#include "engine/services/watchdog.hpp"
#include "services/store_data.hpp"

namespace stackhive {

// Starts the stall watchdog for the store builds it is listed for. The facade holds one and runs
// AnalyseANRThreads once, when it first starts.
// The signing aliases of our store builds; the shipped "StoreData" names the first.
inline std::vector<std::string> StoreBuildAliases() {
  return {"stackhive-release", "stackhive-beta",    "stackhive-internal",
          "stackhive-qa",      "stackhive-partner", "stackhive-preview"};
}

class ANRHandler {
 public:
  ANRHandler();
  ~ANRHandler();
  ANRHandler(const ANRHandler&) = delete;
  ANRHandler& operator=(const ANRHandler&) = delete;

  // The key aliases of the builds that run the watchdog.
  std::vector<std::string> keystores = StoreBuildAliases();
  // The full name of the watchdog's native class.
  std::string pluginClassName = hive::Watchdog::kNativeClass;

  // The resource read by AnalyseANRThreads; none when it was missing or unusable.
  std::optional<StoreData> storeData;
  // The watchdog's class, taken when an alias matched; empty before, or where the platform has none.
  hive::NativeClass pluginClass;

  // Reads "StoreData" and starts the watchdog when its alias is one of `keystores`.
  void AnalyseANRThreads();

 private:
  void StartPlugin();
};

}  // namespace stackhive
