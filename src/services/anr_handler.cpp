/*
 * Compares the build's alias from the "StoreData" resource with `keystores` and starts the native
 * watchdog on a match. A missing or unusable resource logs an error and ends the run before any
 * comparison.
 */
#include "services/anr_handler.hpp"

#include "engine/log.hpp"
#include "engine/services/resources.hpp"

namespace stackhive {

ANRHandler::ANRHandler() = default;
ANRHandler::~ANRHandler() = default;

void ANRHandler::AnalyseANRThreads() {
  const std::optional<std::string> text = hive::Resources::Load("StoreData");
  if (!text) {
    hive::Debug::LogError("'storeData' not found, ANR-Threads will not be analysed.");
    return;
  }
  StoreDataRead read = ReadStoreData(*text);
  if (!read.data) {
    hive::Debug::LogError("'storeData' is unusable (" + read.error + "), ANR-Threads will not be analysed.");
    return;
  }
  storeData = std::move(read.data);
  for (const std::string& alias : keystores) {
    // The loop goes on after a match and StartPlugin runs for each one, so an alias should be
    // listed once.
    if (alias != storeData->keystoreAlias) continue;
    StartPlugin();
    hive::Debug::Log("STORE MATCHED = " + alias);
  }
}

void ANRHandler::StartPlugin() {
  pluginClass = hive::NativeBridge::FindClass(pluginClassName);
  if (!pluginClass) {
    hive::Debug::LogWarning("The watchdog's class '" + pluginClassName + "' is not on this platform");
    return;
  }
  pluginClass.CallStatic("create");
  pluginClass.CallStatic("start");
}

}  // namespace stackhive
