#include "persist/save_system.hpp"

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/services/application.hpp"
#include "engine/services/digest.hpp"
#include "engine/services/file_io.hpp"

namespace stackhive {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

Json ToJsonValue(const SaveData& d) {
  const DataToSave nested = d.Data.value_or(DataToSave{});
  Json j;
  j["Music"] = d.Music;
  j["SFX"] = d.SFX;
  j["Haptic"] = d.Haptic;
  j["firstPlay"] = d.firstPlay;
  j["Level"] = d.Level;
  j["cash"] = d.cash;
  j["avatarNum"] = d.avatarNum;
  j["userName"] = d.userName;
  j["Data"] = {{"levelType", nested.levelType}, {"levelNum", nested.levelNum}};
  j["HashOfSaveData"] = d.HashOfSaveData;
  return j;
}

// Copies a member when the file has it with the right type; a mistyped member
// counts as absent and is reported.
class Reader {
 public:
  Reader(const Json& j, const std::string& file) : j_(j), file_(file) {}

  void Bool(const char* name, bool& out) {
    if (!j_.contains(name)) return;
    if (j_[name].is_boolean()) {
      out = j_[name].get<bool>();
    } else {
      Mistyped(name, "true or false");
    }
  }
  void Int(const char* name, int32_t& out) {
    if (!j_.contains(name)) return;
    const Json& v = j_[name];
    if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX) {
      out = static_cast<int32_t>(v.get<int64_t>());
    } else {
      Mistyped(name, "a 32-bit whole number");
    }
  }
  void String(const char* name, std::string& out) {
    if (!j_.contains(name)) return;
    if (j_[name].is_string()) {
      out = j_[name].get<std::string>();
    } else {
      Mistyped(name, "a string");
    }
  }
  void Nested(const char* name, std::optional<DataToSave>& out) {
    if (!j_.contains(name)) return;
    const Json& v = j_[name];
    if (!v.is_object()) return Mistyped(name, "an object");
    DataToSave d = out.value_or(DataToSave{});
    Reader inner(v, file_);
    inner.String("levelType", d.levelType);
    inner.Int("levelNum", d.levelNum);
    faults_ += inner.faults_;
    out = d;
  }
  int faults() const { return faults_; }

 private:
  void Mistyped(const char* name, const char* expected) {
    hive::Debug::LogError(file_ + ": \"" + name + "\" should be " + expected + "; keeping the current value");
    ++faults_;
  }
  const Json& j_;
  const std::string& file_;
  int faults_ = 0;
};

// Keeps a copy of a save file the game could not use, before any save replaces it.
void KeepBackup(const fs::path& file) {
  const fs::path backup = hive::FreeBackupPath(file);
  std::error_code ec;
  fs::copy_file(file, backup, ec);
  if (ec) {
    hive::Debug::LogError(file.string() + ": could not keep a backup (" + ec.message() + ")");
  } else {
    hive::Debug::LogWarning(file.string() + ": kept the unusable file as " + backup.string());
  }
}

}  // namespace

fs::path SaveSystem::GetSavePath() { return fs::path(hive::Application::persistentDataPath()) / "SavedGame.json"; }

std::string SaveSystem::ToJson(const SaveData& data) { return ToJsonValue(data).dump(2); }

std::string SaveSystem::SaveObjectAsJSON() { return ToJson(SaveData::CreateSaveObject()); }

std::string SaveSystem::HashGenerator(const std::string& SaveContent) { return hive::Digest::Sha256Hex(SaveContent); }

void SaveSystem::SaveProgress() {
  SaveData& shared = SaveData::Instance();
  shared.HashOfSaveData = HashGenerator(SaveObjectAsJSON());
  const fs::path path = GetSavePath();
  if (const std::error_code ec = hive::WriteFileAtomically(path, ToJson(shared))) {
    hive::Debug::LogError(path.string() + ": could not be written (" + ec.message() + ")");
  }
}

bool SaveSystem::SaveExists() {
  std::error_code ec;
  return fs::exists(GetSavePath(), ec);
}

void SaveSystem::LoadProgress() {
  const fs::path path = GetSavePath();
  if (!SaveExists()) {
    SaveProgress();
    return;
  }
  const std::string name = path.string();
  const std::optional<std::string> text = hive::ReadWholeFile(path);
  if (!text) {
    hive::Debug::LogError(name + ": cannot be read; keeping the current values");
    KeepBackup(path);
    return;
  }
  Json j;
  try {
    j = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    hive::Debug::LogError(name + ": not valid JSON (" + e.what() + "); keeping the current values");
    KeepBackup(path);
    return;
  }
  if (!j.is_object()) {
    hive::Debug::LogError(name + ": not a JSON object; keeping the current values");
    KeepBackup(path);
    return;
  }
  SaveData& d = SaveData::Instance();
  Reader r(j, name);
  r.Bool("Music", d.Music);
  r.Bool("SFX", d.SFX);
  r.Bool("Haptic", d.Haptic);
  r.Bool("firstPlay", d.firstPlay);
  r.Int("Level", d.Level);
  r.Int("cash", d.cash);
  r.Int("avatarNum", d.avatarNum);
  r.String("userName", d.userName);
  r.Nested("Data", d.Data);
  // The stored hash is taken over as it is; a file edited by hand still loads.
  r.String("HashOfSaveData", d.HashOfSaveData);
  if (r.faults() > 0) KeepBackup(path);
}

void SaveSystem::DeleteProgress() {
  std::error_code ec;
  fs::remove(GetSavePath(), ec);
}

}  // namespace stackhive
