/*
 * Follows a stack from the press that takes it to its landing on a cell or its glide home. The
 * tests drive a simulated pointer with Grab, MoveTo and Release, let frames or seconds pass, then
 * read the stack, the cells, the recorded sounds and haptic pops, and the ghost shown by
 * DropPreview. Refused drops run as one parameterized test over the kinds of cell that take no
 * stack. Settings in values are changed before Play, because Play loads the scene that uses them.
 */
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "stacks/drop_preview.hpp"
#include "stacks/stack_fixture.hpp"
#include "support/case_names.hpp"

namespace stackhive::test {
namespace {

using hive::Vector2;

class CarriedStackTest : public StackTest {
 protected:
  DropPreview& preview() { return *world().FindObjectOfType<DropPreview>(); }
  // Searches the direct children by name and returns null if there is no ghost, so callers first
  // check that the preview shows one.
  hive::GameObject* GhostOf() {
    hive::Transform& root = preview().transform();
    for (int i = 0; i < root.childCount(); ++i) {
      if (root.GetChild(i)->gameObject().name == "Ghost") return &root.GetChild(i)->gameObject();
    }
    return nullptr;
  }
  // Copies the textures in tile order, so they can still be compared once the tiles have moved or
  // the stack is gone.
  Kinds KindsOf(const PickableStack& stack) {
    Kinds k;
    for (const HexagonController* h : stack.CurrentTiles()) k.push_back(h->texture);
    return k;
  }
};

TEST_F(CarriedStackTest, KnocksAndVibratesOncePerCellEntered) {
  Play();
  Grab(*InSlot(2));
  EXPECT_EQ(Knocks(), 0);  // its slot lies off the board

  const Vector2 a = OverCell(1, 1);
  const Vector2 b = OverCell(2, 2);
  struct Step {
    const char* what;
    Vector2 to;
    int knocks;  // in all so far
  };
  // The totals show that entering counts, not staying or leaving: moving about within A stays at
  // 1, going off the board stays at 2, and coming back onto B makes 3 although B was the last cell
  // entered.
  const std::vector<Step> steps = {
      {"onto A", a, 1},      {"about within A", a + Vector2(12, -9), 1},
      {"onto B", b, 2},      {"off the board", kOffBoard, 2},
      {"back onto B", b, 3}, {"back onto A", a, 4},
  };
  for (const Step& step : steps) {
    // A single step keeps the pointer from stopping over cells in between, and the 20 frames show
    // that resting on a cell adds no more knocks.
    MoveTo(step.to, 1);
    Frames(20);
    EXPECT_EQ(Knocks(), step.knocks) << step.what;
    EXPECT_EQ(Pops(), step.knocks) << step.what;
  }
}

TEST_F(CarriedStackTest, ATakenStackRisesOverAFewFramesWhileItsLookFollowsThePointer) {
  Play();
  PickableStack& stack = *InSlot(2);
  const float lift = stack.GetComponent<StackFollower>()->liftDuration;
  const hive::Vector3 home = stack.transform().position();
  Grab(stack);
  EXPECT_LT((stack.transform().position() - home).magnitude(), 1e-4f) << "no jump when taken";
  float height = home.y;
  int rising = 0;
  for (double t = 0; t < lift; t += 1.0 / 60.0) {
    Frames(1);
    const float now = stack.transform().position().y;
    EXPECT_GE(now, height);
    // Counts frames that are higher than the last yet still below the carried height. A stack that
    // snapped up in one frame would count none.
    rising += now > height && now < CarriedTo(stack).y ? 1 : 0;
    height = now;
  }
  EXPECT_GT(rising, 2);
  // One frame beyond the lift, so rounding in the loop's sum cannot leave the rise unfinished.
  Frames(1);
  EXPECT_LT((stack.transform().position() - CarriedTo(stack)).magnitude(), 1e-4f);

  // Let go over a cell while still rising: the tiles go to the cell under the pointer.
  Release(kOffBoard);
  // Gives the glide home time to end, so the next grab starts from the slot.
  Advance(0.6);
  Grab(stack);
  MoveTo(OverCell(1, 1), 1);
  Release(OverCell(1, 1));
  EXPECT_FALSE(Cell(1, 1).hexagons.empty());
}

TEST_F(CarriedStackTest, AFreeCellUnderTheStackGrowsAndTheOthersShrinkBack) {
  Play();
  Grab(*InSlot(1));
  MoveTo(OverCell(0, 0));
  Advance(0.5);
  EXPECT_NEAR(Scale(Cell(0, 0)), 1.3f, 1e-3);
  MoveTo(OverCell(2, 1), 1);
  Advance(0.5);
  EXPECT_NEAR(Scale(Cell(2, 1)), 1.3f, 1e-3);
  // The cell left behind has to shrink within the same half second in which the new one grows.
  EXPECT_NEAR(Scale(Cell(0, 0)), 1.0f, 1e-3);
  MoveTo(kOffBoard, 1);
  Advance(0.5);
  EXPECT_NEAR(Scale(Cell(2, 1)), 1.0f, 1e-3);
}

enum class AtCell { Stone, ScoreLock, Occupied, Hole };

struct RefusedDrop {
  const char* name;
  AtCell at;  // what stands at (1, 1)
  // A cell that refuses the stack still knocks once when entered; a hole has no cell to enter and
  // stays silent.
  int knocks;
  friend void PrintTo(const RefusedDrop& c, std::ostream* os) { *os << c.name; }
};

class RefusedDropTest : public CarriedStackTest, public ::testing::WithParamInterface<RefusedDrop> {
 protected:
  static StartInfo Entry(AtCell at) {
    switch (at) {
      case AtCell::Stone:
        return Stone(1, 1);
      case AtCell::ScoreLock:
        return ScoreLock(1, 1, 22);
      case AtCell::Occupied:
        return Filled(1, 1, {R, R, B});
      case AtCell::Hole:
        return Hole(1, 1);
    }
    return {};
  }
};

TEST_P(RefusedDropTest, TheStackGlidesBackAndNothingMoves) {
  Play({Entry(GetParam().at)});
  PickableStack& stack = *InSlot(1);
  // Both lists are copied before the grab, to be compared after the glide back.
  const Kinds carried = KindsOf(stack);
  const Kinds held = Record(1, 1);
  // A hole has no cell object at all.
  CellController* cell = grid().RecordAt({1, 1})->CellObject ? &Cell(1, 1) : nullptr;
  Grab(stack);
  // Straight there, over no other cell.
  MoveTo(OverCell(1, 1), 1);
  Advance(0.5);
  EXPECT_EQ(Knocks(), GetParam().knocks);
  EXPECT_EQ(Pops(), GetParam().knocks);
  if (cell != nullptr) {
    EXPECT_NEAR(Scale(*cell), 1.0f, 1e-4);
  }

  Release(OverCell(1, 1));
  // Read before time passes: the hold and the picking lock end with the release itself, not with
  // the glide.
  EXPECT_FALSE(stack.IsPicked);
  EXPECT_FALSE(input().blockPicking);
  EXPECT_EQ(Plays("Drop"), 0);
  Advance(0.6);
  EXPECT_LT((stack.transform().position() - stack._startPos).magnitude(), 1e-4f);
  EXPECT_EQ(KindsOf(stack), carried);
  EXPECT_EQ(Record(1, 1), held);
  if (cell != nullptr) {
    EXPECT_EQ(Tiles(1, 1), held);
  }
  // Three stacks left means that the refused one was neither used up nor replaced.
  EXPECT_EQ(spawner().stacks.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cells, RefusedDropTest,
                         ::testing::Values(RefusedDrop{"Stone", AtCell::Stone, 1},
                                           RefusedDrop{"ScoreLock", AtCell::ScoreLock, 1},
                                           RefusedDrop{"Occupied", AtCell::Occupied, 1},
                                           RefusedDrop{"Hole", AtCell::Hole, 0}),
                         hive::test::PrintedName());

TEST_F(CarriedStackTest, ReleasedOverAFreeCellTheTilesSettleThereAndTheStackGoes) {
  // The height between neighbouring tiles, set before Play. The four tiles below must end at 0,
  // 0.3, 0.6 and 0.9.
  values.VERTICAL_PLACEMENT_OFFSET = 0.3f;
  Play();
  PickableStack* stack = InSlot(2);
  stack->ReplaceTiles({G, G, B, R});
  const Kinds carried = KindsOf(*stack);
  const std::vector<HexagonController*> tiles = stack->CurrentTiles();
  // The stack object is destroyed after the drop. The Ref turns false then, which the raw pointer
  // could not show.
  const hive::Ref<PickableStack> handle(stack);
  std::vector<PickableStack*> placed;
  input().StackPlacedOnGridEvent.Add(caller, [&placed](PickableStack* s) { placed.push_back(s); });

  Grab(*stack);
  MoveTo(OverCell(1, 1));
  Release(OverCell(1, 1));
  CellController& cell = Cell(1, 1);
  EXPECT_TRUE(cell.isOccupied);
  EXPECT_EQ(Tiles(1, 1), carried);
  EXPECT_EQ(Record(1, 1), carried);
  EXPECT_EQ(Plays("Drop"), 1);
  EXPECT_EQ(placed, std::vector<PickableStack*>{stack});
  EXPECT_FALSE(input().blockPicking);
  // The emptied stack lingers for a moment, and without its collider a press cannot hit it.
  EXPECT_FALSE(stack->GetComponent<hive::Collider>()->enabled());
  EXPECT_TRUE(cell.merging());

  // The stack object must outlast the first 0.05 seconds and be gone by 0.12.
  Advance(0.05);
  EXPECT_TRUE(handle);
  Advance(0.07);
  EXPECT_FALSE(handle);
  Advance(0.2);
  // Compares pointers, so the cell must hold the very same tile objects in the same order, not
  // copies.
  ASSERT_EQ(cell.hexagons, tiles);
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(&tiles[i]->transform().parent()->gameObject(), &cell.HexStackParent->gameObject());
    const hive::Vector3 at = tiles[i]->transform().localPosition;
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.y, 0.3f * static_cast<float>(i), 1e-4) << "tile " << i;
    EXPECT_NEAR(at.z, 0, 1e-4);
  }
  EXPECT_NEAR(Scale(cell), 1.0f, 1e-4);
  EXPECT_EQ(placed.size(), 1u);
}

struct Carry {
  const char* name;
  // The pointer stands on this board point: a cell's middle and an offset from it, in world units.
  int x, y;
  hive::Vector2 offset;
};

// The stack lands on the cell the camera sees under its foot, wherever the pointer is: the same cell
// the camera's line of sight through the foot meets. The stack floats within a cell above the pointer,
// and the copy of it on that cell is no bigger than it and fainter.
TEST_F(CarriedStackTest, TheStackLandsOnTheCellTheCameraSeesUnderItsFoot) {
  values._gridSizeX = 5;
  values._gridSizeY = 7;
  const std::vector<Carry> cases = {
      {"on the middle of a cell", 2, 3, {0, 0}},
      {"a little left of a middle", 1, 2, {-0.3f, 0.1f}},
      {"on the line between two rows", 3, 4, {0, 0.47f}},
      {"where three cells meet", 2, 5, {0.42f, -0.24f}},
      {"on the board's near row", 1, 6, {0, 0}},
      {"below the board's near row", 2, 6, {0, -0.6f}},
      {"on the left edge", 0, 3, {-0.45f, 0}},
      {"on the far row", 2, 0, {0, 0}},
      {"on a tall stack", 4, 3, {0, 0}},
      {"on the cell below a tall stack", 4, 4, {0, 0}},
  };
  for (const Carry& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case loads a fresh board, since a landed stack would change the next one. The two
    // nine-tile stacks at (4, 2) and (4, 3) serve the tall-stack cases.
    Play({Filled(4, 2, Kinds(9, B)), Filled(4, 3, Kinds(9, G))});
    PickableStack& stack = *InSlot(2);
    // The offset's y is applied to world z, as the board lies flat: {0, -0.6} moves the point 0.6
    // towards the near side.
    const hive::Vector3 spot = GridManager::CellPosition(c.x, c.y) + hive::Vector3(c.offset.x, 0, c.offset.y);
    const hive::Vector2 pointer = ScreenPointOf(spot);
    Grab(stack);
    MoveTo(pointer);
    Advance(0.3);

    // The camera's line of sight through the foot, onwards to the board.
    const hive::Camera& camera = *hive::Camera::main();
    const hive::Vector3 foot = stack.transform().position();
    const hive::Vector3 eye = camera.transform().position();
    hive::RaycastHit hit;
    CellController* seen = nullptr;
    // The ray starts at the foot and runs on along the line from the eye, testing just the Cell
    // layer. If it misses, seen stays null and the stack must report no cell either.
    if (hive::Physics::Raycast({foot, (foot - eye).normalized()}, hit, 100, hive::LayerMask::GetMask("Cell"))) {
      // The collider that is hit sits two levels below the object with the CellController.
      seen = hit.transform()->parent()->parent()->gameObject().GetComponent<CellController>();
    }
    EXPECT_EQ(stack.lookedAt(), seen);
    if (seen != nullptr) {
      EXPECT_EQ(preview().place(), seen->GetCoordinates());
    }
    // Above the pointer on the screen, by less than a row of cells.
    const float above = camera.WorldToScreenPoint(foot).y - pointer.y;
    // The height of one row on the screen, measured between rows 2 and 3 in the pointer's column.
    const float row =
        ScreenPointOf(GridManager::CellPosition(c.x, 2)).y - ScreenPointOf(GridManager::CellPosition(c.x, 3)).y;
    EXPECT_GT(above, 0);
    EXPECT_LT(above, row);
    const bool lands = seen != nullptr && CanTakeStack(*seen);
    // Checked both ways: a ghost where the stack can land and none elsewhere. It is an ASSERT
    // because the ghost is dereferenced next.
    ASSERT_EQ(preview().shows() == DropPreview::Shows::Ghost, lands);
    if (lands) {
      const hive::GameObject& ghost = *GhostOf();
      EXPECT_LE(ghost.transform().lossyScale().x, stack.transform().lossyScale().x + 1e-5f);
      for (int i = 0; i < ghost.transform().childCount(); ++i) {
        const auto* look = ghost.transform().GetChild(i)->gameObject().GetComponent<hive::MeshRenderer>();
        EXPECT_LE(look->material->color.a, 0.35f) << "clearly fainter than the stack";
      }
    }
    // Taken before the release, because a stack that lands is destroyed. After settling, the stack
    // is read again just in the branch where it went back.
    const Kinds carried = KindsOf(stack);
    Release(pointer);
    Settle();
    if (lands) {
      EXPECT_EQ(Record(static_cast<int>(seen->GetCoordinates().x), static_cast<int>(seen->GetCoordinates().y)),
                carried);
    } else {
      EXPECT_EQ(KindsOf(stack), carried) << "it went back";
    }
  }
}

TEST_F(CarriedStackTest, AReleaseWithNoStackHeldDoesNothingEvenOverAStack) {
  Play();
  PickableStack& stack = *InSlot(3);
  const hive::Vector3 home = stack.transform().position();
  // The press happens on empty space and the pointer then slides onto the stack, so passing over a
  // stack while pressed must not pick it.
  Press(kOffBoard);
  MoveTo(GripOf(stack));
  Release(GripOf(stack));
  Advance(0.6);
  EXPECT_FALSE(stack.IsPicked);
  EXPECT_FALSE(input().blockPicking);
  EXPECT_EQ(stack.transform().position(), home);
  // Counts cannot be negative, so a sum of zero means neither sound was played.
  EXPECT_EQ(Knocks() + Plays("Drop"), 0);
}

}  // namespace
}  // namespace stackhive::test
