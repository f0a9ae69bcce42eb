/*
 * Feeds level files to the layout parser and checks what comes back: a list of layouts or a single
 * error line. ParseLayouts works on text, with a file name for its messages and a board size to
 * hold coordinates against, so the tests of it pass literals and touch no disk. LoadLayoutsFile
 * starts from a path, so the last test tries it on real paths, each in a child process.
 */
#include "board/layout_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/services/temporary_folder.hpp"
#include "support/child_process.hpp"

namespace stackhive {
namespace {

// The board the shipped levels are played on.
constexpr BoardSize kBoard{5, 7};

TEST(LayoutFileTest, ReadsEntriesWithDefaults) {
  const auto r = ParseLayouts(R"({"layouts":[
      {"scoreToWin":120,"levelKey":"first","startInfos":[
        {"Coordinates":[2,3],"ContentInfo":["Red","Blue"]},
        {"Coordinates":[0,0],"isOpen":false},
        {"Coordinates":[1,4],"isLocked":true,"unlockWithScore":true,"scoreToUnlock":40}]},
      {"scoreToWin":80}]})",
                              "levels.json", kBoard);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.layouts.size(), 2u);
  const LayoutData& a = r.layouts[0];
  EXPECT_EQ(a.scoreToWin, 120);
  EXPECT_EQ(a.levelKey, "first");
  ASSERT_EQ(a.startInfos.size(), 3u);
  EXPECT_EQ(a.startInfos[0].Coordinates, std::make_pair(2, 3));
  EXPECT_EQ(a.startInfos[0].ContentInfo, (std::vector<TextureEnum>{TextureEnum::Red, TextureEnum::Blue}));
  // Entry 0 names neither flag, so a cell is open and unlocked unless the file says otherwise.
  EXPECT_TRUE(a.startInfos[0].isOpen);
  EXPECT_FALSE(a.startInfos[0].isLocked);
  EXPECT_FALSE(a.startInfos[1].isOpen);
  EXPECT_TRUE(a.startInfos[2].unlockWithScore);
  EXPECT_EQ(a.startInfos[2].scoreToUnlock, 40);
  // The second layout gives nothing but its score; a missing list of entries is no error and reads
  // as empty.
  EXPECT_TRUE(r.layouts[1].startInfos.empty());
}

// Layouts and entries are counted from 0, and a layout with a levelKey is also named by it. Some
// of the long numbers would turn harmless if cut to 32 bits: 4294967298 is 2^32 + 2 and would pass
// for row 2, and 9223372036854775808 is 2^63, whose low 32 bits are 0. A number too big for a
// double, such as 1e999, fails the file as a whole, with no layout named.
TEST(LayoutFileTest, BadFilesNameTheFileLayoutAndEntry) {
  const struct {
    std::string text;
    // Just the start of the message, so a row may leave off the tail, as "nested deeper" does.
    const char* error;
  } cases[] = {
      {R"({"layouts":[)", "levels.json: not valid JSON"},
      {R"({"layouts":[{"scoreToWin":1e999}]})", "levels.json: unreadable JSON"},
      {R"({"layouts":[{"scoreToWin":1)" + std::string(400, '0') + "}]}", "levels.json: unreadable JSON"},
      // Read as signed, these would wrap round into range.
      {R"({"layouts":[{"scoreToWin":18446744073709551516}]})", "levels.json: layout 0: \"scoreToWin\" is out of range"},
      {R"({"layouts":[{"scoreToWin":9223372036854775808}]})", "levels.json: layout 0: \"scoreToWin\" is out of range"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[9223372036854775808,0]}]}]})",
       "levels.json: layout 0, entry 0: \"Coordinates\" must be two whole numbers [x, y]"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,4294967298]}]}]})",
       "levels.json: layout 0, entry 0: \"Coordinates\" must be two whole numbers [x, y]"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[[1],2]}]}]})", "levels.json: nested deeper"},
      {R"({"layouts":)" + std::string(100000, '['), "levels.json: nested deeper than 6 levels"},
      {R"({"layouts":[]})", "levels.json: there are no layouts"},
      {R"([1,2])", "levels.json: expected an object with a \"layouts\" list"},
      {R"({"layouts":[{"startInfos":[]}]})", "levels.json: layout 0: \"scoreToWin\" is missing"},
      {R"({"layouts":[{"scoreToWin":"ten"}]})", "levels.json: layout 0: \"scoreToWin\" must be a whole number"},
      {R"({"layouts":[{"scoreToWin":10},{"scoreToWin":10,"levelKey":"k","startInfos":[{"Coordinates":[1,1]},
          {"ContentInfo":["Red"]}]}]})",
       "levels.json: layout 1 (\"k\"), entry 1: \"Coordinates\" is missing"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1]}]}]})",
       "levels.json: layout 0, entry 0: \"Coordinates\" must be two whole numbers [x, y]"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],"ContentInfo":["Pink"]}]}]})",
       "levels.json: layout 0, entry 0: unknown tile kind \"Pink\""},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],"ContentInfo":["None"]}]}]})",
       "levels.json: layout 0, entry 0: unknown tile kind \"None\""},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],"isLocked":1}]}]})",
       "levels.json: layout 0, entry 0: \"isLocked\" must be true or false"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],"isLocked":true,
          "unlockWithScore":true,"scoreToUnlock":30,"ContentInfo":["Red"]}]}]})",
       "levels.json: layout 0, entry 0: a score-locked cell cannot hold tiles"},
      {R"({"layouts":[{"scoreToWin":10},{"scoreToWin":0,"levelKey":"free"}]})",
       "levels.json: layout 1 (\"free\"): \"scoreToWin\" must be at least 1"},
      {R"({"layouts":[{"scoreToWin":-40}]})", "levels.json: layout 0: \"scoreToWin\" must be at least 1"},
      // Each side of the board, one past its last cell.
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[4,6]},{"Coordinates":[5,0]}]}]})",
       "levels.json: layout 0, entry 1: cell (5, 0) is outside the board of 5 columns and 7 rows"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[0,7],"isOpen":false}]}]})",
       "levels.json: layout 0, entry 0: cell (0, 7) is outside the board of 5 columns and 7 rows"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[-1,3]}]}]})",
       "levels.json: layout 0, entry 0: cell (-1, 3) is outside the board of 5 columns and 7 rows"},
      {R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[2,-1]}]}]})",
       "levels.json: layout 0, entry 0: cell (2, -1) is outside the board of 5 columns and 7 rows"},
      {R"({"layouts":[{"scoreToWin":10},{"scoreToWin":10,"levelKey":"twice","startInfos":[
          {"Coordinates":[2,3],"ContentInfo":["Red"]},{"Coordinates":[1,1]},{"Coordinates":[2,3],"isOpen":false}]}]})",
       "levels.json: layout 1 (\"twice\"), entry 2: cell (2, 3) is named again, after entry 0"},
  };
  for (const auto& c : cases) {
    const auto r = ParseLayouts(c.text, "levels.json", kBoard);
    EXPECT_FALSE(r.ok()) << c.text.substr(0, 200);
    // One bad entry rejects the whole file: in the "k" row layout 0 has no fault, yet it is not
    // handed out.
    EXPECT_TRUE(r.layouts.empty());
    // A backward search from position 0 can match only at the start, so 0 means the message begins
    // with the expected text; otherwise the result is npos.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
  }
}

