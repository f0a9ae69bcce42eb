#include "engine/services/preferences.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/player_prefs.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/world.hpp"

namespace hive::test {
namespace {

namespace fs = std::filesystem;

// Each world is one run of the game on the same data folder.
class PreferencesTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> Run() {
    return std::make_unique<World>(WorldOptions{.seed = 1, .services = MakeRecordingServices(folder_.path())});
  }
  fs::path File(const std::string& name = "prefs.json") const { return folder_.path() / name; }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Warned(World& world, const std::string& text) {
    for (const LogEntry& e : world.log().entries()) {
      if (e.level == LogLevel::Warning && e.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TemporaryFolder folder_ = TemporaryFolder::Create("stackhive-prefs-test-");
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
  {
    auto run = Run();
    PlayerPrefs::SetInt("best", 1250);
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::SetString("skin", "honey");
  }
  auto run = Run();
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 1250);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(PlayerPrefs::GetString("skin"), "honey");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  // A key of another type reads as the default.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("best", "none"), "none");
  EXPECT_TRUE(run->log().entries().empty());
}

TEST_F(PreferencesTest, WritesLeaveOnlyTheFileBehind) {
  auto run = Run();
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("level", i);
  PlayerPrefs::Save();
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json"}));
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"level", 4}}));
}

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
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json::object());
}

struct CorruptCase {
  const char* what;
  const char* contents;
  const char* problem;  // part of the warning
};

class CorruptPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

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

INSTANTIATE_TEST_SUITE_P(Files, CorruptPreferencesTest,
                         ::testing::Values(CorruptCase{"BadJson", R"({"best": 12,)", "bad JSON"},
                                           CorruptCase{"Empty", "", "bad JSON"},
                                           CorruptCase{"NotAnObject", "[12]", "expected an object"},
                                           CorruptCase{"WrongType", R"({"best": 12, "sound": true})", "'sound'"},
                                           CorruptCase{"NestedValue", R"({"best": {"value": 12}})", "'best'"},
                                           CorruptCase{"IntOutOfRange", R"({"best": 99999999999})", "'best'"},
                                           CorruptCase{"FloatOutOfRange", R"({"volume": 1e39})", "'volume'"}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(PreferencesTest, ASecondCorruptionNeverReplacesTheFirstBackup) {
  Write("prefs.json", "first {");
  Run()->services().preferences->HasKey("x");
  Write("prefs.json", "second {");
  Run()->services().preferences->HasKey("x");
  EXPECT_EQ(Read("prefs.json.corrupt"), "first {");
  EXPECT_EQ(Read("prefs.json.corrupt.1"), "second {");
  EXPECT_FALSE(fs::exists(File()));  // nothing was written since
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideToo) {
  fs::create_directory(File());
  auto run = Run();
  PlayerPrefs::SetInt("best", 3);
  EXPECT_TRUE(Warned(*run, "not a regular file"));
  EXPECT_TRUE(fs::is_directory(File("prefs.json.corrupt")));
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")), nlohmann::json({{"best", 3}}));
}

}  // namespace
}  // namespace hive::test
