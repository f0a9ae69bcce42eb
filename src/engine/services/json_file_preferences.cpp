#include "engine/services/json_file_preferences.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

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
    std::cerr << "warning: " << text << '\n';
  }
}

std::optional<PrefValue> ToValue(const json& j) {
  if (j.is_number_integer()) {
    // Unsigned first: a large unsigned number must not wrap into range.
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      return u <= static_cast<uint64_t>(INT_MAX) ? std::optional<PrefValue>(static_cast<int>(u)) : std::nullopt;
    }
    const auto i = j.get<int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? std::optional<PrefValue>(static_cast<int>(i)) : std::nullopt;
  }
  if (j.is_number_float()) {
    const auto d = j.get<double>();
    return std::fabs(d) <= FLT_MAX ? std::optional<PrefValue>(static_cast<float>(d)) : std::nullopt;
  }
  if (j.is_string()) return PrefValue(j.get<std::string>());
  return std::nullopt;
}

// The problem with `text`, or nothing when it parsed into `out`.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, PrefValue, std::less<>>& out) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    return std::string("bad JSON: ") + e.what();
  }
  if (!root.is_object()) return std::string("expected an object of keys, found ") + root.type_name();
  for (const auto& [key, j] : root.items()) {
    std::optional<PrefValue> value = ToValue(j);
    if (!value && j.is_number()) return "key '" + key + "' holds a number too large to keep";
    if (!value) return "key '" + key + "' holds a value of the wrong type (" + j.type_name() + ")";
    out.insert_or_assign(key, std::move(*value));
  }
  return std::nullopt;
}

std::string Serialise(const std::map<std::string, PrefValue, std::less<>>& values) {
  json root = json::object();
  for (const auto& [key, value] : values) {
    std::visit([&root, &k = key](const auto& v) { root[k] = v; }, value);
  }
  // Bytes that aren't UTF-8 can't go into JSON; they are saved as U+FFFD.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool IsStorable(const PrefValue& value) {
  const float* f = std::get_if<float>(&value);
  return f == nullptr || std::isfinite(*f);
}

}  // namespace

JsonFilePreferences::JsonFilePreferences(const fs::path& folder) : file_(folder / kFileName) {}

void JsonFilePreferences::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Load();
}

void JsonFilePreferences::Load() {
  std::error_code ec;
  const fs::file_status status = fs::status(file_, ec);
  if (!fs::exists(status)) return;
  std::optional<std::string> problem;
  if (!fs::is_regular_file(status)) {
    problem = "it is not a regular file";
  } else if (std::optional<std::string> text = ReadWholeFile(file_)) {
    problem = Parse(*text, values_);
  } else {
    problem = "it couldn't be read";
  }
  if (!problem) return;
  values_.clear();
  SetAside(*problem);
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

void JsonFilePreferences::Write() {
  if (!writable_) return;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  ec = WriteFileAtomically(file_, Serialise(values_));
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
  Write();
}

}  // namespace hive