// Tiles on a cell locked by score alone are refused in the table above. With unlockWithAd set as
// well they are allowed, so the ad flag lifts that rule even while unlockWithScore is true.
TEST(LayoutFileTest, AnAdLockedCellMayHoldTiles) {
  const auto r = ParseLayouts(R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],
      "isLocked":true,"unlockWithAd":true,"unlockWithScore":true,"ContentInfo":["Red"]}]}]})",
                              "levels.json", kBoard);
  EXPECT_TRUE(r.ok()) << r.error;
}

// A string of 1048576 characters sits in three places an error might quote: a levelKey that is
// never closed, the levelKey of a layout whose entry lacks Coordinates, and an unknown tile kind.
// The message must stay under 400 characters in each case.
TEST(LayoutFileTest, AQuotedBadFileStaysAShortLine) {
  const std::string huge(1 << 20, 'x');
  const std::string cases[] = {
      R"({"layouts":[{"scoreToWin":10,"levelKey":")" + huge,
      R"({"layouts":[{"scoreToWin":10,"levelKey":")" + huge + R"(","startInfos":[{}]}]})",
      R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],"ContentInfo":[")" + huge + R"("]}]}]})",
  };
  for (const std::string& text : cases) {
    const auto r = ParseLayouts(text, "levels.json", kBoard);
    EXPECT_EQ(r.error.rfind("levels.json: ", 0), 0u);
    EXPECT_LT(r.error.size(), 400u) << r.error.substr(0, 400);
  }
}

TEST(LayoutFileTest, FilesThatCannotBeReadAreReported) {
  const hive::TemporaryFolder folder = hive::TemporaryFolder::Create("stackhive-levels-test-");
  const std::string fifo = (folder.path() / "fifo").string();
  // Mode 0600 lets the owner read and write the pipe, so it is refused for its type and not for
  // its permissions.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* error;
  } cases[] = {
      {"/nonexistent/levels.json", "/nonexistent/levels.json: cannot be read (No such file or directory)"},
      {folder.path().string(), ": cannot be read (it is a folder, not a file)"},
      // Opening it would wait for a writer that never comes.
      {fifo, ": cannot be read (not a regular file)"},
      {"/dev/zero", "/dev/zero: cannot be read (not a regular file)"},
  };
  for (const auto& c : cases) {
    // In a child process, a load that blocks on the pipe or reads /dev/zero without end does not
    // do so in the test's own process. An empty string stands for a match; otherwise the message
    // comes back.
    const std::string failure = hive::test::RunInChild([&]() -> std::string {
      const auto r = LoadLayoutsFile(c.path, kBoard);
      return r.error.find(c.error) != std::string::npos ? "" : "got: " + r.error;
    });
    EXPECT_EQ(failure, "") << c.path;
  }
}

}  // namespace
}  // namespace stackhive
