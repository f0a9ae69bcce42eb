// What a cell foresees for a stack dropped on it, against what its merge routine then does.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/gameplay_fixture.hpp"

namespace stackhive::test {
namespace {

using merge_rule::Move;
using Direction = GridManager::TransferType;
using Spot = std::pair<int, int>;

std::string Describe(Move move, Direction direction) {
  if (move == Move::Blast) return "blast";
  if (move == Move::Nothing) return "nothing";
  return direction == Direction::Take ? "take" : "send";
}

class ForeseeTest : public GameplayTest {
 protected:
  std::map<Spot, Kinds> Records() {
    std::map<Spot, Kinds> out;
    for (int x = 0; x < grid().planColumns(); ++x) {
      for (int y = 0; y < grid().planRows(); ++y) out[{x, y}] = Record(x, y);
    }
    return out;
  }

  // A board of stacks, holes and stones, with runs of one kind common enough to match and to blast.
  static std::vector<StartInfo> RandomBoard(hive::RandomSource& random) {
    std::vector<StartInfo> entries;
    for (int x = 0; x < 4; ++x) {
      for (int y = 0; y < 4; ++y) {
        const int roll = random.RangeInt(0, 20);
        if (roll == 0) entries.push_back(Hole(x, y));
        if (roll == 1) entries.push_back(Stone(x, y));
        if (roll >= 2 && roll < 11) entries.push_back(Filled(x, y, RandomStack(random)));
      }
    }
    return entries;
  }
  static Kinds RandomStack(hive::RandomSource& random) {
    Kinds kinds;
    const int runs = random.RangeInt(1, 3);
    for (int r = 0; r < runs; ++r) {
      kinds.insert(kinds.end(), static_cast<size_t>(random.RangeInt(1, 5)),
                   static_cast<TextureEnum>(random.RangeInt(1, 4)));
    }
    return kinds;
  }
};

// Just after the decision the records show the first move: a blast pops the run from the dropped-on
// cell, a transfer moves it between that cell and one neighbour, and nothing leaves every record alone.
TEST_F(ForeseeTest, TheForeseenFirstMoveIsTheOneTheMergeRoutineMakes) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    hive::RandomSource random(seed);
    values._gridSizeX = 4;
    values._gridSizeY = 4;
    values.BlastObjectiveAmount = random.RangeInt(2, 6);
    LoadWith(RandomBoard(random), 100000);
    StartLevel();
    for (int drop = 0; drop < 4; ++drop) {
      std::vector<CellController*> free;
      for (auto& cell : grid().cells) {
        if (CanTakeStack(*cell)) free.push_back(cell.get());
      }
      if (free.empty()) break;
      CellController& target = *free[static_cast<size_t>(random.RangeInt(0, static_cast<int>(free.size())))];
      const Kinds carried = RandomStack(random);
      const int x = static_cast<int>(target.GetCoordinates().x);
      const int y = static_cast<int>(target.GetCoordinates().y);
      const std::string where = "seed " + std::to_string(seed) + ", drop " + std::to_string(drop);

      const merge_rule::Decision foreseen = target.Foresee(carried);
      std::map<Spot, Kinds> before = Records();
      Kinds& landed = before[{x, y}];
      landed.insert(landed.end(), carried.begin(), carried.end());
      Place(x, y, carried);
      Advance(0.42);
      const std::map<Spot, Kinds> after = Records();

      std::vector<Spot> changed;
      for (const auto& [spot, kinds] : after) {
        if (spot != Spot{x, y} && kinds != before[spot]) changed.push_back(spot);
      }
      ASSERT_LE(changed.size(), 1u) << where;
      const long grown = static_cast<long>(after.at({x, y}).size()) - static_cast<long>(landed.size());
      Move move = Move::Nothing;
      Direction direction = Direction::Take;
      if (!changed.empty()) {
        move = Move::Transfer;
        direction = grown > 0 ? Direction::Take : Direction::Send;
      } else if (grown < 0) {
        move = Move::Blast;
      }
      const std::string real = Describe(move, direction);
      ASSERT_EQ(Describe(foreseen.move, foreseen.direction), real) << where;
      seen.insert(real);
      if (move != Move::Nothing) {
        EXPECT_EQ(foreseen.run, static_cast<size_t>(grown < 0 ? -grown : grown)) << where;
      }
      if (move == Move::Transfer) {
        EXPECT_EQ(foreseen.partner,
                  hive::Vector2(static_cast<float>(changed[0].first), static_cast<float>(changed[0].second)))
            << where;
        if (foreseen.candidates.size() > 1) seen.insert("several candidates");
      }
      Settle();
    }
  }
  // The boards above reach every branch of the rule.
  EXPECT_EQ(seen, (std::set<std::string>{"blast", "nothing", "send", "take", "several candidates"}));
}

}  // namespace
}  // namespace stackhive::test
