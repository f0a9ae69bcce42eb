/*
 * Runs the save system against a real file on disk: a test puts text, a link or a pipe at the save
 * path, loads or saves, then compares the record in memory, the file and the world's log. The
 * record is shared through SaveData::Instance(), and the first access to it already reads or
 * writes the file, so it matters whether a test touches it before or after planting its own file.
 * Cases that could hang, need another user or must die half-way run in a child process, which
 * answers with a string or with what it leaves on disk.
 */
#include "persist/save_system.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/digest.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/services.hpp"
#include "engine/services/temporary_folder.hpp"
#include "persist/pref_keys.hpp"
#include "support/child_process.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

using hive::test::WorldFixture;
namespace fs = std::filesystem;

class SaveSystemTest : public WorldFixture {
 protected:
  // Needs a save that exists and parses: the optional is dereferenced unchecked, and parse throws
  // on bad text.
  nlohmann::json ReadFile() { return nlohmann::json::parse(*hive::ReadWholeFile(SaveSystem::GetSavePath())); }
  void WriteFile(const std::string& text) {
    // Binary mode keeps the bytes exact, so a backup can be compared with the text. The stream is
    // a temporary that closes at the end of the statement, so the text is on file before the next
    // load.
    std::ofstream(SaveSystem::GetSavePath(), std::ios::binary | std::ios::trunc) << text;
  }
  bool HasErrors() {
    for (const auto& e : world().log().entries()) {
      // Warnings count too, not just errors.
      if (e.level != hive::LogLevel::Info) return true;
    }
    return false;
  }
  // The names in the data folder that start with the save file's.
  std::vector<std::string> SaveFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SaveSystem::GetSavePath().parent_path())) {
      const std::string name = entry.path().filename().string();
      // rfind from position 0 is a prefix test: "SavedGame.json.corrupt.1" matches,
      // "OldSavedGame.json" does not.
      if (name.rfind("SavedGame.json", 0) == 0) names.push_back(name);
    }
    // Directory iteration has no set order, and callers compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Log lines that contain `text`, in the current world.
int CountLog(const std::string& text) {
  // Looks up the current world rather than the fixture's, so inside a nested HeadlessHost it
  // counts that host's lines.
  const auto& entries = hive::World::current().log().entries();
  return static_cast<int>(std::count_if(
      entries.begin(), entries.end(), [&](const hive::LogEntry& e) { return e.text.find(text) != std::string::npos; }));
}

TEST_F(SaveSystemTest, FirstAccessWritesTheInitialRecordInOrderWithAHash) {
  ASSERT_FALSE(SaveSystem::SaveExists());
  // Called for its side effect: making the record writes the file.
  SaveData::Instance();
  ASSERT_TRUE(SaveSystem::SaveExists());
  const std::string text = *hive::ReadWholeFile(SaveSystem::GetSavePath());
  // ordered_json keeps the members in file order. Plain json would sort them by name and hide a
  // wrong order.
  const auto j = nlohmann::ordered_json::parse(text);
  std::vector<std::string> names;
  for (const auto& [k, v] : j.items()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"Music", "SFX", "Haptic", "firstPlay", "Level", "cash", "avatarNum",
                                             "userName", "Data", "HashOfSaveData"}));
  EXPECT_EQ(j["Music"], true);
  EXPECT_EQ(j["firstPlay"], true);
  EXPECT_EQ(j["Level"], 1);
  EXPECT_EQ(j["cash"], 0);
  EXPECT_EQ(j["userName"], "");
  const std::string hash = j["HashOfSaveData"];
  // SHA-256 gives 32 bytes, written as two hex digits each.
  EXPECT_EQ(hash.size(), 64u);
  EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The hash covers the content with the hash empty and the nested record unset.
  EXPECT_EQ(hash, hive::Digest::Sha256Hex(SaveSystem::ToJson(SaveData::CreateSaveObject())));
  EXPECT_NE(text.find('\n'), std::string::npos);  // pretty-printed
}

