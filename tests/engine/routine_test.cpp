/*
 * Tests when coroutine routines start, resume and end. A component's routines leave notes in a
 * list of strings; the tests start them, step the world by frames or seconds, and compare the list
 * and the count of routines still running. The middle tests cover the ways a routine is cut short:
 * its object is deactivated or destroyed, it is stopped by hand, or it throws. The last one
 * repeats a timed wait with several frame lengths on a host of its own.
 */
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// The routines are member functions and write to the steps of the object they were called on,
// which need not be the one that starts them.
class Runner : public Component {
 public:
  std::vector<std::string> steps;

  // The note before the wait shows when the body began; the one after it carries the frame in
  // which it resumed.
  Routine Waits(float seconds) {
    steps.push_back("begin");
    co_await WaitForSeconds(seconds);
    steps.push_back("after wait @" + std::to_string(Time::frameCount()));
  }
  Routine Frames() {
    co_await NextFrame();
    steps.push_back("frame " + std::to_string(Time::frameCount()));
  }
  // Reads the flag through the pointer at each check, so the flag must outlive the routine.
  Routine Until(const bool* flag) {
    co_await WaitUntil(*this, [flag] { return *flag; });
    steps.push_back("until");
  }
  Routine Realtime() {
    co_await WaitForSecondsRealtime(1.0f);
    steps.push_back("real");
  }
  // Waits on the handle of a second routine, so its note comes after both notes of the inner one.
  Routine Parent() {
    co_await StartCoroutine(Waits(0.1f));
    steps.push_back("parent done");
  }
};

class RoutineTest : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([this](Scene&) { runner = CreateGameObject("Runner")->AddComponent<Runner>(); });
  }
  Runner* runner = nullptr;
};

// No frame is stepped, so the note can only come from the start call itself.
TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  runner->StartCoroutine(runner->Waits(1));
  EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrameNotThisOne) {
  const uint64_t startFrame = Time::frameCount();
  runner->StartCoroutine(runner->Waits(0));
  Frames(1);
  ASSERT_EQ(runner->steps.size(), 2u);
  EXPECT_EQ(runner->steps[1], "after wait @" + std::to_string(startFrame + 1));
}

TEST_F(RoutineTest, WaitStartedDuringAFrameNeverResumesInThatFrame) {
  // A routine started from inside a frame (here: by another routine's step).
  class Chainer : public Component {
   public:
    // Stays -1 if the inner routine never resumes, which keeps that apart from resuming in the
    // same frame, 0.
    int resumedInFrame = -1;
    Routine Outer() {
      co_await NextFrame();
      StartCoroutine(Inner(static_cast<int>(Time::frameCount())));
    }
    Routine Inner(int startedIn) {
      co_await WaitForSeconds(0);
      resumedInFrame = static_cast<int>(Time::frameCount()) - startedIn;
    }
  };
  auto* c = world().CreateGameObject("C")->AddComponent<Chainer>();
  c->StartCoroutine(c->Outer());
  // The outer routine resumes in the first frame and starts the inner one, which resumes in the
  // second. The third is to spare.
  Frames(3);
  EXPECT_EQ(c->resumedInFrame, 1);
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheClockAndItsScale) {
  runner->StartCoroutine(runner->Waits(0.5f));
  // Just short of the half second; the next step takes the clock to 0.51.
  Advance(0.49);
  EXPECT_EQ(runner->steps.size(), 1u);
  Advance(0.02);
  EXPECT_EQ(runner->steps.size(), 2u);

  runner->steps.clear();
  // At half speed 0.5 game seconds take one real second, as long as the unscaled wait. After 0.9
  // real seconds just 0.45 have passed in the game and neither is done; at 1.1 both are.
  Time::SetTimeScale(0.5f);
  runner->StartCoroutine(runner->Waits(0.5f));
  runner->StartCoroutine(runner->Realtime());
  Advance(0.9);
  EXPECT_EQ(runner->steps.size(), 1u);
  Advance(0.2);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", runner->steps[1], "real"}));
}

