/*
 * Tests how player preferences last from one run to the next, and what becomes of a preferences
 * file that is damaged, partly unusable or not a file at all. A test writes or builds something in
 * a temporary data folder, starts a world on it, goes through the preferences calls, and then
 * looks at the world's log and at the files left behind. The folder belongs to the fixture, so
 * several worlds in one test see the same files. Worlds that stand for successive runs are
 * destroyed before the next one is made.
 */
#include "engine/services/preferences.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/file_io.hpp"
#include "engine/services/player_prefs.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/world.hpp"
#include "support/case_names.hpp"
#include "support/child_process.hpp"

namespace hive::test {
namespace {

namespace fs = std::filesystem;

// Each world is one run of the game on the same data folder.
class PreferencesTest : public ::testing::Test {
 protected:
  // The caller owns the world and has to hold on to it while it uses PlayerPrefs; letting the
  // pointer go ends the run.
  std::unique_ptr<World> Run() {
    return std::make_unique<World>(WorldOptions{.seed = 1, .services = MakeRecordingServices(folder_.path())});
  }
  fs::path File(const std::string& name = "prefs.json") const { return folder_.path() / name; }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next run looks for it. Existing contents are replaced.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
  // A missing file reads as an empty string, not as a failure.
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Directory iteration has no fixed order, so the names are sorted to compare with a literal
  // list.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Looks for the text anywhere in an entry, but counts warnings alone: the same text logged at
  // another level does not match.
  static bool Warned(World& world, const std::string& text) {
    for (const LogEntry& e : world.log().entries()) {
      if (e.level == LogLevel::Warning && e.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // A member outlives the worlds a test body makes, so the folder is still there when the last of
  // them shuts down.
  TemporaryFolder folder_ = TemporaryFolder::Create("stackhive-prefs-test-");
};

// The inner block ends the first run before the second starts. Nothing calls Save, so the values
// have to reach the file without it.
TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
  {
    auto run = Run();
    PlayerPrefs::SetInt("best", 1250);
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::SetString("skin", "honey");
  }
  auto run = Run();
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 1250);
  // Compared exactly: the float must come back from its text form without losing a bit.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(PlayerPrefs::GetString("skin"), "honey");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  // A key of another type reads as the default.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("best", "none"), "none");
  // Reading a key as the wrong type is no fault of the file, so it logs nothing.
  EXPECT_TRUE(run->log().entries().empty());
}

// The whole folder is listed, so a temporary file left over from one of the writes would show up.
// Of the five values the last, 4, remains.
TEST_F(PreferencesTest, WritesLeaveOnlyTheFileBehind) {
  auto run = Run();
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("level", i);
  PlayerPrefs::Save();
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json"}));
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"level", 4}}));
}

// Where files live in memory (the browser), the platform copies them to lasting storage after each
// write: the hook runs once per write, with the file already holding what was written.
TEST_F(PreferencesTest, EachWriteCallsTheFileWrittenHookWithTheFileInPlace) {
  // The hook's lambda captures nothing, so what it uses has static storage. That also outlives the
  // test, hence the clear before use.
  static std::vector<std::string> seen;
  static fs::path file;
  seen.clear();
  file = File();
  SetFileWrittenHook([] {
    std::ifstream in(file);
    seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  auto run = Run();
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::SetInt("level", 2);
  // Taken off before the assertion, which leaves the test on failure and would otherwise leave the
  // hook set for later tests. The run is still alive here, so a write at its end is not counted.
  SetFileWrittenHook(nullptr);
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_EQ(nlohmann::json::parse(seen[0]), nlohmann::json({{"level", 1}}));
  EXPECT_EQ(nlohmann::json::parse(seen[1]), nlohmann::json({{"level", 2}}));
}

// Three runs: the first deletes one key of two, the second sees that and deletes the rest, the
// third finds nothing. Deleting a key that was never set is allowed.
TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterARestart) {
  {
    auto run = Run();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  }
  {
    auto run = Run();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
  }
  auto run = Run();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Deleting everything leaves a file with an empty object, not a missing file.
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json::object());
}

// Holds plain pointers, so the text behind them must live as long as the tests. Printing the short
// name keeps contents of up to a hundred thousand characters out of the test output.
struct CorruptCase {
  const char* what;
  const char* contents;
  const char* problem;  // part of the warning
  friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.what; }
};

class CorruptPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

// The warnings must name the file, the problem and the backup. The backup holds the damaged text
// unchanged, and the store then works as if new: the next set writes a valid file with that one
// key.
TEST_P(CorruptPreferencesTest, IsReportedKeptAsABackupAndTheStoreStartsOver) {
  const CorruptCase& c = GetParam();
  Write("prefs.json", c.contents);
  auto run = Run();
  EXPECT_EQ(PlayerPrefs::GetInt("best", -1), -1);
  EXPECT_TRUE(Warned(*run, File().string()));
  EXPECT_TRUE(Warned(*run, c.problem));
  EXPECT_TRUE(Warned(*run, File("prefs.json.corrupt").string()));
  EXPECT_EQ(Read("prefs.json.corrupt"), c.contents);

  PlayerPrefs::SetInt("best", 9);
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"best", 9}}));
}

