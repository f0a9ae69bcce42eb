/*
 * Keeps the newest text of each changed file in a map and writes the map out as one commit. Stage,
 * EndAction, Tick and the destructor lead to Flush, which refuses while an action is open and
 * otherwise runs Commit. Commit replays an old journal first, then writes a new one if needed,
 * then the files, then removes the journal. Those writes and removals go through Step, and the map
 * is cleared only once every file is in place, so a failed commit can be repeated whole.
 */
#include "engine/services/data_commits.hpp"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/log.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/services.hpp"
#include "engine/world.hpp"

namespace hive {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// {"files": {name: text}}: the root and its one object of texts.
constexpr int kJournalNesting = 2;

// A journal names files of the folder itself: nothing with a path in it, nothing hidden, not itself.
bool IsPlainName(std::string_view name) {
  // "save.json" passes; "", "../x", ".x" and "commit.json" do not. The empty test must stay first,
  // as front() needs a character.
  return !name.empty() && name.find('/') == std::string_view::npos && name.front() != '.' &&
         name != DataCommits::kJournalName;
}

std::string NamesOf(const std::map<std::string, std::string, std::less<>>& files) {
  std::string names;
  for (const auto& [name, text] : files) names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

DataCommits::DataCommits(fs::path folder, bool durable) : folder_(std::move(folder)), durable_(durable) {}

DataCommits::~DataCommits() {
  // The game's exit: what still waits gets one last try.
  openActions_ = 0;
  if (pending() && !stopped_) Flush();
}

void DataCommits::Recover() {
  if (recovered_) return;
  // Set before the work, so a replay that fails is not run again by the next Commit.
  recovered_ = true;
  const fs::path journal = folder_ / kJournalName;
  std::error_code ec;
  // symlink_status looks at the path itself, so a link under the journal's name counts as not
  // regular and is never read through.
  const fs::file_status status = fs::symlink_status(journal, ec);
  if (!fs::exists(status)) return;
  std::string problem;
  json root;
  if (!fs::is_regular_file(status)) {
    problem = "not a regular file";
  } else if (const DataFileText file = ReadDataFile(journal); !file.text) {
    problem = file.problem;
  } else {
    problem = ParseJson(*file.text, kJournalNesting, root);
  }
  const json* files = nullptr;
  if (problem.empty()) {
    const auto it = root.is_object() ? root.find("files") : root.end();
    if (it != root.end() && it->is_object()) {
      files = &*it;
    } else {
      problem = "no object of files";
    }
  }
  // Every entry is checked before the first is written: one bad entry rejects the whole journal
  // with no file touched.
  if (files != nullptr) {
    for (const auto& [name, text] : files->items()) {
      if (!IsPlainName(name) || !text.is_string()) problem = "an entry '" + Excerpt(name, 60) + "' it cannot hold";
    }
  }
  if (!problem.empty()) {
    // Without it the files stand as the last whole commit left them.
    const fs::path aside = FreeBackupPath(journal);
    fs::rename(journal, aside, ec);
    Debug::LogWarning(journal.string() + " is unusable (" + problem + "); " +
                      (ec ? "left it in place" : "kept it as " + aside.string()) + " and went on without it");
    return;
  }
  std::string names;
  for (const auto& [name, text] : files->items()) {
    const std::string contents = text.get<std::string>();
    if (!Step(folder_ / name, &contents)) {
      journalLeft_ = true;
      if (!stopped_) Debug::LogWarning(journal.string() + ": could not finish the last commit (" + error_ + ")");
      return;
    }
    names += (names.empty() ? "" : ", ") + name;
  }
  if (!Step(journal, nullptr)) journalLeft_ = true;
  Debug::Log("finished the last commit, which a stop had cut short: " + names);
}

void DataCommits::Stage(std::string name, std::string text) {
  staged_.insert_or_assign(std::move(name), std::move(text));
  // A change is also the next chance for what waits from before.
  if (!inAction()) Flush();
}

void DataCommits::EndAction() {
  // With two nested scopes the count goes 2, 1, 0 and only the last step flushes. The guard keeps
  // an unmatched call from making it negative.
  if (openActions_ > 0) --openActions_;
  if (openActions_ == 0 && pending()) Flush();
}

bool DataCommits::Flush() {
  if (inAction()) return false;
  // Any try restarts the wait, not just those from Tick: after a failure at 12.0 s, Tick tries
  // again from 17.0 s on.
  lastTry_ = now_;
  const std::string names = NamesOf(staged_);
  const bool ok = Commit();
  Report(ok);
  if (!ok && !failing_ && !stopped_) {
    failing_ = true;
    Debug::LogWarning("could not save " + names + " in " + folder_.string() + " (" + error_ +
                      "); the changes are kept and saved once writing works again");
  }
  return ok;
}

void DataCommits::Report(bool ok) {
  if (!ok || !failing_) return;
  failing_ = false;
  Debug::Log("saving works again: " + folder_.string() + " is up to date");
}

void DataCommits::Tick(double realSeconds) {
  now_ = realSeconds;
  if (pending() && !inAction() && !stopped_ && now_ - lastTry_ >= kRetrySeconds) Flush();
}

bool DataCommits::Commit() {
  if (staged_.empty()) return true;
  if (stopped_) return false;
  Recover();
  // One file needs no journal, since its own rename is atomic. With an old journal still on disk
  // even one file goes through a new one, or the next start would replay the old texts over it.
  if ((staged_.size() > 1 || journalLeft_) && !WriteJournal()) return false;
  for (const auto& [name, text] : staged_) {
    if (!Step(folder_ / name, &text)) return false;
  }
  staged_.clear();
  // The files are already in place, so a failed removal does not fail the commit; the flag makes
  // the next commit overwrite the journal.
  if (journalLeft_) journalLeft_ = !Step(folder_ / kJournalName, nullptr);
  return true;
}

bool DataCommits::WriteJournal() {
  json files = json::object();
  for (const auto& [name, text] : staged_) files[name] = text;
  const json root = {{"files", std::move(files)}};
  // By default dump throws on text that is not valid UTF-8; with replace such bytes enter the
  // journal as U+FFFD.
  const std::string text = root.dump(-1, ' ', false, json::error_handler_t::replace);
  if (!Step(folder_ / kJournalName, &text)) return false;
  // From here on the commit is whole on disk: a kill before the files are in place is undone by Recover.
  journalLeft_ = true;
  return true;
}

bool DataCommits::Step(const fs::path& file, const std::string* text) {
  // The initial -1 matches neither test and means no limit. After StopAfterSteps(2) two steps run
  // and the third sets stopped_, which is never cleared. Two staged files take four steps:
  // journal, file, file, removal.
  if (stepsLeft_ == 0) stopped_ = true;
  if (stopped_) return false;
  if (stepsLeft_ > 0) --stepsLeft_;
  ++steps_;
  std::error_code ec;
  if (text != nullptr) {
    ec = WriteFileAtomically(file, *text, durable_ ? Sync::ToDisk : Sync::Skip);
  } else {
    // A journal that came back after a crash would undo the writes made since.
    ec = RemoveFileDurably(file, durable_ ? Sync::ToDisk : Sync::Skip);
  }
  if (ec) error_ = file.filename().string() + ": " + ec.message();
  return !ec;
}

CommitScope::CommitScope() {
  // The pointer is kept so that the end reaches the same object as the beginning, even if the
  // current world changes in between; that object must outlive the scope.
  if (World* world = World::currentOrNull()) commits_ = world->services().commits.get();
  if (commits_ != nullptr) commits_->BeginAction();
}

CommitScope::~CommitScope() {
  if (commits_ != nullptr) commits_->EndAction();
}

}  // namespace hive
