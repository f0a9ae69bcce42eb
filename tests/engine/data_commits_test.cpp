// The data folder's commits: one action's files reach the disk together or not at all, a commit a kill cut
// short is finished at the next start, and a write that fails waits and is tried again.
#include "engine/services/data_commits.hpp"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/file_io.hpp"
#include "engine/services/player_prefs.hpp"
#include "engine/services/services.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/world.hpp"
#include "support/child_process.hpp"

namespace hive::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The "level" key of the folder's preferences file as the disk holds it; 0 without one.
int LevelOnDisk(const fs::path& folder) {
  // Goes past PlayerPrefs to the file itself, so a value still waiting in memory does not count.
  const std::optional<std::string> text = ReadWholeFile(folder / "prefs.json");
  return text ? json::parse(*text).value("level", 0) : 0;
}

class DataCommitsTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> Run() {
    return std::make_unique<World>(WorldOptions{.seed = 1, .services = MakeRecordingServices(folder_.path())});
  }
  static DataCommits& Commits(World& world) { return *world.services().commits; }
  fs::path File(const std::string& name) const { return folder_.path() / name; }
  std::string Read(const std::string& name) const { return ReadWholeFile(File(name)).value_or("(none)"); }
  int StoredLevel() const { return LevelOnDisk(folder_.path()); }
  static int Lines(World& world, LogLevel level, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : world.log().entries()) n += e.level == level && e.text.find(text) != std::string::npos;
    return n;
  }

  // As a fixture member this outlives the worlds, which are locals of the test bodies and may
  // still write when they end.
  TemporaryFolder folder_ = TemporaryFolder::Create("stackhive-commits-test-");
};

// An action that changes the preferences and another file of the folder, killed after every step it takes.
TEST_F(DataCommitsTest, AKillAtAnyStepLeavesBothFilesOldOrBothNew) {
  const auto action = [](World& world) {
    const CommitScope commit;
    PlayerPrefs::SetInt("level", 2);
    Commits(world).Stage("SavedGame.json", "new");
  };
  // Stays -1 until a run gets through unstopped. Kills after 0, 1, 2 and 3 steps are tried, then k
  // = 4 lets the whole commit finish and ends the loop.
  int steps = -1;
  for (int k = 0; steps < 0; ++k) {
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    std::ofstream(File("SavedGame.json")) << "old";
    {
      auto run = Run();
      PlayerPrefs::SetInt("level", 1);
      // Set only after level 1 is stored, so the steps counted are the action's own and a killed
      // run has an old state to fall back on.
      Commits(*run).StopAfterSteps(k);
      action(*run);
      // A kill after the last step is no kill.
      if (!Commits(*run).stopped()) steps = k;
    }
    SCOPED_TRACE("killed after " + std::to_string(k) + " steps");
    auto next = Run();
    // The level tells which state the folder is in, and the other file must agree with it: 2 goes
    // with "new", 1 with "old".
    const int level = PlayerPrefs::GetInt("level");
    EXPECT_EQ(Read("SavedGame.json"), level == 2 ? "new" : "old");
    EXPECT_FALSE(fs::exists(File("commit.json")));
  }
  // The journal, the two files and the journal's removal.
  EXPECT_EQ(steps, 4);
}

TEST_F(DataCommitsTest, AJournalLeftByAKillIsFinishedBeforeAnythingIsRead) {
  std::ofstream(File("prefs.json")) << R"({"level": 1})";
  // The journal maps each file name to its full new content. It disagrees with prefs.json on the
  // level and names a file that does not exist yet, so both results below can come only from
  // finishing it.
  std::ofstream(File("commit.json")) << json({{"files", {{"prefs.json", R"({"level": 2})"}, {"other.json", "x"}}}});
  auto run = Run();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
  EXPECT_EQ(Read("other.json"), "x");
  EXPECT_FALSE(fs::exists(File("commit.json")));
  // The names come out sorted, as the JSON library keeps an object's keys in order, though the
  // journal is given prefs.json first.
  EXPECT_EQ(Lines(*run, LogLevel::Info, "finished the last commit, which a stop had cut short: other.json, prefs.json"),
            1);
}

TEST_F(DataCommitsTest, AnUnusableJournalIsSetAsideAndTheFilesStandAsTheyAre) {
  // In turn: text that breaks off, a name that leads out of the folder, content that is not a
  // string, and no "files" key.
  const std::string cases[] = {
      "{\"files\": ",
      json({{"files", {{"../escape.json", "x"}}}}).dump(),
      json({{"files", {{"prefs.json", 12}}}}).dump(),
      json({{"changes", {}}}).dump(),
  };
  for (const std::string& journal : cases) {
    SCOPED_TRACE(journal);
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    std::ofstream(File("prefs.json")) << R"({"level": 1})";
    std::ofstream(File("commit.json")) << journal;
    auto run = Run();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    EXPECT_EQ(Read("commit.json.corrupt"), journal);
    EXPECT_FALSE(fs::exists(folder_.path().parent_path() / "escape.json"));
    EXPECT_EQ(Lines(*run, LogLevel::Warning, "commit.json is unusable"), 1);
  }
}

