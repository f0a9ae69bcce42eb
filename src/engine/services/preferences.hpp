#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hive {

// A whole number is an int while it fits 32 bits, as every older file has it; a larger one (a time past 2088)
// is an int64_t.
using PrefValue = std::variant<int, float, std::string, int64_t>;

// Small values that outlive the game: settings, best scores, progress.
class IPreferences {
 public:
  virtual ~IPreferences() = default;
  virtual std::optional<PrefValue> Get(std::string_view key) = 0;
  virtual void Set(std::string key, PrefValue value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Makes sure everything set so far is on disk.
  virtual void Save() = 0;
};

}  // namespace hive
