/*
 * Passes integer preferences through to PlayerPrefs; reading an absent key gives the default
 * without storing it, so only HasPref tells an absent key from a stored value equal to the
 * default.
 */
#include "persist/pref_keys.hpp"

#include <string>

#include "engine/services/player_prefs.hpp"

namespace stackhive {

int ReadPref(const PrefKey& key) { return hive::PlayerPrefs::GetInt(key.name, key.defaultValue); }
int ReadPref(std::string_view name, int defaultValue) { return hive::PlayerPrefs::GetInt(name, defaultValue); }
void WritePref(const PrefKey& key, int value) { hive::PlayerPrefs::SetInt(std::string(key.name), value); }
void WritePref(std::string_view name, int value) { hive::PlayerPrefs::SetInt(std::string(name), value); }
bool HasPref(const PrefKey& key) { return hive::PlayerPrefs::HasKey(key.name); }

}  // namespace stackhive