TEST_F(SaveSystemTest, HashFollowsTheContent) {
  SaveData::Instance();
  SaveSystem::SaveProgress();
  const std::string first = ReadFile()["HashOfSaveData"];
  // The file and the record now hold a hash already. If that old hash went into the new one, this
  // save would give a different value.
  SaveSystem::SaveProgress();
  EXPECT_EQ(ReadFile()["HashOfSaveData"], first);
  SaveData::Instance().cash = 10;
  SaveSystem::SaveProgress();
  EXPECT_NE(ReadFile()["HashOfSaveData"], first);
}

TEST_F(SaveSystemTest, LoadReplacesPresentMembersKeepsAbsentOnesAndIgnoresUnknownOnes) {
  // Memory is set first, since the first access writes a file of its own, which WriteFile then
  // replaces. The text below has no cash, so 35 must stay, while avatarNum goes from 2 to 4.
  SaveData::Instance().cash = 35;
  SaveData::Instance().avatarNum = 2;
  WriteFile(R"({"avatarNum": 4, "userName": "Ada", "futureMember": [1, 2], "HashOfSaveData": "not-a-hash"})");
  SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance().cash, 35);
  EXPECT_EQ(SaveData::Instance().avatarNum, 4);
  EXPECT_EQ(SaveData::Instance().userName, "Ada");
  EXPECT_EQ(SaveData::Instance().HashOfSaveData, "not-a-hash");
  EXPECT_FALSE(HasErrors());  // a hash that does not match loads without complaint
}

TEST_F(SaveSystemTest, DeleteProgressThenLoadWritesANewFileFromMemory) {
  SaveSystem::DeleteProgress();  // nothing there yet: nothing happens
  SaveData::Instance().cash = 7;
  SaveSystem::SaveProgress();
  SaveSystem::DeleteProgress();
  EXPECT_FALSE(SaveSystem::SaveExists());
  // With no file to read, the load saves what is in memory, so the 7 comes back on disk.
  SaveSystem::LoadProgress();
  ASSERT_TRUE(SaveSystem::SaveExists());
  EXPECT_EQ(ReadFile()["cash"], 7);
}

TEST_F(SaveSystemTest, UnusableFilesAreReportedKeptAsBackupsAndSurvived) {
  SaveData::Instance().cash = 50;
  const fs::path file = SaveSystem::GetSavePath();
  // Each text must differ from the others, as equal content is backed up once and would upset the
  // numbering below. In the last row the root object, Data and the outer list make three levels,
  // so the inner list is one too deep.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"{\"cash\": 9", "not valid JSON"},
      {"[1, 2, 3]", "not a JSON object"},
      {R"({"cash": "lots", "avatarNum": 3})", "\"cash\" should be a 32-bit whole number"},
      {R"({"cash": 99999999999})", "\"cash\" should be a 32-bit whole number"},
      // Beyond what nlohmann reads, in either spelling: no save may fail after them.
      {R"({"cash": 1e999})", "unreadable JSON"},
      {R"({"cash": 1)" + std::string(400, '0') + "}", "unreadable JSON"},
      // Read as signed, these would wrap round to -100, 0 and 1.
      {R"({"cash": 18446744073709551516})", "\"cash\" should be a 32-bit whole number"},
      {R"({"cash": 9223372036854775808})", "\"cash\" should be a 32-bit whole number"},
      {R"({"cash": 18446744073709551617})", "\"cash\" should be a 32-bit whole number"},
      {R"({"cash": -9223372036854775809})", "\"cash\" should be a 32-bit whole number"},
      {R"({"Data": {"levelNum": 18446744073709551615}})", "\"levelNum\" should be a 32-bit whole number"},
      {R"({"Data": {"x": [[1]]}})", "nested deeper than 3 levels"},
  };
  int backups = 0;
  for (const auto& c : cases) {
    WriteFile(c.text);
    SaveSystem::LoadProgress();
    // The 50 was set in memory before the loop and is not reset between cases, so one bad value
    // slipping in would also fail the cases after it.
    EXPECT_EQ(SaveData::Instance().cash, 50) << c.text;
    EXPECT_TRUE(LogContains(file.string() + ": " + c.error)) << c.text;
    ++backups;
    // The first backup is ".corrupt", the second ".corrupt.1", and the twelfth and last
    // ".corrupt.11".
    const fs::path backup = backups == 1 ? fs::path(file.string() + ".corrupt")
                                         : fs::path(file.string() + ".corrupt." + std::to_string(backups - 1));
    ASSERT_TRUE(fs::exists(backup)) << c.text;
    EXPECT_EQ(*hive::ReadWholeFile(backup), c.text);
  }
  // The 3 comes from the "lots" case, and no later text has an avatarNum to replace it.
  EXPECT_EQ(SaveData::Instance().avatarNum, 3);  // the good member of a partly bad file is taken
  SaveSystem::SaveProgress();
  EXPECT_EQ(ReadFile()["cash"], 50);
}

