/*
 * Forwards the game's static calls to the preferences of whichever world is current at the time of
 * the call, keeping no state here. Reads check which type the stored variant holds before handing
 * a value out, and writes choose that type by the value they pass.
 */
#include "engine/services/player_prefs.hpp"

#include <cstdint>
#include <utility>

#include "engine/services/preferences.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

IPreferences& Store() { return *World::current().services().preferences; }

// The stored type must be exactly T, with no conversion: an int 3 read through GetFloat gives the
// default, not 3.0.
template <class T>
T GetAs(std::string_view key, T defaultValue) {
  std::optional<PrefValue> value = Store().Get(key);
  if (!value || !std::holds_alternative<T>(*value)) return defaultValue;
  return std::get<T>(std::move(*value));
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string key, int value) { Store().Set(std::move(key), value); }

// Accepts both whole-number types, since SetLong may have stored either.
int64_t PlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
  const std::optional<PrefValue> value = Store().Get(key);
  if (!value) return defaultValue;
  if (const int* i = std::get_if<int>(&*value)) return *i;
  if (const int64_t* l = std::get_if<int64_t>(&*value)) return *l;
  return defaultValue;
}
void PlayerPrefs::SetLong(std::string key, int64_t value) {
  // The stored type follows the value: 2147483647 goes in as an int, 2147483648 as an int64_t,
  // which GetInt answers with its default.
  if (value >= INT32_MIN && value <= INT32_MAX) {
    Store().Set(std::move(key), static_cast<int>(value));
  } else {
    Store().Set(std::move(key), value);
  }
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string key, float value) { Store().Set(std::move(key), value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) {
  return GetAs<std::string>(key, std::move(defaultValue));
}
void PlayerPrefs::SetString(std::string key, std::string value) { Store().Set(std::move(key), std::move(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace hive
