#pragma once
#include <cstdint>
#include <string_view>

namespace stackhive {

// Every preference key of the game, with its default when absent. All values are integers.
struct PrefKey {
  std::string_view name;
  int defaultValue = 0;
};

namespace PrefKeys {
inline constexpr PrefKey CumulativeStages{"n_cumulativeStages", 1};
inline constexpr PrefKey RandomizeStages{"n_randomizeStages", 0};
// Written for the next stage; nothing reads it.
inline constexpr PrefKey LastPlayedStage{"n_lastPlayedStage", 0};
inline constexpr PrefKey Level{"Level", 0};
// The sound switches count as on when absent and are written as 1 at start-up.
inline constexpr PrefKey MusicState{"MusicState", 1};
inline constexpr PrefKey SFXState{"SFXState", 1};
inline constexpr PrefKey HapticState{"HapticState", 1};
inline constexpr PrefKey RateUsPanel{"RateUsPanel", 0};
inline constexpr PrefKey RatingCounter{"RatingCounter", 0};
inline constexpr PrefKey ShowRatePanel{"ShowRatePanel", 0};
inline constexpr PrefKey GameSound{"GameSound", 0};
// Rewards a watched video has earned and the game has not paid yet: kept in the same step as the moment they
// were earned, taken off in the same step as their payment, and paid at the next chance when the game stopped
// before it could.
inline constexpr PrefKey OwedSpins{"OwedSpins", 0};
inline constexpr PrefKey OwedNewStacks{"OwedNewStacks", 0};
inline constexpr PrefKey OwedHammers{"OwedHammers", 0};
inline constexpr PrefKey OwedUnlocks{"OwedUnlocks", 0};
// The wheel's prizes paid so far, beside the daily rewards' totals.
inline constexpr PrefKey WheelCashTotal{"WheelCashTotal", 0};
// The level of the last chest opened: a chest pays once, whatever the stage is set back to.
inline constexpr PrefKey LastChestLevel{"LastChestLevel", 0};
}  // namespace PrefKeys

// Reads a key with its table default; the daily-reward totals live under keys
// that are scene settings, read with ReadPref(name, 0).
int ReadPref(const PrefKey& key);
int ReadPref(std::string_view name, int defaultValue);
void WritePref(const PrefKey& key, int value);
void WritePref(std::string_view name, int value);
bool HasPref(const PrefKey& key);
// Adds `amount` to a count, never past the ends of an int.
void AddToPref(const PrefKey& key, int amount);
void AddToPref(std::string_view name, int amount);
// One owed reward paid: false when none was owed.
bool TakeOwed(const PrefKey& key);
// Times and other numbers that may pass 32 bits.
int64_t ReadPrefLong(std::string_view name, int64_t defaultValue);
void WritePrefLong(std::string_view name, int64_t value);

}  // namespace stackhive
