#include "persist/save_system.hpp"

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/services/application.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/digest.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/services.hpp"
#include "engine/world.hpp"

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

// The record and its Data; one level more is room for a member a later version adds.
constexpr int kDeepestNesting = 3;

// Copies a member when the file has it with the right type; a mistyped member
// counts as absent and is reported.
class Reader {
 public:
  Reader(const nlohmann::json& j, std::vector<std::string>& problems) : j_(j), problems_(problems) {}

  void Bool(const char* name, bool& out) { Check(hive::ReadJsonField(j_, name, out), name, "true or false"); }
  void Int(const char* name, int32_t& out) { Check(hive::ReadJsonField(j_, name, out), name, "a 32-bit whole number"); }
  void String(const char* name, std::string& out) { Check(hive::ReadJsonField(j_, name, out), name, "a string"); }
  void Nested(const char* name, std::optional<DataToSave>& out) {
    const auto it = j_.find(name);
    if (it == j_.end()) return;
    if (!it->is_object()) return Mistyped(name, "an object");
    DataToSave d = out.value_or(DataToSave{});
    Reader inner(*it, problems_);
    inner.String("levelType", d.levelType);
    inner.Int("levelNum", d.levelNum);
    out = d;
  }

 private:
  void Check(hive::JsonField field, const char* name, const char* expected) {
    if (field == hive::JsonField::Mistyped || field == hive::JsonField::OutOfRange) Mistyped(name, expected);
  }
  void Mistyped(const char* name, const char* expected) {
    problems_.push_back(std::string("\"") + name + "\" should be " + expected + "; keeping the current value");
  }
  const nlohmann::json& j_;
  std::vector<std::string>& problems_;
};

// What this game knows about the file on disk; each world knows it for itself, as the record.
struct FileGuard {
  // The file could be neither used nor kept as a backup: a save would destroy it.
  bool keep = false;
};

FileGuard& Guard() { return hive::World::current().Local<FileGuard>(); }

// The world's commits of its data folder, when it has them.
hive::DataCommits* Commits() { return hive::World::current().services().commits.get(); }

constexpr const char* kSaveName = "SavedGame.json";

// Keeps a copy of a save file the game could not use, before any save replaces it; without a copy, no
// save of this run replaces it.
void KeepBackup(const fs::path& file) {
  const hive::Backup backup = hive::KeepBackupOnce(file);
  if (backup.error) {
    FileGuard& guard = Guard();
    if (!guard.keep) {
      hive::Debug::LogError(file.string() + ": could not keep a backup (" + backup.error.message() +
                            "); nothing is saved over it until it can be read or kept");
    }
    guard.keep = true;
  } else if (backup.made) {
    hive::Debug::LogWarning(file.string() + ": kept the unusable file as " + backup.path.string());
  }
}

}  // namespace

fs::path SaveSystem::GetSavePath() { return fs::path(hive::Application::persistentDataPath()) / kSaveName; }

std::string SaveSystem::ToJson(const SaveData& data) {
  // A name that is not UTF-8 is saved with U+FFFD in its place rather than failing every save.
  return ToJsonValue(data).dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string SaveSystem::SaveObjectAsJSON() { return ToJson(SaveData::CreateSaveObject()); }

std::string SaveSystem::HashGenerator(const std::string& SaveContent) { return hive::Digest::Sha256Hex(SaveContent); }

void SaveSystem::SaveProgress() {
  SaveData& shared = SaveData::Instance();
  shared.HashOfSaveData = HashGenerator(SaveObjectAsJSON());
  if (Guard().keep) return;
  if (hive::DataCommits* commits = Commits()) {
    commits->Stage(kSaveName, ToJson(shared));
    return;
  }
  const fs::path path = GetSavePath();
  if (const std::error_code ec = hive::WriteFileAtomically(path, ToJson(shared))) {
    hive::Debug::LogError(path.string() + ": could not be written (" + ec.message() + ")");
  }
}

bool SaveSystem::SaveExists() {
  if (hive::DataCommits* commits = Commits()) {
    commits->Recover();
    // Saved, only not on disk yet.
    if (commits->IsPending(kSaveName)) return true;
  }
  std::error_code ec;
  return fs::exists(GetSavePath(), ec);
}

SaveSystem::TextCheck SaveSystem::ReadText(const std::string& text, SaveData& d) {
  TextCheck check;
  nlohmann::json j;
  if (std::string problem = hive::ParseJson(text, kDeepestNesting, j); !problem.empty()) {
    check.fileProblem = std::move(problem);
    return check;
  }
  if (!j.is_object()) {
    check.fileProblem = "not a JSON object";
    return check;
  }
  Reader r(j, check.problems);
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
  return check;
}

void SaveSystem::LoadProgress() {
  // The record's first access in a run reads the file; reading it again would report it twice.
  if (!SaveData::InstanceExists()) {
    SaveData::Instance();
    return;
  }
  ReadInto(SaveData::Instance());
}

void SaveSystem::ReadInto(SaveData& d) {
  hive::DataCommits* commits = Commits();
  if (commits != nullptr) {
    // A commit a kill cut short is finished first; a record newer than the file is not read over.
    commits->Recover();
    if (commits->IsPending(kSaveName)) return;
  }
  const fs::path path = GetSavePath();
  if (!SaveExists()) {
    // Nothing is left to protect.
    Guard().keep = false;
    SaveProgress();
    return;
  }
  const std::string name = path.string();
  const hive::DataFileText file = hive::ReadDataFile(path);
  if (!file.text) {
    hive::Debug::LogError(name + ": cannot be read (" + file.problem + "); keeping the current values");
    KeepBackup(path);
    return;
  }
  const TextCheck check = ReadText(*file.text, d);
  if (!check.fileProblem.empty()) {
    hive::Debug::LogError(name + ": " + check.fileProblem + "; keeping the current values");
    KeepBackup(path);
    return;
  }
  for (const std::string& problem : check.problems) hive::Debug::LogError(name + ": " + problem);
  if (!check.problems.empty()) {
    KeepBackup(path);
    return;
  }
  // A file that reads well again may be saved over again.
  Guard().keep = false;
}

void SaveSystem::DeleteProgress() {
  std::error_code ec;
  fs::remove(GetSavePath(), ec);
}

}  // namespace stackhive
