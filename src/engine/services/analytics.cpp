/*
 * Looks up the current world's analytics backend afresh for each event and forwards the name to
 * it; with no world or no backend, the event is dropped.
 */
#include "engine/services/analytics.hpp"

#include "engine/world.hpp"

namespace hive {

namespace {
IAnalytics* Backend() {
  World* world = World::currentOrNull();
  return world != nullptr ? world->services().analytics.get() : nullptr;
}
}  // namespace

void Analytics::LogEvent(std::string_view name) {
  if (IAnalytics* backend = Backend()) backend->LogEvent(name);
}

void Analytics::LogRuntimeEvent(std::string_view name) {
  if (IAnalytics* backend = Backend()) backend->LogRuntimeEvent(name);
}

}  // namespace hive
