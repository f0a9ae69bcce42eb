#pragma once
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
}  // namespace PrefKeys

// Reads a key with its table default; the daily-reward totals live under keys
// that are scene settings, read with ReadPref(name, 0).
int ReadPref(const PrefKey& key);
int ReadPref(std::string_view name, int defaultValue);
void WritePref(const PrefKey& key, int value);
void WritePref(std::string_view name, int value);
bool HasPref(const PrefKey& key);

}  // namespace stackhive
