// The signs, lessons, popups and cards that explain the rules while the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/camera_manager.hpp"
#include "hud/board_signs.hpp"
#include "hud/coins_manager.hpp"
#include "hud/level_end_show.hpp"
#include "hud/score_popups.hpp"
#include "hud/tutorial.hpp"
#include "stacks/stack_fixture.hpp"

namespace stackhive::test {
namespace {

// Relative luminance and the contrast ratio between two colours, as accessibility guides define them.
double Luminance(hive::Color c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(hive::Color a, hive::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class PlayGuidesTest : public StackTest {
 protected:
  BoardSigns& signs() { return *BoardSigns::instance; }
  std::string Label(int x, int y) { return signs().LabelOn(Cell(x, y)); }
  Tutorial& tutorial() { return *world().FindObjectOfType<Tutorial>(); }
  LevelEndShow& ending() { return *world().FindObjectOfType<LevelEndShow>(); }
  hive::Text* TextNamed(const std::string& name) {
    for (hive::Text* t : world().FindObjectsOfType<hive::Text>(true)) {
      if (t->gameObject().name == name) return t;
    }
    return nullptr;
  }
  // What a label is read against: the nearest image at or above it, or a "Back" beside it on the way up.
  static hive::Color BackOf(const hive::Text& label) {
    for (hive::Transform* t = label.transform().parent(); t != nullptr; t = t->parent()) {
      if (const auto* image = t->gameObject().GetComponent<hive::Image>()) return image->color;
      for (int i = 0; i < t->childCount(); ++i) {
        const hive::GameObject& child = t->GetChild(i)->gameObject();
        if (child.name != "Back") continue;
        if (const auto* image = child.GetComponent<hive::Image>()) return image->color;
      }
    }
    ADD_FAILURE() << label.gameObject().name << " has nothing behind it";
    return {};
  }
  // Under one of the objects that explain the rules.
  static bool IsGuide(const hive::Text& label) {
    for (const hive::Transform* t = &label.transform(); t != nullptr; t = t->parent()) {
      const std::string& name = t->gameObject().name;
      for (const char* guide : {"BoardSigns", "ScorePopups", "Tutorial", "Score", "Cash", "Reason"}) {
        if (name == guide) return true;
      }
    }
    return false;
  }
};

TEST_F(PlayGuidesTest, ARunCountsTheTopKindAgainstTheTilesABlastNeeds) {
  Load();
  struct Case {
    Kinds kinds;
    int blastObjective;
    int run;
    bool full;
  };
  const Case kCases[] = {
      {{}, 9, 0, false},           {{R}, 9, 1, false},      {{G, R, R}, 9, 2, false},
      {{R, G, R}, 2, 1, false},    {{R, R, R}, 2, 3, true}, {{G, R, R, R, R}, 3, 4, true},
      {{R, R, R, R}, 9, 4, false}, {{B}, 0, 1, true},
  };
  for (const Case& c : kCases) {
    const RunCount count = CountTopRun(MakeTiles(c.kinds, {}), c.blastObjective);
    EXPECT_EQ(count.run, c.run) << c.kinds.size() << " tiles";
    EXPECT_EQ(count.needed, c.blastObjective + 1);
    EXPECT_EQ(count.full(), c.full) << c.kinds.size() << " tiles, objective " << c.blastObjective;
  }
}

// A cell's sign counts its top run, follows the tiles a merge moves, looks full when the run will blast,
// goes while the cell blasts, and the blast's score rises from the cell.
TEST_F(PlayGuidesTest, TheRunSignFollowsMergesAndBlastsAndTheBlastShowsItsScore) {
  values.BlastObjectiveAmount = 3;
  Play({Filled(0, 0, {G, R, R})});
  EXPECT_EQ(Label(0, 0), "2");
  EXPECT_FALSE(signs().ShowsFull(Cell(0, 0)));
  EXPECT_EQ(Label(1, 1), "") << "an empty cell shows nothing";

  Place(0, 1, {R});  // a single Red takes the two from (0, 0)
  Settle();
  Frames(1);
  EXPECT_EQ(Label(0, 0), "1");
  EXPECT_EQ(Label(0, 1), "3");

  Place(2, 2, {B, B, B, B});
  Frames(1);
  EXPECT_EQ(Label(2, 2), "4");
  EXPECT_TRUE(signs().ShowsFull(Cell(2, 2))) << "three Blues below the top one blast at the next look";
  bool hiddenWhileBlasting = true;
  bool sawBlast = false;
  std::vector<std::string> popups;
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    if (Cell(2, 2).blasting()) {
      sawBlast = true;
      hiddenWhileBlasting = hiddenWhileBlasting && Label(2, 2).empty();
    }
    if (popups.empty()) popups = ScorePopups::instance->Shown();
  }
  EXPECT_TRUE(sawBlast);
  EXPECT_TRUE(hiddenWhileBlasting);
  EXPECT_EQ(Label(2, 2), "");
  EXPECT_EQ(popups, std::vector<std::string>{"+10"});
  EXPECT_TRUE(ScorePopups::instance->Shown().empty()) << "the popup has faded";
}

// A sign that stood still is not worked out again until its point or the view moves: after each change
// the sign stands where a fresh look from the camera puts it (to the hundredth of a canvas unit it may
// stray before it is moved).
TEST_F(PlayGuidesTest, ARunSignStandsWhereTheViewPutsItsStackAfterEachChange) {
  Play({Filled(1, 1, {G, R, R})});
  Advance(1);
  const auto fresh = [this] {
    const CellController& cell = Cell(1, 1);
    const hive::Camera& camera = *hive::Camera::main();
    const hive::Vector3 look = camera.transform().forward();
    const hive::Vector3 front = hive::Vector3(-look.x, 0, -look.z).normalized() * 0.3f;
    const float step = GridManager::instance->VERTICAL_PLACEMENT_OFFSET;
    const float top = step * (static_cast<float>(cell.hexagons.size()) - 0.5f);
    const hive::Vector3 at = cell.HexStackParent->position() + hive::Vector3(0, top, 0) + front;
    return CoinsManager::WordPointToCanvasPoint(camera, at, *signs().GetComponent<hive::RectTransform>());
  };
  hive::Transform& view = CameraManager::instance->GetCam(CameraManager::CamType::Game)->transform();
  struct Case {
    const char* change;
    std::function<void()> make;
    bool moves;
  };
  const Case kCases[] = {
      {"nothing", [] {}, false},
      {"the board shifts", [] { GridManager::instance->transform().localPosition.x += 0.5f; }, true},
      {"the cell sinks", [this] { Cell(1, 1).transform().localPosition.y -= 0.3f; }, true},
      {"the camera slides", [&view] { view.localPosition.x += 0.4f; }, true},
      {"the camera turns",
       [&view] { view.localRotation = hive::Quaternion::AngleAxis(8, hive::Vector3::up()) * view.localRotation; },
       true},
      // The canvas and the view widen together: a new view that puts the sign where it was.
      {"the screen widens", [this] { world().screen().width += 240; }, false},
      {"the board shifts while the sign is away",
       [this] {
         GameManager::instance->isLevelActive = false;
         Frames(1);
         GridManager::instance->transform().localPosition.x -= 0.5f;
         GameManager::instance->isLevelActive = true;
       },
       true},
  };
  for (const Case& c : kCases) {
    const hive::Vector2 before = signs().PlaceOn(Cell(1, 1)).value_or(hive::Vector2{});
    c.make();
    Frames(1);
    const std::optional<hive::Vector2> place = signs().PlaceOn(Cell(1, 1));
    ASSERT_TRUE(place.has_value()) << c.change;
    const hive::Vector2 expected = fresh();
    EXPECT_NEAR(place->x, expected.x, 0.01f) << c.change;
    EXPECT_NEAR(place->y, expected.y, 0.01f) << c.change;
    EXPECT_EQ((*place - before).magnitude() > 1, c.moves) << c.change;
  }
}

// A cell's sign is made when it first shows, yet the signs stack as if all had been made at the start:
// the offer's first, then each cell's in the board's order, whichever showed first.
TEST_F(PlayGuidesTest, SignsMadeAsTheyFirstShowStackInTheBoardsOrder) {
  Play();
  hive::Transform& under = signs().transform();
  EXPECT_EQ(under.childCount(), 3) << "the offer's three, before any cell shows a sign";
  const auto& cells = GridManager::instance->cells;
  const auto indexOf = [&](int x, int y) { return std::find(cells.begin(), cells.end(), &Cell(x, y)) - cells.begin(); };
  // Filled later in the board's order first; each run has its own length to tell the signs apart.
  const struct {
    int x, y;
    Kinds kinds;
  } kFills[] = {{2, 2, {R}}, {0, 1, {G, G}}, {1, 2, {B, B, B}}, {1, 0, {Y, Y, Y, Y}}};
  std::vector<std::pair<long, std::string>> expected;
  for (const auto& f : kFills) {
    Place(f.x, f.y, f.kinds);
    Settle();
    Frames(1);
    expected.emplace_back(indexOf(f.x, f.y), std::to_string(f.kinds.size()));
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(under.childCount(), 3 + static_cast<int>(std::size(kFills)));
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto* parts = under.GetChild(3 + static_cast<int>(i))->gameObject().GetComponent<SignParts>();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->label->text, expected[i].second) << "sign " << i;
  }
}

// An offered stack shows its run at rest in its slot, not while it is carried.
TEST_F(PlayGuidesTest, AnOfferedStackShowsItsRunInItsSlotOnly) {
  Play();
  PickableStack& stack = *InSlot(2);
  stack.ReplaceTiles({Y, B, B});
  Frames(1);
  EXPECT_EQ(signs().LabelOnOffer(stack), "2");
  Grab(stack);
  MoveTo(OverCell(1, 1));
  EXPECT_EQ(signs().LabelOnOffer(stack), "");
  MoveTo(kOffBoard);
  Release(kOffBoard);
  Frames(3);
  EXPECT_EQ(signs().LabelOnOffer(stack), "") << "gliding back";
  Advance(1);
  EXPECT_EQ(signs().LabelOnOffer(stack), "2");
}

TEST_F(PlayGuidesTest, LockedCellsShowWhatOpensThem) {
  StartInfo paid;
  paid.Coordinates = {2, 0};
  paid.isLocked = true;
  paid.unlockWithAd = true;
  Play({ScoreLock(0, 0, 22), paid, Stone(1, 0)});
  EXPECT_EQ(signs().ShownOn(Cell(0, 0)), SignKind::ScoreLock);
  EXPECT_EQ(Label(0, 0), "22");
  EXPECT_EQ(signs().ShownOn(Cell(2, 0)), SignKind::AdLock);
  EXPECT_EQ(Label(2, 0), "WATCH");
  EXPECT_EQ(signs().ShownOn(Cell(1, 0)), SignKind::None) << "a stone opens with nothing";
  CanvasManager::instance->UpdateScoreText(22);
  Frames(1);
  EXPECT_EQ(signs().ShownOn(Cell(0, 0)), SignKind::None);
}

// Every text that explains the rules reads against what it sits on: 4.5:1, or 3:1 for big text.
TEST_F(PlayGuidesTest, EveryGuideTextStandsOutFromItsBack) {
  values.BlastObjectiveAmount = 2;
  Play({Filled(0, 0, {G}), Filled(1, 1, {R, R, R}), ScoreLock(2, 2, 40)});
  ASSERT_TRUE(signs().ShowsFull(Cell(1, 1)));
  ScorePopups::instance->Show(Cell(0, 0).GetCenter(), 10);
  Frames(1);
  // The texts on screen now, against their backs.
  const auto check = [this] {
    std::set<std::string> seen;
    for (hive::Text* label : world().FindObjectsOfType<hive::Text>()) {
      if (!IsGuide(*label) || label->text.empty()) continue;
      SCOPED_TRACE(label->gameObject().name + " '" + label->text + "'");
      EXPECT_GE(Contrast(label->color, BackOf(*label)), label->fontSize >= 56 ? 3.0 : 4.5);
      seen.insert(label->gameObject().name);
    }
    return seen;
  };
  // The result cards are there, unseen, from the start.
  EXPECT_EQ(check(), (std::set<std::string>{"Count", "Number", "Amount", "Line", "Score", "Reason"}));
  game().EndGame(true);
  Advance(1.0);
  ASSERT_TRUE(ending().cashLine->activeInHierarchy());
  EXPECT_EQ(check(), (std::set<std::string>{"Score", "Amount", "Reason"}));
}

// The first level's hand shows a drag until the first placement, which it does not get in the way of;
// the line about blasts stays until the first blast. Neither comes back, nor shows on later levels.
TEST_F(PlayGuidesTest, TheFirstLevelTeachesOnceAndLetsThePointerThrough) {
  Play();
  EXPECT_TRUE(tutorial().showsHand());
  ASSERT_TRUE(tutorial().showsHint());
  EXPECT_EQ(tutorial().hintText->text, "Stack 10 of one colour to clear them");
  EXPECT_EQ(Tutorial::HintFor(3), "Stack 4 of one colour to clear them");

  const size_t tiles = InSlot(1)->CurrentTiles().size();
  DragToCell(1, 1, 1);
  EXPECT_EQ(Cell(1, 1).hexagons.size(), tiles) << "the drag went through the hand";
  Frames(1);
  EXPECT_FALSE(tutorial().showsHand());
  EXPECT_EQ(ReadPref(Tutorial::PlacedKey), 1);
  EXPECT_TRUE(tutorial().showsHint());

  Place(0, 0, {P, P, P, P, P, P, P, P, P, P});
  Settle();
  EXPECT_FALSE(tutorial().showsHint());
  EXPECT_EQ(ReadPref(Tutorial::BlastedKey), 1);

  world().scenes().LoadNow(kGameplaySceneIndex);
  Advance(1.5);
  StartLevel();
  Frames(2);
  EXPECT_FALSE(tutorial().showsHand());
  EXPECT_FALSE(tutorial().showsHint());
}

TEST_F(PlayGuidesTest, LaterLevelsTeachNothing) {
  WritePref(PrefKeys::CumulativeStages, 2);
  Play();
  Frames(2);
  EXPECT_FALSE(tutorial().showsHand());
  EXPECT_FALSE(tutorial().showsHint());
}

// At the end the stacks and the offer shrink away first; only then does the card come up and take taps.
TEST_F(PlayGuidesTest, TheCardComesUpOnceTheBoardHasGoneAndTellsTheResult) {
  Play({Filled(1, 1, {R, G})});
  CanvasManager::instance->UpdateScoreText(12);
  game().EndGame(true);
  Frames(1);
  hive::CanvasGroup& card = *ending().successCard;
  EXPECT_FLOAT_EQ(card.alpha, 0);
  EXPECT_FALSE(card.interactable);
  Advance(0.62);
  EXPECT_NEAR(Cell(1, 1).HexStackParent->localScale.x, 0, 1e-3);
  for (const auto& stack : spawner().stacks) EXPECT_NEAR(stack->transform().localScale.x, 0, 1e-3);
  EXPECT_TRUE(card.interactable);
  Advance(0.4);
  EXPECT_FLOAT_EQ(card.alpha, 1);
  EXPECT_EQ(ending().scoreText->text, "SCORE 12");
  EXPECT_EQ(ending().cashText->text, "+10");
  EXPECT_TRUE(ending().cashLine->activeInHierarchy());
}

TEST_F(PlayGuidesTest, TheFailCardSaysWhy) {
  Play();
  game().EndGame(false);
  Advance(1.0);
  EXPECT_FLOAT_EQ(ending().failCard->alpha, 1);
  EXPECT_FLOAT_EQ(ending().successCard->alpha, 0);
  EXPECT_EQ(TextNamed("Reason")->text, "No free cell");
  EXPECT_TRUE(TextNamed("Reason")->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace stackhive::test