// Ways the disk refuses a write for a while. Permissions do not bind root, so a root run checks them as nobody.
struct Refusal {
  const char* what;
  std::function<void(const fs::path& folder)> start;
  std::function<void(const fs::path& folder)> end;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

const Refusal kRefusals[] = {
    {"ReadOnlyFolder",
     [](const fs::path& folder) {
       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       // Changes only the identity used for file access, so the end step can take root back. That
       // must come before the permissions are restored, since nobody may not change a folder that
       // root owns.
       if (::geteuid() == 0) ::setfsuid(kNobody);
     },
     [](const fs::path& folder) {
       ::setfsuid(0);
       fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
     }},
    {"FullDisk",
     [](const fs::path&) {
       // By default this signal ends the process when a write passes the size limit; ignored, the
       // write fails with an error instead.
       std::signal(SIGXFSZ, SIG_IGN);
       // Only the soft limit drops to 0; the hard one stays unlimited, so the soft one can be
       // raised again without privileges.
       const rlimit none{0, RLIM_INFINITY};
       ::setrlimit(RLIMIT_FSIZE, &none);
     },
     [](const fs::path&) {
       const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
       ::setrlimit(RLIMIT_FSIZE, &any);
     }},
    {"FilesPlaceTaken",
     [](const fs::path& folder) {
       // The file has to go first, as a folder cannot be made where it stands. After that, no file
       // can be opened for writing at that path or renamed onto it.
       fs::remove(folder / "prefs.json");
       fs::create_directories(folder / "prefs.json" / "in-the-way");
     },
     [](const fs::path& folder) { fs::remove_all(folder / "prefs.json"); }},
};

// What gives a waiting commit its next try.
struct Retry {
  const char* what;
  // Gets the owning pointer besides the world, because the exit case destroys the world; the
  // reference must not be used after that.
  std::function<void(World&, std::unique_ptr<World>&)> trigger;
  int level;  // what the disk holds after it
};

void PrintTo(const Retry& r, std::ostream* out) { *out << r.what; }

const Retry kRetries[] = {
    {"NextChange", [](World&, std::unique_ptr<World>&) { PlayerPrefs::SetInt("level", 4); }, 4},
    {"Pause", [](World& world, std::unique_ptr<World>&) { world.ApplicationPause(true); }, 3},
    {"FiveSecondsLater",
     [](World& world, std::unique_ptr<World>&) {
       // The two steps add up to 5.1 seconds, so the try must fall in the second one and not
       // before 4.9.
       world.Step(4.9);
       ASSERT_NE(LevelOnDisk(world.services().dataFolder), 3);
       world.Step(0.2);
     },
     3},
    {"Exit", [](World&, std::unique_ptr<World>& run) { run.reset(); }, 3},
};

class RefusedWriteTest : public DataCommitsTest, public ::testing::WithParamInterface<std::tuple<Refusal, Retry>> {};

TEST_P(RefusedWriteTest, WaitsWarnsOnceAndIsWrittenOnceTheDiskTakesItAgain) {
  const auto& [refusal, retry] = GetParam();
  auto run = Run();
  World& world = *run;
  PlayerPrefs::SetInt("level", 1);
  refusal.start(folder_.path());
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::SetInt("level", 3);
  // Longer than the five seconds between tries, so a timed try is refused too and must not add a
  // second warning.
  world.Step(6);
  refusal.end(folder_.path());
  // The old file, or none where the refusal took its place.
  EXPECT_LT(StoredLevel(), 2);
  EXPECT_TRUE(Commits(world).pending());
  EXPECT_EQ(Lines(world, LogLevel::Warning, "could not save prefs.json in " + folder_.path().string()), 1);
  int worked = 0;
  // Counted through the echo, because in the exit case the world and its log are gone before the
  // count is checked.
  world.log().SetEcho([&worked](const LogEntry& e) { worked += e.text.find("saving works again") == 0; });
  retry.trigger(world, run);
  EXPECT_EQ(StoredLevel(), retry.level);
  EXPECT_EQ(worked, 1);
  if (run) {
    EXPECT_FALSE(Commits(*run).pending());
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, RefusedWriteTest,
                         ::testing::Combine(::testing::ValuesIn(kRefusals), ::testing::ValuesIn(kRetries)),
                         [](const auto& param) {
                           // Gives names such as FullDisk_Pause. GoogleTest accepts only letters,
                           // digits and underscores here, so the what of a new refusal or retry
                           // must keep to them.
                           return std::string(std::get<0>(param.param).what) + "_" + std::get<1>(param.param).what;
                         });

}  // namespace
}  // namespace hive::test
