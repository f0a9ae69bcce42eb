#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/services/preferences.hpp"

namespace hive {

// Preferences kept in "<folder>/prefs.json", a flat JSON object of integers,
// floats and strings. Every change is written through at once, atomically.
//
// The file is read on first use rather than on construction: services are
// made before their world, and a bad file is reported in the world's log
// (World::currentOrNull() at that moment, stderr when there is none). A file
// that can't be used is kept beside it as "prefs.json.corrupt" (then ".1",
// ".2", ...; an earlier backup is never replaced) and the store starts empty.
class JsonFilePreferences : public IPreferences {
 public:
  explicit JsonFilePreferences(const std::filesystem::path& folder);

  std::optional<PrefValue> Get(std::string_view key) override;
  void Set(std::string key, PrefValue value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void EnsureLoaded();
  void Load();
  // Moves an unusable file out of the way so that no later write replaces it.
  void SetAside(const std::string& problem);
  void Write();

  std::filesystem::path file_;
  std::map<std::string, PrefValue, std::less<>> values_;
  bool loaded_ = false;
  // Cleared when an unusable file couldn't be set aside: writing would destroy it.
  bool writable_ = true;
};

}  // namespace hive
