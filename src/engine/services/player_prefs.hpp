#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hive {

// The game's way to the current world's preferences. A missing key, or one
// that holds a value of another type, reads as the default.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string key, int value);
  // A whole number of 64 bits; it is stored as an int where it fits one, so GetInt reads it too.
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
  static void SetLong(std::string key, int64_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string key, float value);
  static std::string GetString(std::string_view key, std::string defaultValue = {});
  static void SetString(std::string key, std::string value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace hive
