/*
 * Keeps typed preferences in memory and mirrors them to one JSON file. Each public call first goes
 * through EnsureLoaded, which reads the file once; a change then updates the map and Write sends
 * out the whole of it, either straight to disk or through the shared commits. Load sorts trouble
 * into two kinds: a file unusable as a whole is moved aside, and one with some bad keys is copied
 * before a write can drop them. If neither can be done, writable_ goes false and changes last for
 * the session only.
 */
#include "engine/services/json_file_preferences.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/services/data_commits.hpp"
#include "engine/services/file_io.hpp"
#include "engine/world.hpp"

namespace hive {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "prefs.json";

void Warn(const std::string& text) {
  if (World* w = World::currentOrNull()) {
    w->log().Write(LogLevel::Warning, text);
  } else {
    const std::string line = "warning: " + text + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

// The narrowest integer type wins: 5 becomes an int and 3000000000 an int64_t, so a small int64_t
// that was saved comes back as an int. Floats are narrowed from double, and 1e39 is refused
// because it is past FLT_MAX.
std::optional<PrefValue> ToValue(const json& j) {
  if (j.is_number_integer()) {
    if (const std::optional<int32_t> i = ToInt32(j)) return PrefValue(int{*i});
    // Tested before the signed read below, which would wrap 9223372036854775808 to a negative
    // number.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return PrefValue(j.get<int64_t>());
  }
  if (j.is_number_float()) {
    const auto d = j.get<double>();
    return std::fabs(d) <= FLT_MAX ? std::optional<PrefValue>(static_cast<float>(d)) : std::nullopt;
  }
  if (j.is_string()) return PrefValue(j.get<std::string>());
  return std::nullopt;
}

// The preferences file is one flat object; one level more lets a misplaced
// container be judged as a bad value of its key rather than sink the file.
constexpr int kDeepestNesting = 2;

// Called for values ToValue refused, so a number here is out of range, a string can't occur, and
// what is left at the end is a list.
std::string Describe(const json& j) {
  if (j.is_number()) return "the number " + Excerpt(j.dump(), 40) + ", out of range";
  if (j.is_boolean()) return "a boolean";
  return std::string(j.is_null() ? "null" : j.is_object() ? "an object" : "a list");
}

// JSON has no NaN or infinity: the library would write null, which the next load would count as a
// bad key.
bool IsStorable(const PrefValue& value) {
  const float* f = std::get_if<float>(&value);
  return f == nullptr || std::isfinite(*f);
}

}  // namespace

JsonFilePreferences::JsonFilePreferences(const fs::path& folder, DataCommits* commits)
    : file_(folder / kFileName), commits_(commits) {}

// With two levels allowed, {"a":[1]} loads and only "a" is reported, while {"a":[[1]]} makes the
// whole text unusable.
JsonFilePreferences::TextCheck JsonFilePreferences::ReadText(std::string_view text, Values& values) {
  TextCheck check;
  json root;
  if (std::string problem = ParseJson(text, kDeepestNesting, root); !problem.empty()) {
    check.fileProblem = std::move(problem);
    return check;
  }
  if (!root.is_object()) {
    check.fileProblem = std::string("expected an object of keys, found ") + root.type_name();
    return check;
  }
  for (const auto& [key, j] : root.items()) {
    if (std::optional<PrefValue> value = ToValue(j)) {
      values.insert_or_assign(key, std::move(*value));
    } else {
      check.badKeys.push_back("key '" + Excerpt(key, 60) + "' holds " + Describe(j) +
                              " where a number or a string belongs; it counts as unset");
    }
  }
  return check;
}

std::string JsonFilePreferences::ToText(const Values& values) {
  json root = json::object();
  for (const auto& [key, value] : values) {
    // Each alternative is written as its own JSON type; a float 2 is dumped as 2.0 and so reads
    // back as a float, not an int.
    std::visit([&root, &k = key](const auto& v) { root[k] = v; }, value);
  }
  // Bytes that aren't UTF-8 can't go into JSON; they are saved as U+FFFD.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void JsonFilePreferences::EnsureLoaded() {
  if (loaded_) return;
  // Set before the work, so that a failed load isn't repeated on the next access and a call back
  // into the store meanwhile doesn't start another.
  loaded_ = true;
  // A commit a kill cut short is finished before the file is read.
  if (commits_ != nullptr) commits_->Recover();
  Load();
}

void JsonFilePreferences::Load() {
  std::error_code ec;
  // A missing file is no problem: the store stays empty and writable, without a warning.
  if (!fs::exists(fs::status(file_, ec))) return;
  const DataFileText file = ReadDataFile(file_);
  if (!file.text) return SetAside(file.problem);
  Values values;
  const TextCheck check = ReadText(*file.text, values);
  if (!check.fileProblem.empty()) return SetAside(check.fileProblem);
  // Assigned only once the text as a whole has passed, so a refused file leaves the store empty.
  values_ = std::move(values);
  if (check.badKeys.empty()) return;
  for (const std::string& problem : check.badKeys) Warn("PlayerPrefs: " + file_.string() + ": " + problem);
  KeepCopy();
}

void JsonFilePreferences::SetAside(const std::string& problem) {
  const fs::path backup = FreeBackupPath(file_);
  std::error_code ec;
  fs::rename(file_, backup, ec);
  if (ec) {
    writable_ = false;
    Warn("PlayerPrefs: " + file_.string() + " is unusable (" + problem + ") and couldn't be kept aside (" +
         ec.message() + "); starting from defaults and saving nothing this session");
    return;
  }
  Warn("PlayerPrefs: " + file_.string() + " is unusable (" + problem + "); kept it as " + backup.string() +
       " and started from defaults");
}

void JsonFilePreferences::KeepCopy() {
  const Backup backup = KeepBackupOnce(file_);
  if (backup.error) {
    writable_ = false;
    Warn("PlayerPrefs: couldn't keep a copy of " + file_.string() + " (" + backup.error.message() +
         "); saving nothing this session so that its bad keys stay as they are");
  } else if (backup.made) {
    Warn("PlayerPrefs: kept a copy of " + file_.string() + " as " + backup.path.string() +
         "; the next save leaves its bad keys out");
  }
}

// After a failed backup, this check is what keeps the file on disk untouched; Set and the
// deletions still work in memory.
void JsonFilePreferences::Write() {
  if (!writable_) return;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (commits_ != nullptr) {
    commits_->Stage(kFileName, ToText(values_));
    return;
  }
  ec = WriteFileAtomically(file_, ToText(values_));
  if (ec) Warn("PlayerPrefs: couldn't save " + file_.string() + ": " + ec.message());
}

std::optional<PrefValue> JsonFilePreferences::Get(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void JsonFilePreferences::Set(std::string key, PrefValue value) {
  EnsureLoaded();
  if (!IsStorable(value)) {
    Warn("PlayerPrefs: '" + key + "' not set: the value isn't a finite number");
    return;
  }
  auto it = values_.find(key);
  // An equal value costs no write. The comparison includes the type, so replacing int 1 by float 1
  // does count as a change.
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::move(key), std::move(value));
  Write();
}

bool JsonFilePreferences::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void JsonFilePreferences::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}

void JsonFilePreferences::DeleteAll() {
  EnsureLoaded();
  values_.clear();
  Write();
}

void JsonFilePreferences::Save() {
  EnsureLoaded();
  if (commits_ != nullptr) {
    commits_->Flush();
    return;
  }
  // Writes even when nothing has changed, which gives an earlier failed write another try.
  Write();
}

}  // namespace hive
