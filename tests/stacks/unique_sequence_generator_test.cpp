/*
 * Draws sequences from the generator over many seeds and checks their shape, first for lengths the
 * range can hold and then for lengths it cannot. The fixture puts one generator in a scene, and
 * the draws reach it through its static instance. Reseeding the world's random source before each
 * draw makes a failing seed repeatable. The run lengths found by the shape check then show whether
 * a short list was really full.
 */
#include "stacks/unique_sequence_generator.hpp"

#include <set>
#include <vector>

#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

// Each distinct ask prints distinctly, as in From1Below4Take7, which keeps the generated test
// names unique.
struct Ask {
  int minRange;
  int maxRange;  // excluded
  int listLength;
  friend void PrintTo(const Ask& c, std::ostream* os) {
    *os << "From" << c.minRange << "Below" << c.maxRange << "Take" << c.listLength;
  }
};

class UniqueSequenceTest : public hive::test::WorldFixture, public ::testing::WithParamInterface<Ask> {
 protected:
  void SetUp() override {
    LoadScene([](hive::Scene&) { hive::CreateGameObject("Sequences")->AddComponent<UniqueSequenceGenerator>(); });
  }

  std::vector<int> Draw() {
    const Ask& a = GetParam();
    return UniqueSequenceGenerator::instance->GenerateUniqueSequence(a.minRange, a.maxRange, a.listLength);
  }
  int Warnings() {
    int n = 0;
    for (const hive::LogEntry& e : world().log().entries()) n += e.level == hive::LogLevel::Warning ? 1 : 0;
    return n;
  }

  // Values in range, in runs of at most two, no value in two runs; returns the run lengths.
  static std::vector<int> CheckShape(const std::vector<int>& list, const Ask& a) {
    std::vector<int> runs;
    std::set<int> used;
    for (size_t i = 0; i < list.size(); ++i) {
      const int v = list[i];
      EXPECT_GE(v, a.minRange);
      // An empty or reversed range still yields its lower bound: for 3 to 3 the limit is max(3, 4)
      // = 4, so only 3 passes.
      EXPECT_LT(v, std::max(a.maxRange, a.minRange + 1));
      if (i > 0 && list[i - 1] == v) {
        ++runs.back();
      } else {
        // {1, 1, 2} returns {2, 1}; {1, 2, 1} fails here at the second 1.
        EXPECT_TRUE(used.insert(v).second) << "value " << v << " in two runs";
        runs.push_back(1);
      }
      EXPECT_LE(runs.back(), 2);
    }
    return runs;
  }
};

class InRangeTest : public UniqueSequenceTest {};

TEST_P(InRangeTest, AlwaysGivesExactlyTheLengthAskedFor) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    world().random().Seed(seed);
    const std::vector<int> list = Draw();
    ASSERT_EQ(static_cast<int>(list.size()), GetParam().listLength) << "seed " << seed;
    CheckShape(list, GetParam());
  }
  // The log is not cleared between seeds, so one warning from any of the 300 draws fails this.
  EXPECT_EQ(Warnings(), 0);
}

// Up to one more than the number of values: every run single, then the last one doubled.
INSTANTIATE_TEST_SUITE_P(Asks, InRangeTest,
                         ::testing::Values(Ask{1, 4, 1}, Ask{1, 4, 4}, Ask{1, 6, 4}, Ask{1, 2, 2}, Ask{5, 10, 6},
                                           Ask{1, 4, 0}),
                         hive::test::PrintedName());

class OverAskTest : public UniqueSequenceTest {};

TEST_P(OverAskTest, StopsWhenNothingMoreCanBeAddedAndWarns) {
  const Ask& a = GetParam();
  const int values = std::max(1, a.maxRange - a.minRange);
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    world().random().Seed(seed);
    // Cleared for each seed, so that the count below belongs to this draw alone.
    world().log().Clear();
    const std::vector<int> list = Draw();
    const std::vector<int> runs = CheckShape(list, a);
    // Every value has its run and the last run is full: no draw could lengthen the list.
    ASSERT_EQ(static_cast<int>(runs.size()), values) << "seed " << seed;
    // Reading the last run is valid because at least one run was just asserted.
    ASSERT_EQ(runs.back(), 2) << "seed " << seed;
    EXPECT_LT(static_cast<int>(list.size()), a.listLength);
    EXPECT_EQ(Warnings(), 1);
  }
}

// Each length exceeds twice the number of values, the longest list possible: 1 below 4 holds at
// most 6, so 7 is out of reach. A draw may stop sooner, as 1, 2, 3, 3 does at 4.
INSTANTIATE_TEST_SUITE_P(Asks, OverAskTest,
                         ::testing::Values(Ask{1, 2, 3}, Ask{1, 4, 7}, Ask{1, 4, 40}, Ask{1, 6, 11}, Ask{3, 3, 5},
                                           Ask{4, 2, 3}),
                         hive::test::PrintedName());

}  // namespace
}  // namespace stackhive