// A 1 and 399 zeros make 400 digits, about 1e399, while a double ends near 1.8e308. Both strings
// are globals because the cases keep pointers into them.
const std::string kFourHundredDigits = "{\"best\": 12, \"volume\": 1" + std::string(399, '0') + "}";
// The brackets are never closed, so this is invalid JSON as well. The case expects the depth to be
// reported, which means the reader has to stop on the way down, not at the end of the text.
const std::string kDeep = "{\"best\": 12, \"list\": " + std::string(100000, '[');

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptPreferencesTest,
    ::testing::Values(CorruptCase{"BadJson", R"({"best": 12,)", "not valid JSON"},
                      CorruptCase{"Empty", "", "not valid JSON"},
                      CorruptCase{"NotAnObject", "[12]", "expected an object"},
                      // Past a double's range nlohmann stops reading, so no key of the file can be had.
                      CorruptCase{"NumberOverflow", R"({"best": 12, "volume": 1e999})", "number overflow"},
                      CorruptCase{"FourHundredDigits", kFourHundredDigits.c_str(), "number overflow"},
                      CorruptCase{"NestedTooDeep", kDeep.c_str(), "nested deeper than 2 levels"}),
    PrintedName());

// The value is JSON source text, pasted unquoted into the file the test writes.
struct BadKeyCase {
  const char* what;
  const char* value;
  const char* problem;  // part of the warning
  friend void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.what; }
};

class BadKeyPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(BadKeyPreferencesTest, CountsAsUnsetWhileTheGoodKeysAreKept) {
  const BadKeyCase& c = GetParam();
  // For the Boolean case this gives {"best": 12, "bad": true, "skin": "honey"}. With a good key on
  // either side, reading has to carry on past the bad one.
  const std::string contents = std::string(R"({"best": 12, "bad": )") + c.value + R"(, "skin": "honey"})";
  Write("prefs.json", contents);
  auto run = Run();
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 12);
  EXPECT_EQ(PlayerPrefs::GetString("skin"), "honey");
  EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
  EXPECT_TRUE(Warned(*run, File().string() + ": key 'bad' holds " + c.problem));
  EXPECT_EQ(Read("prefs.json.corrupt"), contents);

  // The next write drops the bad key from the file for good, so the backup is then the one place
  // that still has it.
  PlayerPrefs::SetInt("level", 2);
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"best", 12}, {"skin", "honey"}, {"level", 2}}));
  EXPECT_EQ(Read("prefs.json.corrupt"), contents);
}

// The first number is 2 to the 63rd, one more than a signed 64-bit integer holds. The second is 2
// to the 64th less 100, which a plain conversion would turn into -100. 1e39 fits a double but not
// a float, whose largest value is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Values, BadKeyPreferencesTest,
                         ::testing::Values(BadKeyCase{"Boolean", "true", "a boolean"},
                                           BadKeyCase{"Null", "null", "null"}, BadKeyCase{"List", "[1, 2]", "a list"},
                                           BadKeyCase{"Object", R"({"value": 12})", "an object"},
                                           BadKeyCase{"IntAboveSixtyFourBits", "9223372036854775808",
                                                      "the number 9223372036854775808, out of range"},
                                           BadKeyCase{"WrapsToMinus100", "18446744073709551516",
                                                      "the number 18446744073709551516, out of range"},
                                           BadKeyCase{"FloatOutOfRange", "1e39", "the number 1e+39, out of range"}),
                         PrintedName());

// A time past 2088 no longer fits 32 bits; the numbers that do stay ints, as older files have them.
TEST_F(PreferencesTest, WholeNumbersPastThirtyTwoBitsReadAndWriteAsTheyAre) {
  // The first two lie just outside the 32-bit range, which runs from -2147483648 to 2147483647.
  Write("prefs.json", R"({"far": 2147483648, "before": -2147483649, "near": 7})");
  {
    auto run = Run();
    EXPECT_EQ(PlayerPrefs::GetLong("far"), int64_t{2147483648});
    EXPECT_EQ(PlayerPrefs::GetLong("before"), int64_t{-2147483649});
    EXPECT_EQ(PlayerPrefs::GetLong("near"), 7);
    // An int reader takes no wrapped value from a larger one.
    EXPECT_EQ(PlayerPrefs::GetInt("far", -1), -1);
    PlayerPrefs::SetLong("later", int64_t{1} << 40);
    PlayerPrefs::SetLong("small", 12);
    // Written as a long but small enough for an int, so either reader gets it.
    EXPECT_EQ(PlayerPrefs::GetInt("small"), 12);
  }
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"far", int64_t{2147483648}},
                                                                       {"before", int64_t{-2147483649}},
                                                                       {"near", 7},
                                                                       {"later", int64_t{1} << 40},
                                                                       {"small", 12}}));
}

