/*
 * Passes integer preferences straight to and from hive::PlayerPrefs, keeping no state here; the
 * counting helpers are a read followed by a write of the same key.
 */
#include "persist/pref_keys.hpp"

#include <string>

#include "engine/saturating_add.hpp"
#include "engine/services/player_prefs.hpp"

namespace stackhive {

int ReadPref(const PrefKey& key) { return hive::PlayerPrefs::GetInt(key.name, key.defaultValue); }
int ReadPref(std::string_view name, int defaultValue) { return hive::PlayerPrefs::GetInt(name, defaultValue); }
void WritePref(const PrefKey& key, int value) { hive::PlayerPrefs::SetInt(std::string(key.name), value); }
void WritePref(std::string_view name, int value) { hive::PlayerPrefs::SetInt(std::string(name), value); }
bool HasPref(const PrefKey& key) { return hive::PlayerPrefs::HasKey(key.name); }
// An absent key counts from its table default, so adding 1 to an absent CumulativeStages stores 2.
void AddToPref(const PrefKey& key, int amount) { WritePref(key, hive::SaturatingAdd(ReadPref(key), amount)); }
void AddToPref(std::string_view name, int amount) { WritePref(name, hive::SaturatingAdd(ReadPref(name, 0), amount)); }
bool TakeOwed(const PrefKey& key) {
  const int owed = ReadPref(key);
  // A zero or negative count is left unwritten, so settling with nothing owed cannot lower it
  // further; a count of 1 becomes 0 and returns true.
  if (owed <= 0) return false;
  WritePref(key, owed - 1);
  return true;
}
int64_t ReadPrefLong(std::string_view name, int64_t defaultValue) {
  return hive::PlayerPrefs::GetLong(name, defaultValue);
}
void WritePrefLong(std::string_view name, int64_t value) { hive::PlayerPrefs::SetLong(std::string(name), value); }

}  // namespace stackhive
