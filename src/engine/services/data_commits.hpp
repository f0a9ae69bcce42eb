#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hive {

// The writes of the data folder's files (the preferences, the save file), made so that whatever one action
// of the player changes reaches the disk in one atomic step: a kill at any instant leaves every file as it
// was before the action or as it is after it, never some of each.
//
// A store stages the whole new text of its file. Outside an action the staged file is written at once; inside
// one (CommitScope) files are gathered until the outermost action ends. Several files go to the disk through
// a journal: "commit.json" holds all their new texts and lands first, in one rename; then each file is put in
// place and the journal removed. A journal found at start is the commit a kill cut short, and is replayed
// before anything in the folder is read; replaying it twice writes the same texts twice.
//
// A commit that cannot be written stays staged and is tried again at the next change, when the app pauses,
// every kRetrySeconds while it waits, and when the commits go (the game's exit). The warning is given once
// for each spell of failures, and a line says when writing works again.
class DataCommits {
 public:
  static constexpr std::string_view kJournalName = "commit.json";
  static constexpr double kRetrySeconds = 5;

  // `durable` false: a folder thrown away with the run, whose writes need not reach the disk itself.
  explicit DataCommits(std::filesystem::path folder, bool durable = true);
  ~DataCommits();
  DataCommits(const DataCommits&) = delete;
  DataCommits& operator=(const DataCommits&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Replays the journal of a commit a kill cut short; only the first call does anything.
  void Recover();

  // `text` is the whole new content of the file `name` in the folder; a later stage of it replaces this one.
  void Stage(std::string name, std::string text);
  // Whether the file's newest content is waiting to be written, so that the disk holds an older one.
  bool IsPending(std::string_view name) const { return staged_.find(name) != staged_.end(); }
  bool pending() const { return !staged_.empty(); }

  void BeginAction() { ++openActions_; }
  void EndAction();
  bool inAction() const { return openActions_ > 0; }

  // Writes everything staged, unless an action is still open. True when nothing is left waiting.
  bool Flush();
  // Called once a frame with the real time: while a commit waits, tries it again every kRetrySeconds.
  void Tick(double realSeconds);

  // For tests of a kill: after `steps` more durable steps (a file or the journal put in place, the journal
  // removed) nothing reaches the disk any more, as if the game had been killed there.
  void StopAfterSteps(int steps) { stepsLeft_ = steps; }
  // Whether a step was refused by StopAfterSteps: the game would be dead by now.
  bool stopped() const { return stopped_; }
  // The durable steps taken so far.
  int steps() const { return steps_; }

 private:
  bool Commit();
  bool WriteJournal();
  // One durable step, or false (with `error_` set) when it failed or StopAfterSteps refused it.
  bool Step(const std::filesystem::path& file, const std::string* text);
  void Report(bool ok);

  std::filesystem::path folder_;
  bool durable_ = true;
  std::map<std::string, std::string, std::less<>> staged_;
  int openActions_ = 0;
  bool recovered_ = false;
  // A journal that could not be removed would be replayed over later writes: the next commit replaces it.
  bool journalLeft_ = false;
  bool failing_ = false;
  std::string error_;
  double lastTry_ = 0;
  double now_ = 0;
  int stepsLeft_ = -1;
  int steps_ = 0;
  bool stopped_ = false;
};

// One action of the player: what it changes in the data folder is committed in one step when the outermost
// scope ends. Inert without a world.
class CommitScope {
 public:
  CommitScope();
  ~CommitScope();
  CommitScope(const CommitScope&) = delete;
  CommitScope& operator=(const CommitScope&) = delete;

 private:
  DataCommits* commits_ = nullptr;
};

}  // namespace hive
