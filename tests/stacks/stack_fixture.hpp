#pragma once
#include <string>

#include "engine/services/recording_audio.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/services/services.hpp"
#include "game/gameplay_fixture.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive::test {

// The play scene with its offer in place, and the pointer moves a player makes with it.
class StackTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The view cuts to the play camera, so a screen point keeps meaning the same board point.
    values.cameraBlend = 0;
  }

  // Loads the scene and waits for the offer to settle into its slots, without starting the level.
  void Open(std::vector<StartInfo> entries = {}) {
    LoadWith(std::move(entries));
    Advance(1.5);
  }
  void Play(std::vector<StartInfo> entries = {}) {
    Open(std::move(entries));
    StartLevel();
    Frames(1);
  }

  InputManager& input() { return *InputManager::instance; }
  StackSpawner& spawner() { return *StackSpawner::instance; }
  hive::RecordingAudio& audio() { return dynamic_cast<hive::RecordingAudio&>(*world().services().audio); }
  hive::RecordingHaptics& haptics() { return dynamic_cast<hive::RecordingHaptics&>(*world().services().haptics); }

  int Plays(const std::string& clip) {
    int n = 0;
    for (const hive::AudioPlay& play : audio().played()) n += play.clip == clip ? 1 : 0;
    return n;
  }
  int Knocks() { return Plays("Knock"); }
  int Pops() { return static_cast<int>(haptics().count(hive::HapticKind::Pop)); }

  // The offered stack whose home is slot 1 to 3, if it has not been placed.
  PickableStack* InSlot(int slot) {
    const hive::Vector3 home = spawner().spawnPoints[static_cast<size_t>(slot)]->position();
    for (auto& stack : spawner().stacks) {
      if (stack && (stack->_startPos - home).sqrMagnitude() < 1e-6f) return stack.get();
    }
    return nullptr;
  }
  // Where the pointer grips a stack: a little above its foot.
  hive::Vector2 GripOf(const PickableStack& stack) {
    return ScreenPointOf(stack.transform().position() + hive::Vector3(0, 0.35f, 0));
  }
  // Where the pointer carries a stack over the cell: a little below it on the screen.
  hive::Vector2 OverCell(int x, int y) {
    hive::Vector2 screen;
    EXPECT_TRUE(Carrier().PointerFor(GridManager::CellPosition(x, y), screen));
    return screen;
  }
  // Every offered stack is carried the same way.
  const StackFollower& Carrier() {
    for (auto& stack : spawner().stacks) {
      if (stack) return *stack->GetComponent<StackFollower>();
    }
    ADD_FAILURE() << "no stack is offered";
    return *world().FindObjectOfType<StackFollower>();
  }
  // Well away from the board and the offer.
  static constexpr hive::Vector2 kOffBoard{1000, 1880};

  // Slides the held pointer to `to` over `steps` frames.
  void MoveTo(hive::Vector2 to, int steps = 8) {
    const hive::Vector2 from = world().input().pointerPosition();
    for (int k = 1; k <= steps; ++k) {
      world().input().MovePointer(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
      Frames(1);
    }
  }
  void Grab(const PickableStack& stack) { Press(GripOf(stack)); }
  // Presses on a stack, carries it to `to` and lets go there.
  void Drag(const PickableStack& stack, hive::Vector2 to) {
    Grab(stack);
    MoveTo(to);
    Release(to);
  }
  void DragToCell(int slot, int x, int y) { Drag(*InSlot(slot), OverCell(x, y)); }

  static float Scale(const CellController& cell) { return cell.transform().localScale.x; }
  // Where the carrier puts a held stack once risen, for the pointer as it stands.
  hive::Vector3 CarriedTo(const PickableStack& stack) { return stack.GetComponent<StackFollower>()->LookOrigin(); }
};

}  // namespace stackhive::test