TEST_F(RoutineTest, WaitUntilAndNextFrameAndNestedRoutines) {
  bool flag = false;
  runner->StartCoroutine(runner->Until(&flag));
  runner->StartCoroutine(runner->Parent());
  // Long enough for several checks of the flag, all of which find it false.
  Frames(3);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "until"), 0);
  flag = true;
  Advance(0.2);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "until"), 1);
  EXPECT_EQ(runner->steps.back(), "parent done");
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestruction) {
  runner->StartCoroutine(runner->Waits(0.1f));
  // Switching the object back on must not revive the routine: the 0.5 seconds that follow outlast
  // its wait, and still no second note appears.
  runner->gameObject().SetActive(false);
  runner->gameObject().SetActive(true);
  Advance(0.5);
  EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
  EXPECT_EQ(world().runningRoutineCount(), 0u);

  runner->StartCoroutine(runner->Waits(0.1f));
  // Destruction leaves the raw pointer dangling, so the Ref is what can still be asked afterwards.
  Ref<Runner> ref(runner);
  Destroy(&runner->gameObject());
  Advance(0.5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineEndsWithTheObjectItRunsOnAndWithTheOneThatStartedIt) {
  auto* partner = CreateGameObject("Partner")->AddComponent<Runner>();
  // Started by the runner, running the partner's code: the partner's end ends it.
  runner->StartCoroutine(partner->Waits(0.1f));
  Destroy(&partner->gameObject());
  // The sanitizers report a step that writes to the freed partner.
  Advance(0.5);
  EXPECT_EQ(world().runningRoutineCount(), 0u);

  auto* other = CreateGameObject("Other")->AddComponent<Runner>();
  // Both routines write to the other object's steps: two notes of "begin" and, from the one that
  // survives the runner, one after its wait, which makes three.
  runner->StartCoroutine(other->Waits(0.1f));
  other->StartCoroutine(other->Waits(0.1f));
  Destroy(&runner->gameObject());
  Advance(0.5);
  // Only the routine the other started on itself went on.
  EXPECT_EQ(other->steps.size(), 3u);
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineOnAnObjectDestroyedBeforeItsStartNeverRuns) {
  auto* partner = CreateGameObject("Partner")->AddComponent<Runner>();
  Routine pending = partner->Waits(0.1f);
  // Immediate, so that the partner is already gone when the pending routine is handed over on the
  // next line.
  world().DestroyImmediate(&partner->gameObject());
  EXPECT_FALSE(runner->StartCoroutine(std::move(pending)));
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

// A refused start returns an empty handle and logs the reason, so callers can test the result.
TEST_F(RoutineTest, StoppingARoutineAndStartingOnAnInactiveObject) {
  Coroutine c = runner->StartCoroutine(runner->Waits(0.1f));
  EXPECT_TRUE(c.running());
  runner->StopCoroutine(c);
  EXPECT_FALSE(c.running());
  runner->gameObject().SetActive(false);
  EXPECT_FALSE(runner->StartCoroutine(runner->Waits(0.1f)));
  EXPECT_TRUE(LogContains("Routine not started"));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
  class SelfStopper : public Component {
   public:
    bool after = false;
    Routine Run() {
      co_await NextFrame();
      // Ends the routine from within its own step. The coroutine is still executing at this point,
      // so its frame cannot be released until it suspends at the next wait, from which it never
      // returns.
      gameObject().SetActive(false);
      co_await NextFrame();
      after = true;
    }
  };
  auto* s = world().CreateGameObject("S")->AddComponent<SelfStopper>();
  s->StartCoroutine(s->Run());
  Frames(3);
  EXPECT_FALSE(s->after);
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt) {
  class Bad : public Component {
   public:
    Routine Run() {
      co_await NextFrame();
      // Thrown after a wait, so it surfaces while the world steps a frame, not in the call that
      // started the routine. It has to be caught there, or it would leave Frames and fail the
      // test.
      throw std::runtime_error("routine failed");
    }
  };
  auto* b = world().CreateGameObject("Bad")->AddComponent<Bad>();
  b->StartCoroutine(b->Run());
  Frames(2);
  EXPECT_TRUE(LogContains("Exception in Bad.routine: routine failed"));
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

// A wait of a whole number of frames ends on that frame, whatever a frame's length.
class FrameLengthTable : public ::testing::TestWithParam<double> {};

// The wait is a float while the step is a double. One frame of 0.1 becomes about 0.1000000015,
// slightly more than the step, so a plain comparison of the two would end the wait a frame late.
TEST_P(FrameLengthTable, AWaitOfWholeFramesEndsOnItsFrame) {
  HeadlessHost host({}, GetParam());
  // The routine notes the frame from Time and the test reads this host's clock, so both must mean
  // the same world.
  const World::Scope scope(host.world());
  host.world().scenes().SetBuildList({{"Test", [](Scene&) { CreateGameObject("Runner")->AddComponent<Runner>(); }}});
  host.world().scenes().LoadNow(0);
  auto* runner = host.world().FindObjectOfType<Runner>();
  for (const int frames : {1, 24, 40, 41, 600}) {
    runner->steps.clear();
    const uint64_t began = host.world().clock().frameCount;
    runner->StartCoroutine(runner->Waits(static_cast<float>(frames * GetParam())));
    // One frame to spare, so that a late resume shows up as a wrong frame number.
    host.StepFrames(frames + 1);
    ASSERT_EQ(runner->steps.size(), 2u) << frames << " frames";
    EXPECT_EQ(runner->steps[1], "after wait @" + std::to_string(began + static_cast<uint64_t>(frames))) << frames;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameLengthTable, ::testing::Values(HeadlessHost::kDefaultStep, 0.01, 0.02, 0.03, 0.1));

}  // namespace
}  // namespace hive::test