TEST_F(SaveSystemTest, AFileNestedTensOfThousandsDeepIsRefusedBeforeItIsBuilt) {
  SaveData::Instance().cash = 50;
  // The brackets are left open, so the text is not valid JSON either. That the depth is reported
  // shows the check fires before the parser gets to the end.
  WriteFile(R"({"Data": )" + std::string(100000, '['));
  SaveSystem::LoadProgress();
  EXPECT_TRUE(LogContains(SaveSystem::GetSavePath().string() + ": nested deeper than 3 levels"));
  EXPECT_EQ(SaveData::Instance().cash, 50);
  // The same depth in well-formed text. Its root is a list, yet depth is again the complaint,
  // which brings the count to one per load.
  WriteFile(std::string(100000, '[') + std::string(100000, ']'));
  SaveSystem::LoadProgress();
  EXPECT_EQ(CountLog("nested deeper than 3 levels"), 2);
}

TEST_F(SaveSystemTest, ACorruptFileIsKeptOncePerContentHoweverOftenItIsRead) {
  WriteFile("{\"cash\": 9");
  // The wallet's first read makes the record, which reads the file too; then two scene loads.
  SaveSystem::LoadProgress();
  SaveSystem::LoadProgress();
  SaveSystem::LoadProgress();
  EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"SavedGame.json", "SavedGame.json.corrupt"}));
  EXPECT_EQ(CountLog("kept the unusable file"), 1);
  EXPECT_EQ(CountLog("not valid JSON"), 3) << "one report per read, not two for the first";
  {
    // The next launch finds the same file.
    hive::HeadlessHost next(hive::WorldOptions{.services = hive::MakeRecordingServices(world().services().dataFolder)});
    // The new host starts with an empty log, so a count of 0 means that the backup was recognised
    // from the folder, not from anything remembered by the first world.
    SaveSystem::LoadProgress();
    EXPECT_EQ(CountLog("kept the unusable file"), 0);
  }
  // Other content earns a second backup, but loading it twice still adds just one.
  WriteFile("{\"cash\": 10");
  SaveSystem::LoadProgress();
  SaveSystem::LoadProgress();
  EXPECT_EQ(SaveFiles(),
            (std::vector<std::string>{"SavedGame.json", "SavedGame.json.corrupt", "SavedGame.json.corrupt.1"}));
  EXPECT_EQ(*hive::ReadWholeFile(SaveSystem::GetSavePath().string() + ".corrupt.1"), "{\"cash\": 10");
}

