/*
 * Checks that the preview under a carried stack agrees with what a drop there would do. A table
 * gives the board, the carried tiles and the blast threshold, along with the expected decision;
 * one loop plays the level anew for each row and holds the stack over cell (1, 1). It then
 * compares the preview's reported state with the markers active beneath its transform. The row
 * ends by leaving the board, returning and letting go, after which no marker may remain.
 */
#include "stacks/drop_preview.hpp"

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.hpp"
#include "stacks/stack_fixture.hpp"

namespace stackhive::test {
namespace {

using merge_rule::Move;
using Shows = DropPreview::Shows;
using Direction = GridManager::TransferType;

class DropPreviewTest : public StackTest {
 protected:
  DropPreview& preview() { return *world().FindObjectOfType<DropPreview>(); }
  // The preview's markers of that name now showing.
  std::vector<hive::GameObject*> Showing(const std::string& name) {
    std::vector<hive::GameObject*> out;
    hive::Transform& root = preview().transform();
    for (int i = 0; i < root.childCount(); ++i) {
      hive::GameObject& marker = root.GetChild(i)->gameObject();
      // Only active children count, so a marker that exists but is hidden is taken as not showing.
      if (marker.name == name && marker.activeSelf()) out.push_back(&marker);
    }
    return out;
  }
  // Carries the stack of slot 1, made of `kinds`, over `to` and holds it there.
  void CarryOver(const Kinds& kinds, hive::Vector2 to) {
    // Slot 1 must still hold its stack, since the pointer is followed unchecked. The tiles are
    // swapped before the grab, so the stack is carried with its new kinds from the start.
    PickableStack& stack = *InSlot(1);
    stack.ReplaceTiles(kinds);
    Frames(1);
    Grab(stack);
    MoveTo(to);
    Advance(0.3);
  }
  // Gives board coordinates, as the decision's partner uses them, and not a screen point as
  // OverCell does.
  static hive::Vector2 At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
};

struct Over {
  const char* name;
  std::vector<StartInfo> board;
  Kinds carried;
  // Becomes the blast threshold. At 20 none of these small stacks can blast, which leaves the
  // transfer rules to decide; at 3 the run of four carried tiles blasts at once.
  int threshold;
  Shows shows;
  Move move;
  // Compared only when the move is a transfer; the other rows carry a filler.
  Direction direction;
  // The neighbours that glow; the first transfer's partner is the first of them.
  std::vector<hive::Vector2> glowing;
};

// The stack is carried over cell (1, 1); (1, 0) and (2, 1) are among its neighbours.
TEST_F(DropPreviewTest, OverEachKindOfPlaceThePreviewShowsWhatLettingGoWouldDo) {
  // In the third row both neighbours have R on top, like the carried {G, R}. The one at (1, 0) is
  // pure and the one at (2, 1) is mixed, so the mixed one becomes the partner and is listed first,
  // while both glow.
  const std::vector<Over> cases = {
      {"a pure stack beside a matching top takes",
       {Filled(1, 0, {B, R})},
       {R},
       20,
       Shows::Ghost,
       Move::Transfer,
       Direction::Take,
       {At(1, 0)}},
      {"a mixed stack beside one matching top sends",
       {Filled(1, 0, {R})},
       {B, R},
       20,
       Shows::Ghost,
       Move::Transfer,
       Direction::Send,
       {At(1, 0)}},
      {"a mixed stack takes from the first mixed of two",
       {Filled(1, 0, {R}), Filled(2, 1, {Y, R})},
       {G, R},
       20,
       Shows::Ghost,
       Move::Transfer,
       Direction::Take,
       {At(2, 1), At(1, 0)}},
      {"a run that blasts at once",
       {Filled(1, 0, {G})},
       {R, R, R, R},
       3,
       Shows::Ghost,
       Move::Blast,
       Direction::Take,
       {}},
      {"no matching top", {Filled(1, 0, {G})}, {R, B}, 20, Shows::Ghost, Move::Nothing, Direction::Take, {}},
      {"an occupied cell", {Filled(1, 1, {G, G})}, {R}, 20, Shows::Refusal, Move::Nothing, Direction::Take, {}},
      {"a stone", {Stone(1, 1)}, {R}, 20, Shows::Refusal, Move::Nothing, Direction::Take, {}},
      {"a hole", {Hole(1, 1)}, {R}, 20, Shows::Refusal, Move::Nothing, Direction::Take, {}},
  };
  for (const Over& c : cases) {
    // Set before the level is played, so that the board is loaded with this row's threshold in
    // force.
    values.BlastObjectiveAmount = c.threshold;
    Play(c.board);
    CarryOver(c.carried, OverCell(1, 1));
    const DropPreview& p = preview();
    ASSERT_EQ(p.shows(), c.shows) << c.name;
    // The place is reported for a refusal too, even over a hole, where no cell object stands.
    EXPECT_EQ(p.place(), At(1, 1)) << c.name;
    EXPECT_EQ(Showing("Refusal").size(), c.shows == Shows::Refusal ? 1u : 0u) << c.name;
    EXPECT_EQ(Showing("Ghost").size(), c.shows == Shows::Ghost ? 1u : 0u) << c.name;
    EXPECT_EQ(p.decision().move, c.move) << c.name;
    EXPECT_EQ(Showing("Glow").size(), c.glowing.size()) << c.name;
    if (c.shows == Shows::Ghost) {
      // The copy stands on the cell, tile for tile, see-through.
      const hive::Transform& ghost = Showing("Ghost").front()->transform();
      EXPECT_LT((ghost.position() - Cell(1, 1).HexStackParent->position()).magnitude(), 1e-4f) << c.name;
      ASSERT_EQ(ghost.childCount(), static_cast<int>(c.carried.size())) << c.name;
      for (int i = 0; i < ghost.childCount(); ++i) {
        EXPECT_LT(ghost.GetChild(i)->gameObject().GetComponent<hive::MeshRenderer>()->material->color.a, 1.0f);
      }
    }
    EXPECT_EQ(Showing("Arrow").size(), c.move == Move::Transfer ? 1u : 0u) << c.name;
    // The run that blasts is lit, over a glowing cell.
    EXPECT_EQ(Showing("Run").size(), c.move == Move::Blast ? 1u : 0u) << c.name;
    EXPECT_EQ(Showing("Burst").size(), c.move == Move::Blast ? 1u : 0u) << c.name;
    // A transfer row names at least one glowing neighbour, so reading the first is valid here; the
    // blast row has none.
    if (c.move == Move::Transfer) {
      EXPECT_EQ(p.decision().direction, c.direction) << c.name;
      EXPECT_EQ(p.decision().partner, c.glowing.front()) << c.name;
      // The arrow points from the giver to the receiver.
      const hive::Vector3 here = Cell(1, 1).transform().position();
      const hive::Vector3 there =
          Cell(static_cast<int>(c.glowing[0].x), static_cast<int>(c.glowing[0].y)).transform().position();
      const hive::Vector3 flow = c.direction == Direction::Take ? here - there : there - here;
      // A positive dot product asks only that the arrow lean towards the receiver, less than 90
      // degrees off, and not that it line up exactly.
      EXPECT_GT(hive::Vector3::Dot(Showing("Arrow").front()->transform().forward(), flow), 0) << c.name;
    }

    // Off the board, and once the stack is let go, it shows nothing.
    MoveTo(kOffBoard, 1);
    EXPECT_EQ(preview().shows(), Shows::Nothing) << c.name;
    // Brings the preview back before the release, so that the emptiness checked next comes from
    // letting go and not from having left the board.
    MoveTo(OverCell(1, 1), 1);
    Release(OverCell(1, 1));
    EXPECT_EQ(preview().shows(), Shows::Nothing) << c.name;
    for (const char* marker : {"Ghost", "Glow", "Run", "Burst", "Refusal", "Arrow"}) {
      EXPECT_TRUE(Showing(marker).empty()) << c.name << ": " << marker;
    }
  }
}

}  // namespace
}  // namespace stackhive::test
