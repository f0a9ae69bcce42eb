#include "engine/camera/camera.hpp"
#include "stacks/stack_fixture.hpp"

namespace stackhive::test {
namespace {

class PickingTest : public StackTest {
 protected:
  // Holds the pointer still while the stack rises, then for `frames` frames, checking every frame that the
  // stack is where the pointer carries it.
  void ExpectCarried(const PickableStack& stack, int frames) {
    Advance(stack.GetComponent<StackFollower>()->liftDuration);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const float off = (stack.transform().position() - CarriedTo(stack)).magnitude();
      if (off > 1e-3f) {
        ADD_FAILURE() << "frame " << i << ": the stack is " << off << " away from the pointer";
        return;
      }
    }
  }
};

TEST_F(PickingTest, APressOnAStackPicksItAndLocksOutEveryOther) {
  Play();
  PickableStack& first = *InSlot(1);
  PickableStack& second = *InSlot(2);
  const hive::Vector3 home = second.transform().position();
  Grab(first);
  EXPECT_TRUE(first.IsPicked);
  EXPECT_TRUE(input().blockPicking);

  // Let go and press the next stack within one frame: the lock still stands when the press is read,
  // so the second stack is not taken up (to be dropped at once and glide home).
  world().input().ReleasePointer(kOffBoard);
  world().input().PressPointer(GripOf(second));
  Frames(1);
  EXPECT_FALSE(first.IsPicked);
  EXPECT_FALSE(input().blockPicking);
  Frames(5);
  EXPECT_FALSE(second.IsPicked);
  EXPECT_EQ(second.transform().position(), home);

  Release(GripOf(second));
  Advance(0.6);
  input().SetBlockPicking(true);
  Grab(second);
  EXPECT_FALSE(second.IsPicked);
  EXPECT_FALSE(first.IsPicked);
  Release(GripOf(second));
  input().SetBlockPicking(false);
  Grab(second);
  EXPECT_TRUE(second.IsPicked);
}

TEST_F(PickingTest, OnlyAStackOnThePickableLayerWithin300UnitsIsTaken) {
  Play();
  PickableStack& stack = *InSlot(2);
  const hive::Vector2 screen = GripOf(stack);
  const hive::Ray view = hive::Camera::main()->ScreenPointToRay(hive::Vector3(screen));
  // The grip's centre this far along the view ray; the ray meets the collider half a unit sooner.
  auto putAt = [&](float distance) {
    stack.transform().SetPosition(view.GetPoint(distance) - hive::Vector3(0, 0.35f, 0));
  };
  struct Case {
    const char* what;
    float distance;
    int layer;
    bool picked;
  };
  const int pickable = stack.gameObject().layer;
  for (const Case& c : {Case{"near, other layer", 20, 0, false}, Case{"beyond reach", 301, pickable, false},
                        Case{"just within reach", 299, pickable, true}}) {
    putAt(c.distance);
    stack.gameObject().layer = c.layer;
    Press(screen);
    EXPECT_EQ(stack.IsPicked, c.picked) << c.what;
    EXPECT_EQ(input().blockPicking, c.picked) << c.what;
    Release(kOffBoard);
    Advance(0.6);
  }
}

TEST_F(PickingTest, PressesOutsideALevelPickNothing) {
  Open();
  PickableStack& stack = *InSlot(2);
  // The first press lands on the start surface: it starts the level, and that is all it does.
  Grab(stack);
  EXPECT_TRUE(game().isLevelActive);
  EXPECT_FALSE(stack.IsPicked);
  EXPECT_FALSE(input().blockPicking);
  Release(GripOf(stack));

  game().EndGame(true);
  Grab(stack);
  EXPECT_FALSE(stack.IsPicked);
  EXPECT_FALSE(input().blockPicking);
}

TEST_F(PickingTest, AStackHeldWhenTheLevelEndsIsStillPlaced) {
  Play();
  PickableStack& stack = *InSlot(1);
  const size_t tiles = stack.CurrentTiles().size();
  Grab(stack);
  MoveTo(OverCell(2, 0));
  game().EndGame(false);
  Release(OverCell(2, 0));
  EXPECT_EQ(Cell(2, 0).hexagons.size(), tiles);
  EXPECT_FALSE(input().blockPicking);
}

TEST_F(PickingTest, AStackGlidingBackCanBeTakenAgainAndFollowsThePointer) {
  Play();
  PickableStack& stack = *InSlot(3);
  Drag(stack, kOffBoard);
  Frames(8);
  ASSERT_GT((stack.transform().position() - stack._startPos).magnitude(), 0.5f);

  Grab(stack);
  EXPECT_TRUE(stack.IsPicked);
  MoveTo(OverCell(0, 2), 3);
  ExpectCarried(stack, 30);

  // Let go off the board and take it again in the very next frame.
  MoveTo(kOffBoard, 1);
  Release(kOffBoard);
  Grab(stack);
  ASSERT_TRUE(stack.IsPicked);
  MoveTo(OverCell(0, 2), 3);
  ExpectCarried(stack, 30);
  Release(OverCell(0, 2));
  EXPECT_FALSE(Cell(0, 2).hexagons.empty());
}

TEST_F(PickingTest, AStackStillArrivingCanBeTakenAndFollowsThePointer) {
  LoadWith({});
  StartLevel();
  // Half-way through the offer's entrance the first stack is on its way to its slot.
  Advance(0.5);
  PickableStack& stack = *InSlot(1);
  Grab(stack);
  ASSERT_TRUE(stack.IsPicked);
  MoveTo(OverCell(1, 0), 3);
  ExpectCarried(stack, 60);
}

}  // namespace
}  // namespace stackhive::test