TEST_F(SaveSystemTest, AQuotedBadFileStaysAShortLine) {
  // Each text is a little over 1 MiB, below the 4 MiB limit, so it reaches the parser instead of
  // being refused for its size. The second one is also invalid UTF-8.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {R"({"userName": ")" + std::string(1 << 20, 'x'), "not valid JSON"},
      {"{\"userName\": \"\xff\xfe" + std::string(1 << 20, '\xff'), "not valid JSON"},
      {R"({"cash": )" + std::string(1 << 20, '7'), "unreadable JSON"},
  };
  const std::string file = SaveSystem::GetSavePath().string();
  for (const auto& c : cases) {
    WriteFile(c.text);
    SaveSystem::LoadProgress();
    const auto& entries = world().log().entries();
    // Searches backwards for the newest report. The first two cases share an error text, so a
    // forward search would measure the first report twice.
    const auto report = std::find_if(entries.rbegin(), entries.rend(), [&](const hive::LogEntry& e) {
      return e.text.rfind(file + ": " + c.error, 0) == 0;
    });
    ASSERT_NE(report, entries.rend()) << c.error;
    // The limit covers the whole line, including the file's path.
    EXPECT_LT(report->text.size(), 400u) << report->text.substr(0, 400);
  }
}

// Reading a file that is no regular file would hang (a FIFO) or fill memory (a device); a huge one is refused too.
TEST_F(SaveSystemTest, OnlyARegularFileOfSaneSizeIsRead) {
  const fs::path file = SaveSystem::GetSavePath();
  const fs::path fifo = file.parent_path() / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* what;
    // Returns void because ASSERT_EQ, used in the fifo case, can only leave a void function.
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"link to a fifo", [&] { fs::create_symlink(fifo, file); }, "not a regular file"},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
      {"too large",
       [&] {
         std::ofstream(file) << "{";
         // Grows the file to one byte over the limit without writing the bytes out.
         fs::resize_file(file, hive::kLargestDataFile + 1);
       },
       "larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    // Clears what the case before left, as mkfifo and create_symlink fail on a taken name. For a
    // link this removes the link, not its target.
    fs::remove(file);
    c.make();
    // A read that hangs or eats memory is confined to the child. Failures inside it come back as
    // text, and an empty string means success.
    const std::string failure = hive::test::RunInChild([&]() -> std::string {
      // This first access already meets the bad file. The 25 is set after it, so the explicit load
      // is what must leave the value alone.
      SaveData::Instance().cash = 25;
      SaveSystem::LoadProgress();
      if (SaveData::Instance().cash != 25) return "the current values were not kept";
      if (!hive::World::current().log().Contains(file.string() + ": cannot be read (" + c.problem)) {
        return "no report of the problem";
      }
      return {};
    });
    EXPECT_EQ(failure, "") << c.what;
  }
}

// An unusable save that is a link is kept as the same link: what it points to, anyone's file, is
// neither copied into the data folder nor written, and the game saves beside it as usual.
TEST_F(SaveSystemTest, AnUnusableLinkedSaveIsKeptAsALinkNotCopied) {
  hive::TemporaryFolder elsewhere = hive::TemporaryFolder::Create("stackhive-elsewhere-");
  const fs::path secret = elsewhere.path() / "secret.txt";
  std::ofstream(secret) << "not a save";
  const fs::path file = SaveSystem::GetSavePath();
  SaveData::Instance().cash = 40;
  // The access above made a regular file here, and create_symlink needs the name free.
  fs::remove(file);
  fs::create_symlink(secret, file);
  SaveSystem::LoadProgress();
  // The second load checks that the link, like other content, is kept once.
  SaveSystem::LoadProgress();
  EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"SavedGame.json", "SavedGame.json.corrupt"}));
  const fs::path backup = file.string() + ".corrupt";
  // symlink_status looks at the link itself, where status would follow it to the secret file.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(backup)));
  EXPECT_EQ(fs::read_symlink(backup), secret);
  EXPECT_EQ(CountLog("kept the unusable file"), 1);
  // The save must replace the link with a regular file. Writing through it would change the secret
  // file, which the last check would show.
  SaveSystem::SaveProgress();
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(ReadFile()["cash"], 40);
  EXPECT_EQ(hive::ReadWholeFile(secret), "not a save");
}

