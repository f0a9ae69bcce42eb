#include "persist/save_system.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/digest.hpp"
#include "engine/services/file_io.hpp"
#include "persist/pref_keys.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

using hive::test::WorldFixture;
namespace fs = std::filesystem;

class SaveSystemTest : public WorldFixture {
 protected:
  nlohmann::json ReadFile() { return nlohmann::json::parse(*hive::ReadWholeFile(SaveSystem::GetSavePath())); }
  void WriteFile(const std::string& text) {
    std::ofstream(SaveSystem::GetSavePath(), std::ios::binary | std::ios::trunc) << text;
  }
  bool HasErrors() {
    for (const auto& e : world().log().entries()) {
      if (e.level != hive::LogLevel::Info) return true;
    }
    return false;
  }
};

TEST_F(SaveSystemTest, FirstAccessWritesTheInitialRecordInOrderWithAHash) {
  ASSERT_FALSE(SaveSystem::SaveExists());
  SaveData::Instance();
  ASSERT_TRUE(SaveSystem::SaveExists());
  const std::string text = *hive::ReadWholeFile(SaveSystem::GetSavePath());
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
  SaveSystem::SaveProgress();
  EXPECT_EQ(ReadFile()["HashOfSaveData"], first);
  SaveData::Instance().cash = 10;
  SaveSystem::SaveProgress();
  EXPECT_NE(ReadFile()["HashOfSaveData"], first);
}

TEST_F(SaveSystemTest, LoadReplacesPresentMembersKeepsAbsentOnesAndIgnoresUnknownOnes) {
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
  SaveSystem::LoadProgress();
  ASSERT_TRUE(SaveSystem::SaveExists());
  EXPECT_EQ(ReadFile()["cash"], 7);
}

TEST_F(SaveSystemTest, UnusableFilesAreReportedKeptAsBackupsAndSurvived) {
  SaveData::Instance().cash = 50;
  const fs::path file = SaveSystem::GetSavePath();
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"cash\": 9", "not valid JSON"},
      {"[1, 2, 3]", "not a JSON object"},
      {R"({"cash": "lots", "avatarNum": 3})", "\"cash\" should be a 32-bit whole number"},
      {R"({"cash": 99999999999})", "\"cash\" should be a 32-bit whole number"},
  };
  int backups = 0;
  for (const auto& c : cases) {
    WriteFile(c.text);
    SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance().cash, 50) << c.text;
    EXPECT_TRUE(LogContains(file.string() + ": " + c.error)) << c.text;
    ++backups;
    const fs::path backup = backups == 1 ? fs::path(file.string() + ".corrupt")
                                         : fs::path(file.string() + ".corrupt." + std::to_string(backups - 1));
    ASSERT_TRUE(fs::exists(backup)) << c.text;
    EXPECT_EQ(*hive::ReadWholeFile(backup), c.text);
  }
  EXPECT_EQ(SaveData::Instance().avatarNum, 3);  // the good member of a partly bad file is taken
  SaveSystem::SaveProgress();
  EXPECT_EQ(ReadFile()["cash"], 50);
}

TEST_F(SaveSystemTest, AKilledSaveLeavesTheOldFileOrTheNewOneNeverATornOne) {
  SaveData::Instance();
  const fs::path file = SaveSystem::GetSavePath();
  hive::RandomSource random(7);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Long names make each write big enough to be caught half-way.
      SaveData::Instance().userName = std::string(200000, 'x');
      for (int32_t i = 0;; ++i) {
        SaveData::Instance().cash = i;
        SaveSystem::SaveProgress();
      }
    }
    usleep(static_cast<useconds_t>(200 + random.RangeInt(0, 5000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const auto text = hive::ReadWholeFile(file);
    ASSERT_TRUE(text);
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
      {PrefKeys::CumulativeStages, 1}, {PrefKeys::MusicState, 1},   {PrefKeys::SFXState, 1},
      {PrefKeys::HapticState, 1},      {PrefKeys::RandomizeStages, 0}, {PrefKeys::RateUsPanel, 0},
      {PrefKeys::RatingCounter, 0},    {PrefKeys::Level, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(HasPref(c.key)) << c.key.name;
    EXPECT_EQ(ReadPref(c.key), c.expected) << c.key.name;
  }
  WritePref(PrefKeys::CumulativeStages, 4);
  EXPECT_EQ(ReadPref(PrefKeys::CumulativeStages), 4);
}

}  // namespace
}  // namespace stackhive