TEST_F(PreferencesTest, AFileWithABadKeyIsKeptOnceAndEveryBadKeyIsNamed) {
  const std::string contents = R"({"best": 12, "sound": true, "music": null})";
  Write("prefs.json", contents);
  // The copy keeps the file's permissions.
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  // Narrower than what a new file usually gets, so a backup made with default permissions would be
  // noticed.
  fs::permissions(File(), ownerOnly);
  // No launch sets a key, so prefs.json keeps its bad keys and each launch meets them again. The
  // warnings repeat, but the backup of the same contents must not multiply.
  for (int launch = 0; launch < 3; ++launch) {
    auto run = Run();
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 12);
    EXPECT_TRUE(Warned(*run, "'sound'"));
    EXPECT_TRUE(Warned(*run, "'music'"));
  }
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt"}));
  EXPECT_EQ(fs::status(File("prefs.json.corrupt")).permissions(), ownerOnly);
  // Different contents get a backup name of their own and leave the first copy alone.
  Write("prefs.json", R"({"best": false})");
  Run()->services().preferences->HasKey("x");
  EXPECT_EQ(Read("prefs.json.corrupt.1"), R"({"best": false})");
}

// A FIFO would hang the read and a device fill memory; a huge regular file is refused unread too.
TEST_F(PreferencesTest, OnlyARegularFileOfSaneSizeIsRead) {
  // The target of the links below. It stays in place for all cases, which is why the clearing loop
  // passes over it.
  const fs::path fifo = folder_.path() / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* what;
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(File().c_str(), 0600), 0); }, "not a regular file"},
      {"link to a fifo", [&] { fs::create_symlink(fifo, File()); }, "not a regular file"},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", File()); }, "not a regular file"},
      {"too large",
       [&] {
         Write("prefs.json", "{}");
         // One byte past the limit. Growing the file this way fills it with zeros, with no need to
         // write them out.
         fs::resize_file(File(), kLargestDataFile + 1);
       },
       "larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      // Removing a link removes the link itself, not what it points to. This also clears the
      // backup and the new file left by the case before.
      if (entry.path() != fifo) fs::remove(entry.path());
    }
    c.make();
    // The body reports by returning text, empty for success, and the expectation is checked
    // outside it.
    const std::string failure = RunInChild([&]() -> std::string {
      auto run = Run();
      PlayerPrefs::SetInt("best", 3);
      if (!Warned(*run, c.problem)) return "no warning of the problem";
      // Looks at the entry itself without following links, since in two of the cases the link is
      // what was moved aside.
      if (!fs::exists(fs::symlink_status(File("prefs.json.corrupt")))) return "the file was not set aside";
      if (nlohmann::json::parse(Read("prefs.json")) != nlohmann::json({{"best", 3}})) return "not saved";
      return {};
    });
    EXPECT_EQ(failure, "") << c.what;
  }
}

// Two runs meet two different damaged files, so the second backup must take the next free name.
// Each world is a temporary and is gone at the end of its statement.
TEST_F(PreferencesTest, ASecondCorruptionNeverReplacesTheFirstBackup) {
  Write("prefs.json", "first {");
  Run()->services().preferences->HasKey("x");
  Write("prefs.json", "second {");
  Run()->services().preferences->HasKey("x");
  EXPECT_EQ(Read("prefs.json.corrupt"), "first {");
  EXPECT_EQ(Read("prefs.json.corrupt.1"), "second {");
  EXPECT_FALSE(fs::exists(File()));  // nothing was written since
}

// Something the game cannot remove at the temporary name takes no write away: each run saves, and
// what blocks the name is left as it was.
TEST_F(PreferencesTest, ATakenTemporaryNameStopsNoWrite) {
  // Parent folders come first in each list, as one call creates a single level.
  const struct {
    const char* what;
    std::vector<std::string> folders;
  } cases[] = {
      {"an empty folder", {"prefs.json.tmp"}},
      {"a folder with a file in it", {"prefs.json.tmp", "prefs.json.tmp/keep"}},
      {"two names taken", {"prefs.json.tmp", "prefs.json.tmp.1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove_all(entry.path());
    for (const std::string& name : c.folders) fs::create_directory(File(name));
    // The second run writes with the name still blocked, so success must not depend on the first
    // having cleared it.
    for (int best : {3, 4}) {
      auto run = Run();
      PlayerPrefs::SetInt("best", best);
      // The message after the check is evaluated on failure alone, so front() is not reached with
      // an empty log.
      EXPECT_TRUE(run->log().entries().empty()) << run->log().entries().front().text;
    }
    EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"best", 4}}));
    for (const std::string& name : c.folders) EXPECT_TRUE(fs::is_directory(File(name))) << name;
  }
}

// A folder stands where the file should be. It is moved to the backup name as a folder, which
// frees the name for the next write.
TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideToo) {
  fs::create_directory(File());
  auto run = Run();
  PlayerPrefs::SetInt("best", 3);
  EXPECT_TRUE(Warned(*run, "it is a folder, not a file"));
  EXPECT_TRUE(fs::is_directory(File("prefs.json.corrupt")));
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"best", 3}}));
}

}  // namespace
}  // namespace hive::test
