// The home page's level path around the level PLAY opens: the past levels ticked, the current one
// highlighted, the next ones locked, a chest beside every tenth, shut until its level is behind.
#include "meta/level_path.hpp"

#include <string>
#include <vector>

#include "persist/pref_keys.hpp"
#include "scenes/level_path_panel.hpp"
#include "scenes/ui_kit.hpp"
#include "support/world_fixture.hpp"

namespace stackhive::test {
namespace {

struct PathCase {
  const char* what;
  int stage;
  // Bottom first: each place's number, and what it shows: P past (ticked), C current, L locked, and a
  // trailing s or o for a chest shut or open beside it.
  std::vector<std::string> places;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

class LevelPathTest : public hive::test::WorldFixture, public ::testing::WithParamInterface<PathCase> {};

std::string Shown(const LevelPath& path, const LevelPath::Node& node) {
  std::string shown = node.number->text + " ";
  if (!node.mark->gameObject().activeSelf()) {
    shown += "C";
  } else {
    shown += node.mark->sprite == path.tick ? "P" : (node.mark->sprite == path.lock ? "L" : "?");
  }
  if (node.chest->gameObject().activeSelf()) shown += node.chest->sprite == path.chestOpen ? "o" : "s";
  return shown;
}

TEST_P(LevelPathTest, ThePathShowsTheLevelsAroundTheCurrentOne) {
  const PathCase& c = GetParam();
  WritePref(PrefKeys::CumulativeStages, c.stage);
  LoadScene([](hive::Scene&) { BuildLevelPath(ScreenCanvas()); });
  Frames(1);
  const LevelPath& path = *world().FindObjectOfType<LevelPath>();
  std::vector<std::string> shown;
  for (const LevelPath::Node& node : path.nodes) shown.push_back(Shown(path, node));
  EXPECT_EQ(shown, c.places);
  // The current place is drawn larger, with the glow behind it.
  for (const LevelPath::Node& node : path.nodes) {
    const bool current = node.number->text == std::to_string(c.stage);
    EXPECT_EQ(node.root->transform().localScale.x, current ? path.currentScale : 1.0f) << node.number->text;
    if (current) {
      EXPECT_EQ(path.halo->transform().localPosition, node.root->transform().localPosition);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelPathTest,
                         ::testing::Values(PathCase{"FirstLevel", 1, {"1 C", "2 L", "3 L", "4 L", "5 L", "6 L"}},
                                           PathCase{"Second", 2, {"1 P", "2 C", "3 L", "4 L", "5 L", "6 L"}},
                                           PathCase{"ChestAhead", 8, {"6 P", "7 P", "8 C", "9 L", "10 Ls", "11 L"}},
                                           PathCase{"OnTheChest", 10, {"8 P", "9 P", "10 Cs", "11 L", "12 L", "13 L"}},
                                           PathCase{
                                               "ChestBehind", 12, {"10 Po", "11 P", "12 C", "13 L", "14 L", "15 L"}},
                                           // Where the stage counter stops, the path ends on the current level.
                                           PathCase{"TheLastStage",
                                                    2147483647,
                                                    {"2147483642 P", "2147483643 P", "2147483644 P", "2147483645 P",
                                                     "2147483646 P", "2147483647 C"}}),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace stackhive::test
