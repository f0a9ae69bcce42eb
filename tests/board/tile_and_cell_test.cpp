/*
 * Follows single tiles and cells through small operations: a tile's destruction over time, the
 * height of a stack, the open flag, and the writing of a cell into the layout. The fixture
 * supplies the loaded scene and moves game time on by set amounts, so effects can be checked
 * between two moments.
 */
#include "engine/services/recording_audio.hpp"
#include "engine/services/services.hpp"
#include "game/gameplay_fixture.hpp"

namespace stackhive::test {
namespace {

class TileAndCellTest : public GameplayTest {
 protected:
  // The cast to a reference throws if the world's audio is not the recording kind, so a wrong
  // setup cannot pass as zero breaks.
  int Breaks() {
    int n = 0;
    for (const auto& p : dynamic_cast<hive::RecordingAudio&>(*world().services().audio).played())
      n += p.clip == "Break";
    return n;
  }
};

TEST_F(TileAndCellTest, ADestroyedTileBreaksOnceAfterItsShrinkAndIsGoneSoonAfter) {
  LoadWith({Filled(1, 1, {R})});
  // The Ref turns false once the tile is gone, which lets the test ask about it after its
  // destruction.
  hive::Ref<HexagonController> tile(Cell(1, 1).hexagons[0]);
  tile->DestroySelf();
  // Checked at 0.18 s, 0.22 s and 0.32 s: still shrinking, broken but present, gone.
  Advance(0.18);
  EXPECT_EQ(Breaks(), 0);
  Advance(0.04);
  EXPECT_EQ(Breaks(), 1);
  EXPECT_TRUE(tile);
  Advance(0.1);
  EXPECT_FALSE(tile);
  EXPECT_EQ(Breaks(), 1);
}

TEST_F(TileAndCellTest, StackGeometryAndSmallOperations) {
  LoadWith({Filled(1, 1, {R, G, B})});
  CellController& cell = Cell(1, 1);
  const hive::Vector3 p = cell.transform().position();
  const hive::Vector3 top = cell.GetVerticalPosForHex();
  EXPECT_NEAR(top.y, p.y + 0.2f + 0.4f, 1e-5);
  // The tile is already in the stack, so adding it again must leave the count at 3.
  cell.AddHex(cell.hexagons[0]);
  EXPECT_EQ(cell.GetHexListCount(), 3);
  bool open = true;
  // The flag is passed by reference and flipped by the call; the transparent mesh shows while it
  // is false.
  cell.ToggleCellObject(open);
  EXPECT_FALSE(open);
  EXPECT_TRUE(cell.transparentMesh->activeSelf());
  cell.ToggleCellObject(open);
  EXPECT_TRUE(open);
  EXPECT_FALSE(cell.transparentMesh->activeSelf());
}

TEST_F(TileAndCellTest, AuthoringRecordsACellOnceWithAFreshKey) {
  Load();
  GridInfoAssigner& layout = *grid().CurrentGridInfo;
  CellController& cell = Cell(2, 1);
  cell.contentInfo = {R, R};
  layout.AddToStartInfo(cell);
  ASSERT_EQ(layout.startInfos.size(), 1u);
  EXPECT_EQ(layout.startInfos[0].Coordinates, std::make_pair(2, 1));
  EXPECT_EQ(layout.startInfos[0].ContentInfo, (Kinds{R, R}));
  const std::string key = layout.levelKey;
  EXPECT_GE(key.size(), 15u);
  EXPECT_LE(key.size(), 19u);
  EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
  layout.AddToStartInfo(cell);
  EXPECT_EQ(layout.startInfos.size(), 1u);
  EXPECT_EQ(layout.levelKey, key);
}

TEST_F(TileAndCellTest, TheLayoutObjectsHideOneFrameIntoTheScene) {
  Load();
  GridInfoAssigner& layout = *grid().CurrentGridInfo;
  EXPECT_TRUE(layout.gameObject().activeSelf());
  Frames(1);
  EXPECT_FALSE(layout.gameObject().activeSelf());
  EXPECT_EQ(layout.scoreToWin, 30);  // still readable as data
}

}  // namespace
}  // namespace stackhive::test
