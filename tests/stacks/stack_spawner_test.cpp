/*
 * Drives the playing field through simulated drags, taps and raw events and checks what the three
 * slots offer afterwards. A refill is recognised by comparing stack pointers and handles taken
 * before it with those found after it, and the contents by reading tile textures as bottom-first
 * runs. The colour tests skip merging: they fire score updates directly and watch the spawner's
 * colour count. The ad test goes through the respawn button and the local ad network, and reads
 * the analytics log to see whether a replacement was counted.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_analytics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "hud/ui_manager.hpp"
#include "services/ads_manager.hpp"
#include "stacks/stack_fixture.hpp"
#include "support/case_names.hpp"

namespace stackhive::test {
namespace {

class StackSpawnerTest : public StackTest {
 protected:
  std::vector<PickableStack*> Offer() { return {InSlot(1), InSlot(2), InSlot(3)}; }

  // Reports every offered stack as placed, as their hand-overs would, and removes them.
  void PlaceWholeOffer() {
    // Copied first because the last placement refills spawner().stacks from within its event,
    // which would upset a loop running over that container.
    std::vector<PickableStack*> old;
    for (auto& s : spawner().stacks) old.push_back(s.get());
    for (PickableStack* s : old) {
      input().TriggerStackPlacedOnGridEvent(s);
      hive::Destroy(&s->gameObject());
    }
    Frames(1);
  }

  static Kinds KindsOf(const PickableStack& stack) {
    Kinds k;
    for (const HexagonController* h : stack.CurrentTiles()) k.push_back(h->texture);
    return k;
  }

  // Fires the update event alone, so a test can choose any score without playing for it.
  void RaiseScore(int score) { CanvasManager::instance->ScoreUpdatedEvent.Invoke(score); }
};

// Runs of one colour, bottom first.
std::vector<std::pair<TextureEnum, int>> Runs(const Kinds& kinds) {
  std::vector<std::pair<TextureEnum, int>> runs;
  for (TextureEnum k : kinds) {
    // Only neighbours are joined: {2, 2, 3} gives (2,2), (3,1), while {2, 3, 2} gives three runs,
    // which lets a caller notice a colour that comes back.
    if (!runs.empty() && runs.back().first == k) {
      ++runs.back().second;
    } else {
      runs.emplace_back(k, 1);
    }
  }
  return runs;
}

TEST_F(StackSpawnerTest, OnlyTheLastPlacementRefillsAndItRefillsEverySlotInsideTheHandOver) {
  Play();
  const std::vector<PickableStack*> first = Offer();
  // Handles as well as addresses: a fresh stack may be made where a placed one was freed.
  const std::vector<hive::Ref<PickableStack>> firstOffer(first.begin(), first.end());
  DragToCell(1, 0, 0);
  Settle();
  EXPECT_EQ(Offer(), (std::vector<PickableStack*>{nullptr, first[1], first[2]}));
  DragToCell(2, 2, 0);
  Settle();
  EXPECT_EQ(Offer(), (std::vector<PickableStack*>{nullptr, nullptr, first[2]}));
  ASSERT_TRUE(grid().BoardAtRest());

  // The flags start as the opposite of what is expected and the offer starts empty, so a handler
  // that never ran cannot pass.
  struct Seen {
    std::vector<PickableStack*> offer;
    bool cellTaken = true;
    bool atRest = false;
  } seen;
  CellController& target = Cell(1, 2);
  // Takes its picture during the event itself; a full offer here means the refill was already done
  // when this handler ran, not on a later frame.
  input().StackPlacedOnGridEvent.Add(caller, [&](PickableStack*) {
    seen.offer = Offer();
    seen.cellTaken = target.isOccupied;
    seen.atRest = grid().BoardAtRest();
  });
  DragToCell(3, 1, 2);
  // Fatal, since the slot loop at the end indexes this vector.
  ASSERT_EQ(seen.offer.size(), 3u);
  for (PickableStack* s : seen.offer) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::find(firstOffer.begin(), firstOffer.end(), s), firstOffer.end());
    EXPECT_FALSE(s->CurrentTiles().empty());
  }
  // Inside the hand-over the cell is still free and the board at rest; the merge shows only once
  // the drag has returned, so the refill comes before it.
  EXPECT_FALSE(seen.cellTaken);
  EXPECT_TRUE(seen.atRest);
  EXPECT_TRUE(target.merging());
  EXPECT_FALSE(grid().BoardAtRest());
  // Still the same three stacks, so the hand-over refilled once and not again.
  EXPECT_EQ(Offer(), seen.offer);
  Advance(1.5);
  EXPECT_EQ(world().FindObjectsOfType<PickableStack>().size(), 3u);
  for (int slot = 1; slot <= 3; ++slot) {
    // Spawn points are indexed by slot number and the offer from zero: slot 1 pairs spawnPoints[1]
    // with offer[0].
    const hive::Vector3 home = spawner().spawnPoints[static_cast<size_t>(slot)]->position();
    EXPECT_LT((seen.offer[static_cast<size_t>(slot - 1)]->transform().position() - home).magnitude(), 1e-4f);
  }
}

// Score updates above a single low threshold, each widening the colours by one.
class NewStackTest : public StackSpawnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(NewStackTest, HoldOneToFourTilesInShortRunsOfDistinctColoursInPlay) {
  values.scoreTresholds = {10};
  Open();
  // Play starts with three colours and each 11 lies above the threshold of 10, so a parameter of 5
  // takes two updates (3, 4, 5) and 3 takes none.
  for (int colours = 3; colours < GetParam(); ++colours) RaiseScore(11);
  ASSERT_EQ(spawner().maxColorVarierty, GetParam());

  std::set<size_t> sizes;
  std::set<TextureEnum> seenColours;
  // Fixed seeds keep a failure repeatable; 3 seeds, 100 refills and 3 slots give 900 stacks for
  // each parameter.
  for (uint64_t seed : {3u, 17u, 2024u}) {
    world().random().Seed(seed);
    for (int refill = 0; refill < 100; ++refill) {
      PlaceWholeOffer();
      for (PickableStack* stack : Offer()) {
        const Kinds kinds = KindsOf(*stack);
        SCOPED_TRACE(::testing::PrintToString(kinds));
        ASSERT_GE(kinds.size(), 1u);
        ASSERT_LE(kinds.size(), 4u);
        sizes.insert(kinds.size());
        std::set<TextureEnum> runColours;
        for (auto [colour, length] : Runs(kinds)) {
          ASSERT_GE(static_cast<int>(colour), 1);
          ASSERT_LE(static_cast<int>(colour), GetParam());
          ASSERT_LE(length, 2);
          // The insert fails when an earlier run of this stack had the same colour.
          ASSERT_TRUE(runColours.insert(colour).second) << "a colour in two runs";
          seenColours.insert(colour);
        }
        // Three colours cannot fill four tiles without a pair.
        if (GetParam() == 3 && kinds.size() == 4) {
          ASSERT_LT(runColours.size(), 4u);
        }
      }
    }
  }
  // Gathered over all seeds, so a size that never turns up fails here even though each stack was
  // within bounds.
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3, 4}));
  EXPECT_EQ(static_cast<int>(seenColours.size()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Colours, NewStackTest, ::testing::Values(3, 4, 5));

// Scores and colours run in parallel, one expected count for each update. The name becomes the
// test's name through PrintTo, so it must be unique in the suite.
struct Widening {
  const char* name;
  std::vector<int> thresholds;
  std::vector<int> scores;
  std::vector<int> colours;  // in play after each score update
  friend void PrintTo(const Widening& c, std::ostream* os) { *os << c.name; }
};

class WideningTest : public StackSpawnerTest, public ::testing::WithParamInterface<Widening> {};

TEST_P(WideningTest, ColoursWidenOnlyStrictlyAboveTheThresholdAndStopAtFive) {
  values.scoreTresholds = GetParam().thresholds;
  Open();
  EXPECT_EQ(spawner().maxColorVarierty, 3);
  std::vector<int> colours;
  for (int score : GetParam().scores) {
    RaiseScore(score);
    colours.push_back(spawner().maxColorVarierty);
  }
  EXPECT_EQ(colours, GetParam().colours);
}

// With {60, 150}, the first 61 widens to 4 and the second changes nothing, as the next step needs
// more than 150. With {10} alone, the same threshold serves again: 11, 11 gives 4, 5, and 5 stays
// the cap.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, WideningTest,
    ::testing::Values(Widening{"EqualIsNotAbove", {10}, {3, 9, 10, 10}, {3, 3, 3, 3}},
                      Widening{"OneThresholdTwiceAbove", {10}, {11, 11, 12, 500}, {4, 5, 5, 5}},
                      Widening{"TwoThresholds", {60, 150}, {60, 61, 61, 150, 151, 152, 900}, {3, 4, 4, 4, 5, 5, 5}}),
    hive::test::PrintedName());

TEST_F(StackSpawnerTest, TheOfferIsReplacedOnlyAfterARewardedAdWatchedToTheEnd) {
  Play();
  Advance(1);  // the ad network has started and holds an ad
  // A cast to a reference throws if the world runs another service, so the test cannot go on with
  // the wrong one.
  auto& network = dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads);
  auto& analytics = dynamic_cast<hive::LocalAnalytics&>(*world().services().analytics);
  const hive::Vector2 button =
      UiManager::instance->respawnBtn->GetComponent<hive::RectTransform>()->GetScreenRect().center();
  const std::vector<PickableStack*> offer = Offer();
  // The handles turn false once their stacks are destroyed, when the raw pointers may no longer be
  // followed.
  std::vector<hive::Ref<PickableStack>> handles(offer.begin(), offer.end());
  std::vector<Kinds> kinds;
  for (PickableStack* s : offer) kinds.push_back(KindsOf(*s));
  auto spawnEvents = [&] {
    return std::count_if(analytics.events().begin(), analytics.events().end(),
                         [](const hive::AnalyticsEvent& e) { return e.name == "Rewarded_Spawn_Stack"; });
  };

  Tap(button);
  Advance(4);
  ASSERT_TRUE(network.onScreen());
  // Closes the ad before its end, the case that must earn nothing.
  ASSERT_TRUE(network.CloseNow());
  Advance(1);
  EXPECT_EQ(Offer(), offer);
  for (size_t i = 0; i < offer.size(); ++i) {
    EXPECT_TRUE(handles[i]);
    // Same pointers are not enough: the tiles could have been redrawn in place.
    EXPECT_EQ(KindsOf(*offer[i]), kinds[i]);
  }
  EXPECT_EQ(spawnEvents(), 0);

  // A stack still in the player's hand goes with the rest, and picking opens again.
  offer[0]->IsPicked = true;
  // Blocked on purpose, so that finding it open below is the work of the replacement.
  input().SetBlockPicking(true);
  Tap(button);
  ASSERT_TRUE(network.Finish());
  Frames(2);
  for (const auto& h : handles) EXPECT_FALSE(h);
  EXPECT_FALSE(input().blockPicking);
  EXPECT_EQ(spawnEvents(), 1);
  EXPECT_EQ(world().FindObjectsOfType<PickableStack>().size(), 3u);
  Settle();
  for (PickableStack* s : Offer()) {
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->CurrentTiles().empty());
  }
}

}  // namespace
}  // namespace stackhive::test
