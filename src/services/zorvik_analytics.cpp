#include "services/zorvik_analytics.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace stackhive {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::Outdated:
      return "Outdated";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

void ZorvikAnalytics::Start() {
  // The check completes at once here; a host whose check is asynchronous calls back the same way.
  OnDependenciesChecked(dependencyCheck ? dependencyCheck() : DependencyStatus::Available);
}

void ZorvikAnalytics::OnDependenciesChecked(DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    hive::Debug::LogError(std::string("Could not resolve all Zorvik dependencies: ") + ToString(status));
    return;
  }
  app = world().services().analytics.get();
}

}  // namespace stackhive
