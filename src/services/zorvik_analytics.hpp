#pragma once
#include <functional>

#include "engine/component.hpp"
#include "engine/services/analytics.hpp"

namespace stackhive {

// What the analytics SDK's check of its native dependencies found.
enum class DependencyStatus { Available, Missing, Outdated, Disabled, Unknown };
const char* ToString(DependencyStatus status);

// Checks at start-up that the analytics SDK can run and takes its app instance.
class ZorvikAnalytics : public hive::Component {
 public:
  // The SDK's app instance (here the world's analytics service), once the check succeeded.
  hive::IAnalytics* app = nullptr;

  // Runs the dependency check; empty means the local check, which always finds them available.
  std::function<DependencyStatus()> dependencyCheck;

  void Start() override;

 private:
  void OnDependenciesChecked(DependencyStatus status);
};

}  // namespace stackhive
