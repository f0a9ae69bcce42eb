/*
 * Writes a level number under a fixed key and reads one under the caller's key.
 */
#include "game/prefs_manager.hpp"

#include "persist/pref_keys.hpp"

namespace stackhive {

void PrefsManager::SetLevel(int value) { WritePref(PrefKeys::Level, value); }
int PrefsManager::GetLevel(std::string_view key) { return ReadPref(key, 0); }

}  // namespace stackhive