// A file the game can neither read nor copy may hold the player's cash: no save replaces it.
TEST_F(SaveSystemTest, AFileThatCannotBeReadNorKeptIsNotSavedOver) {
  hive::TemporaryFolder shared = hive::TemporaryFolder::Create("stackhive-unreadable-");
  // The other user may write in this folder, so replacing the file would be possible there
  // whatever its own mode. That its content survives is then the game's doing.
  fs::permissions(shared.path(), fs::perms::all);
  const fs::path file = shared.path() / "SavedGame.json";
  const std::string saved = R"({"cash": 500})";
  std::ofstream(file) << saved;
  fs::permissions(file, fs::perms::none);
  const std::string failure = hive::test::RunInChild(
      [&]() -> std::string {
        // Root ignores permission bits, so this confirms that the switch of user took effect.
        if (access(file.c_str(), R_OK) == 0) return "the file is still readable; the test cannot work";
        hive::HeadlessHost run(hive::WorldOptions{.services = hive::MakeRecordingServices(shared.path())});
        SaveData::Instance().cash = 10;
        // Saves both before and after the explicit load, since neither may replace the file.
        SaveSystem::SaveProgress();
        SaveSystem::LoadProgress();
        SaveSystem::SaveProgress();
        if (CountLog("could not keep a backup") != 1) return "the lost backup was not reported once";
        if (!hive::World::current().log().Contains("nothing is saved over it")) return "the report does not say";
        return {};
      },
      {.user = hive::test::kNobody});
  EXPECT_EQ(failure, "");
  // Gives the parent the right to read again. Without it the next check could fail on an empty
  // optional.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(hive::ReadWholeFile(file), saved);
}

TEST_F(SaveSystemTest, AKilledSaveLeavesTheOldFileOrTheNewOneNeverATornOne) {
  // Puts a complete file in place before the first kill, so each round has one to find.
  SaveData::Instance();
  const fs::path file = SaveSystem::GetSavePath();
  hive::RandomSource random(7);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Long names make each write big enough to be caught half-way.
      SaveData::Instance().userName = std::string(200000, 'x');
      // The loop has no exit: the child ends by the signal and so cannot run on into the rest of
      // the test.
      for (int32_t i = 0;; ++i) {
        SaveData::Instance().cash = i;
        SaveSystem::SaveProgress();
      }
    }
    // Waits from 0.2 to about 5 ms, so that the kill lands at different points of a save. The
    // fixed seed repeats the same delays in each run.
    usleep(static_cast<useconds_t>(200 + random.RangeInt(0, 5000)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child is gone before the file is read, and leaves no zombie
    // behind.
    waitpid(child, &status, 0);
    const auto text = hive::ReadWholeFile(file);
    ASSERT_TRUE(text);
    // With false as the last argument, bad text gives a discarded value instead of an exception,
    // so the round can be named in the failure.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "torn file in round " << round;
    EXPECT_TRUE(j.contains("HashOfSaveData"));
  }
}

TEST_F(SaveSystemTest, PreferenceKeysReadTheirDefaultsWhenNeverWritten) {
  const struct {
    PrefKey key;
    int expected;
  } cases[] = {
      {PrefKeys::CumulativeStages, 1}, {PrefKeys::MusicState, 1},      {PrefKeys::SFXState, 1},
      {PrefKeys::HapticState, 1},      {PrefKeys::RandomizeStages, 0}, {PrefKeys::RateUsPanel, 0},
      {PrefKeys::RatingCounter, 0},    {PrefKeys::Level, 0},
  };
  for (const auto& c : cases) {
    // Shows that nothing is stored, so the value read next can only be the default.
    EXPECT_FALSE(HasPref(c.key)) << c.key.name;
    EXPECT_EQ(ReadPref(c.key), c.expected) << c.key.name;
  }
  WritePref(PrefKeys::CumulativeStages, 4);
  EXPECT_EQ(ReadPref(PrefKeys::CumulativeStages), 4);
}

}  // namespace
}  // namespace stackhive
