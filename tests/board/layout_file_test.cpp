#include "board/layout_file.hpp"

#include <gtest/gtest.h>

namespace stackhive {
namespace {

TEST(LayoutFileTest, ReadsEntriesWithDefaults) {
  const auto r = ParseLayouts(R"({"layouts":[
      {"scoreToWin":120,"levelKey":"first","startInfos":[
        {"Coordinates":[2,3],"ContentInfo":["Red","Blue"]},
        {"Coordinates":[0,0],"isOpen":false},
        {"Coordinates":[1,4],"isLocked":true,"unlockWithScore":true,"scoreToUnlock":40}]},
      {"scoreToWin":80}]})",
                              "levels.json");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.layouts.size(), 2u);
  const LayoutData& a = r.layouts[0];
  EXPECT_EQ(a.scoreToWin, 120);
  EXPECT_EQ(a.levelKey, "first");
  ASSERT_EQ(a.startInfos.size(), 3u);
  EXPECT_EQ(a.startInfos[0].Coordinates, std::make_pair(2, 3));
  EXPECT_EQ(a.startInfos[0].ContentInfo, (std::vector<TextureEnum>{TextureEnum::Red, TextureEnum::Blue}));
  EXPECT_TRUE(a.startInfos[0].isOpen);
  EXPECT_FALSE(a.startInfos[0].isLocked);
  EXPECT_FALSE(a.startInfos[1].isOpen);
  EXPECT_TRUE(a.startInfos[2].unlockWithScore);
  EXPECT_EQ(a.startInfos[2].scoreToUnlock, 40);
  EXPECT_TRUE(r.layouts[1].startInfos.empty());
}

TEST(LayoutFileTest, BadFilesNameTheFileLayoutAndEntry) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"layouts":[)", "levels.json: not valid JSON"},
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
  };
  for (const auto& c : cases) {
    const auto r = ParseLayouts(c.text, "levels.json");
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_TRUE(r.layouts.empty());
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
  }
}

TEST(LayoutFileTest, AnAdLockedCellMayHoldTiles) {
  const auto r = ParseLayouts(R"({"layouts":[{"scoreToWin":10,"startInfos":[{"Coordinates":[1,2],
      "isLocked":true,"unlockWithAd":true,"unlockWithScore":true,"ContentInfo":["Red"]}]}]})",
                              "levels.json");
  EXPECT_TRUE(r.ok()) << r.error;
}

TEST(LayoutFileTest, MissingFileIsReported) {
  const auto r = LoadLayoutsFile("/nonexistent/levels.json");
  EXPECT_EQ(r.error, "/nonexistent/levels.json: cannot be read");
}

}  // namespace
}  // namespace stackhive
