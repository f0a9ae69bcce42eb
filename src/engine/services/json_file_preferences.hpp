#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/preferences.hpp"

namespace hive {

class DataCommits;

// Preferences kept in "<folder>/prefs.json", a flat JSON object of integers,
// floats and strings. Every change is written through at once, atomically.
//
// The file is read on first use rather than on construction: services are
// made before their world, and a bad file is reported in the world's log
// (World::currentOrNull() at that moment, stderr when there is none). A file
// that can't be used at all is moved aside as "prefs.json.corrupt" (then ".1",
// ".2", ...; an earlier backup is never replaced) and the store starts empty.
// A key holding a value of no preference type counts as unset, is named in a
// warning, and a copy of the file is kept once before a write leaves it out.
class JsonFilePreferences : public IPreferences {
 public:
  using Values = std::map<std::string, PrefValue, std::less<>>;

  struct TextCheck {
    std::string fileProblem;           // set when the text is unusable as a whole
    std::vector<std::string> badKeys;  // one message for each key that counts as unset
  };

  // With `commits`, writes go through the folder's commits (one atomic step per action, retried when they
  // fail); without, each change is written on its own.
  explicit JsonFilePreferences(const std::filesystem::path& folder, DataCommits* commits = nullptr);

  // The file's text into `values`, the good keys of it even when some are bad.
  static TextCheck ReadText(std::string_view text, Values& values);
  // The file's text for `values`.
  static std::string ToText(const Values& values);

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
  // Keeps a copy of a file whose bad keys the next write leaves out.
  void KeepCopy();
  void Write();

  std::filesystem::path file_;
  DataCommits* commits_ = nullptr;
  Values values_;
  bool loaded_ = false;
  // Cleared when an unusable file couldn't be kept: writing would destroy it.
  bool writable_ = true;
};

}  // namespace hive
