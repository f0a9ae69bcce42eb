/*
 * Builds event names and passes them on at once; apart from `instance`, the class keeps no state.
 * Join adds no separator, so callers put one into their text if they want it.
 */
#include "services/analytics_manager.hpp"

#include <string>

#include "engine/services/analytics.hpp"

namespace stackhive {

hive::WorldRef<AnalyticsManager> AnalyticsManager::instance;

namespace {

std::string Join(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a).append(b);
  return out;
}

}  // namespace

// Unlike in AdsManager, the latest manager to start takes over `instance`.
void AnalyticsManager::Start() { instance = this; }

void AnalyticsManager::SendCustomMessage(std::string_view name) { hive::Analytics::LogEvent(name); }

void AnalyticsManager::ADS(std::string_view val) { hive::Analytics::LogEvent(Join("ADS_", val)); }

void AnalyticsManager::MainMenu(std::string_view val) { hive::Analytics::LogEvent(Join("MainMenu_", val)); }

void AnalyticsManager::Garage(std::string_view val) { hive::Analytics::LogEvent(Join("Garage_", val)); }

void AnalyticsManager::Levels(int Level, std::string_view name) {
  // 3 and "_Win" give "Level_3_Win".
  hive::Analytics::LogEvent(Join("Level_" + std::to_string(Level), name));
}

// "Win" and 3 give "Win3". Only the capital letter tells this method's name from Levels, which
// puts the number first.
void AnalyticsManager::levels(std::string_view name, int level) {
  hive::Analytics::LogEvent(Join(name, std::to_string(level)));
}

void AnalyticsManager::test(std::string_view name) { hive::Analytics::LogEvent(Join(name, "1")); }

void AnalyticsManager::OrbAnalyticsEvent(std::string_view name, int levelNumber) {
  hive::Analytics::LogRuntimeEvent(Join(name, std::to_string(levelNumber)));
}

}  // namespace stackhive
