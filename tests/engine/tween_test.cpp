/*
 * Checks the life of a tween from creation to its end: when it first advances, how delay, ease,
 * loops and time scale shape its value, and how completing, killing or a destroyed target ends it.
 * Tests start tweens on the fixture's box transform or on a plain float held by a component, then
 * step simulated frames and read the value, the handle's state and a completion counter. Time
 * moves only through the stepping calls, so a value read before one shows what happens without a
 * tick. The value tables use linear moves or half-time samples, so their expected numbers can be
 * worked out by hand.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "tween_fixture.hpp"

namespace hive::test {
namespace {

// Adds two shortcuts to the shared fixture: reading the box's world x, and tweening a bare float,
// which keeps ease arithmetic free of transform maths.
class TweenTest : public TweenFixture {
 protected:
  float x() { return t().position().x; }
  // Tweens holder->value through a getter and a setter. The tween is bound to the holder
  // component, not to the box's transform, so killing by t() does not reach it. The start value
  // comes from the getter, so the tables that expect 0 to 1 rely on the holder being at 0
  // beforehand.
  Tween ToValue(float end, float duration) {
    return Tweens::To(
        *holder, [this] { return holder->value; }, [this](float v) { holder->value = v; }, end, duration);
  }
};

// The midpoint is compared with a tolerance, but the end with exact equality: the last tick has to
// land on the given end value, not on an interpolation that comes close to it. The handle turns
// inactive in that same tick.
TEST_F(TweenTest, MoveIsMidwayAtHalfItsTimeAndExactlyAtItsEndOnTime) {
  Tween move = TweenMove(t(), {10, -4, 2}, 0.3f).SetEase(Ease::Linear);
  Advance(0.15);
  EXPECT_NEAR(t().position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(t().position().y, -2.0f, 1e-3f);
  EXPECT_TRUE(move.IsActive());
  Advance(0.15);
  EXPECT_EQ(t().position(), Vector3(10, -4, 2));
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ATweenFirstAdvancesInTheTickAfterItsCreation) {
  // Creates its tween from inside a frame, while the test creates the other one between frames.
  // The flag limits it to one tween, since Update runs again in the second frame.
  class StartsInUpdate : public Component {
   public:
    void Update() override {
      if (!started) tween = TweenMoveX(transform(), 1, 1).SetEase(Ease::Linear);
      started = true;
    }
    Tween tween;
    bool started = false;
  };
  Tween early = ToValue(1, 1);
  EXPECT_EQ(early.Elapsed(), 0.0f);
  auto* starter = CreateGameObject("Starter")->AddComponent<StartsInUpdate>();
  Frames(1);  // its first Update creates the tween
  // One frame has run for both tweens, but only the one that existed before the frame has
  // advanced. The one made during Update still stands at zero and has not moved its object; it
  // gains its first frame of time in the next tick.
  EXPECT_NEAR(early.Elapsed(), kFrame, 1e-6f);
  EXPECT_EQ(starter->tween.Elapsed(), 0.0f);
  EXPECT_EQ(starter->transform().position().x, 0.0f);
  Frames(1);
  EXPECT_NEAR(starter->tween.Elapsed(), kFrame, 1e-6f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
  TweenMoveX(t(), 10, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
  Advance(0.05);
  EXPECT_EQ(x(), 0.0f);
  // Moved while the delay is still running, so the tween has to start from 4 and not from the 0 it
  // was created at.
  t().SetPosition({4, 0, 0});
  Advance(0.15);
  // 0.2 s have passed, of which 0.1 s was delay, so the 0.2 s move is halfway from 4 to 10, at 7.
  // Had it read its start at creation, x would be 5.
  EXPECT_NEAR(x(), 7.0f, 1e-3f);
  Advance(0.1);
  EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  t().SetPosition({3, 0, 0});
  // The end of 2 is added to the start of 3, giving 5; as an absolute end it would pull the box
  // back to 2.
  TweenMoveX(t(), 2, 0.2f).SetRelative();
  Advance(0.2);
  EXPECT_EQ(x(), 5.0f);
}

// One row of the ease table: the value a 0 to 1 tween has at half its time.
struct EaseCase {
  const char* name;
  Ease ease;
  float atHalf;
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

class EaseTable : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// Samples each curve at its middle, then checks the end exactly. The second check matters for the
// back and elastic curves, which leave the 0 to 1 range on the way but still have to finish on 1.
TEST_P(EaseTable, ValueAtHalfTime) {
  ToValue(1, 1).SetEase(GetParam().ease);
  Advance(0.5);
  EXPECT_NEAR(holder->value, GetParam().atHalf, 2e-4f);
  Advance(0.5);
  EXPECT_EQ(holder->value, 1.0f);
}

// The In and Out forms of a curve mirror each other, so their values at half time add up to 1, as
// with InQuad 0.25 and OutQuad 0.75, or InBack -0.0876975 and OutBack 1.0876975. The InOut forms
// pass through 0.5. A new row can be checked the same way.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"InSine", Ease::InSine, 0.292893f},
                      EaseCase{"OutSine", Ease::OutSine, 0.707107f}, EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                      EaseCase{"InQuad", Ease::InQuad, 0.25f}, EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f}, EaseCase{"InCubic", Ease::InCubic, 0.125f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.875f}, EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                      EaseCase{"InQuart", Ease::InQuart, 0.0625f}, EaseCase{"OutQuart", Ease::OutQuart, 0.9375f},
                      EaseCase{"InQuint", Ease::InQuint, 0.03125f}, EaseCase{"OutQuint", Ease::OutQuint, 0.96875f},
                      EaseCase{"InExpo", Ease::InExpo, 0.03125f}, EaseCase{"OutExpo", Ease::OutExpo, 0.96875f},
                      EaseCase{"InCirc", Ease::InCirc, 0.133975f}, EaseCase{"OutCirc", Ease::OutCirc, 0.866025f},
                      EaseCase{"InBack", Ease::InBack, -0.0876975f}, EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                      EaseCase{"InOutBack", Ease::InOutBack, 0.5f}, EaseCase{"InBounce", Ease::InBounce, 0.234375f},
                      EaseCase{"OutBounce", Ease::OutBounce, 0.765625f},
                      EaseCase{"InOutBounce", Ease::InOutBounce, 0.5f},
                      EaseCase{"InElastic", Ease::InElastic, -0.015625f},
                      EaseCase{"OutElastic", Ease::OutElastic, 1.015625f},
                      EaseCase{"InOutElastic", Ease::InOutElastic, 0.5f}),
    PrintedName());

TEST_F(TweenTest, BackEasesOvershootTheEndOrSwellBelowTheStart) {
  // A second holder on the same box lets both curves run side by side in one pass of 60 frames.
  Holder* other = box->AddComponent<Holder>();
  ToValue(1, 1).SetEase(Ease::OutBack);
  Tweens::To(
      *other, [other] { return other->value; }, [other](float v) { other->value = v; }, 1, 1)
      .SetEase(Ease::InBack);
  // Sampled after each frame, because the extremes lie inside the run and are gone by the end.
  // Both start at 0, so lowest drops below 0 only if InBack really dips under its start.
  float highest = 0, lowest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, holder->value);
    lowest = std::min(lowest, other->value);
  }
  // The classic overshoot of 1.70158 peaks 10% past the end.
  EXPECT_NEAR(highest, 1.1f, 2e-3f);
  // InBack is OutBack mirrored, so its dip below the start is as deep as the other's peak above
  // the end.
  EXPECT_NEAR(lowest, -0.1f, 2e-3f);
  EXPECT_EQ(holder->value, 1.0f);
  EXPECT_EQ(other->value, 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  ToValue(1, 1);
  Advance(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, while a linear tween would give 0.5.
  EXPECT_NEAR(holder->value, 0.75f, 2e-4f);
}

// One row of the loop table: after the given number of frames, where x stands and whether the
// tween is finished. The loops field counts plays in total, not repeats after the first, and a
// negative count means endless.
struct LoopCase {
  LoopType type;
  int loops;
  int frames;
  float x;
  bool done;
  // Type, play count and frame count all go into the text, so the rows print differently, for
  // example Yoyo2PlaysAfter20Frames. An endless row prints a word in place of the -1.
  friend void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << (c.type == LoopType::Yoyo ? "Yoyo" : "Restart")
        << (c.loops < 0 ? std::string("Endless") : std::to_string(c.loops) + "Plays") << "After" << c.frames
        << "Frames";
  }
};

class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// A 0.25 s move from 0 to 1, 15 frames a play.
TEST_P(LoopTable, PositionAndCompletion) {
  const LoopCase c = GetParam();
  int completions = 0;
  Tween tween = TweenMoveX(t(), 1, 0.25f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete({caller, [&] {
                                                                                                        ++completions;
                                                                                                      }});
  Frames(c.frames);
  EXPECT_NEAR(x(), c.x, 1e-4f);
  EXPECT_EQ(tween.IsActive(), !c.done);
  // The callback runs once for the whole tween, not once per play: three finished plays still
  // count as one completion.
  EXPECT_EQ(completions, c.done ? 1 : 0);
}

// Whole plays are taken off first, and the rest is the position within the current play. Frame 20
// is 5 frames into the second play: Yoyo runs it backwards, 1 - 5/15 = 2/3, and Restart runs it
// forwards, 5/15 = 1/3. Frame 620 is 41 plays and 5 frames; the 42nd play is a backward one for
// Yoyo, hence 2/3 again. An even number of Yoyo plays ends at the start value, an odd number at
// the end value.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTable,
    ::testing::Values(LoopCase{LoopType::Yoyo, 2, 15, 1, false}, LoopCase{LoopType::Yoyo, 2, 20, 2.0f / 3, false},
                      LoopCase{LoopType::Yoyo, 2, 30, 0, true}, LoopCase{LoopType::Yoyo, 3, 35, 1.0f / 3, false},
                      LoopCase{LoopType::Yoyo, 3, 45, 1, true}, LoopCase{LoopType::Restart, 2, 20, 1.0f / 3, false},
                      LoopCase{LoopType::Restart, 2, 30, 1, true}, LoopCase{LoopType::Yoyo, -1, 620, 2.0f / 3, false},
                      LoopCase{LoopType::Restart, -1, 620, 1.0f / 3, false}),
    PrintedName());

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCountAsPlaying) {
  int completions = 0;
  Tween tween = TweenMoveX(t(), 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete({caller, [&] { ++completions; }});
  Advance(30);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  // Elapsed time adds up over all plays; it does not fall back to zero at each 0.25 s turn.
  EXPECT_NEAR(tween.Elapsed(), 30.0f, 1e-3f);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 1);
  tween.Kill();
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, KillByTagStopsWhereTheyStandWithoutCompleting) {
  GameObject* other = CreateGameObject("Other");
  int completions = 0;
  // The two tweens sharing this tag differ in target and in kind, so the kill has to go by the tag
  // alone.
  TweenMoveX(t(), 10, 1).SetId("drop").OnComplete({caller, [&] { ++completions; }});
  ToValue(10, 1).SetId("drop").OnComplete({caller, [&] { ++completions; }});
  Tween kept = TweenMoveX(other->transform(), 10, 1).SetId("keep");
  Advance(0.2);
  // Positions are noted partway, so the later comparison shows that the killed tweens neither
  // moved on nor jumped to their end.
  const float stoodAt = x();
  const float valueStoodAt = holder->value;
  EXPECT_EQ(Tweens::Kill("drop"), 2);
  Advance(1);
  EXPECT_EQ(x(), stoodAt);
  EXPECT_EQ(holder->value, valueStoodAt);
  EXPECT_EQ(completions, 0);
  // The tween with the other tag has had 1.2 s for its 1 s move, so it ended by itself, untouched
  // by the kill.
  EXPECT_EQ(other->transform().position().x, 10.0f);
  EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, KillByTargetAndKillAllCountWhatTheyStop) {
  GameObject* other = CreateGameObject("Other");
  TweenMoveX(t(), 10, 1);
  TweenScale(t(), 2, 1);
  ToValue(5, 1);  // bound to the component, not to its object
  TweenMoveX(other->transform(), 10, 1);
  // Of the four tweens, two belong to the box's transform, one to the holder component and one to
  // the other object. Each kill returns just the number it stopped, so KillAll finds a single one
  // left.
  EXPECT_EQ(Tweens::Kill(t()), 2);
  EXPECT_EQ(Tweens::Kill(*holder), 1);
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, CompletingJumpsToTheEndAndRunsTheCallbackOnce) {
  int completions = 0;
  // Completed while still inside its delay, before any tick, so completing has to work on a tween
  // that has not started yet.
  Tween tween = TweenMoveX(t(), 10, 1).SetDelay(0.5f).OnComplete({caller, [&] { ++completions; }});
  t().SetPosition({2, 0, 0});
  tween.Complete();
  // The tween has already ended, so this call and the completing kill after it do nothing, and the
  // counter stays at 1.
  tween.Complete();
  tween.Kill(true);
  Advance(2);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(completions, 1);

  TweenMoveX(t(), 20, 1).SetId("late").OnComplete({caller, [&] { ++completions; }});
  // The kill by tag with completion also acts at once: position and counter are read without a
  // tick in between.
  EXPECT_EQ(Tweens::Kill("late", true), 1);
  EXPECT_EQ(x(), 20.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  GameObject* other = CreateGameObject("Other");
  // At half speed, 0.3 s of frames gives the first tween 0.15 s, half of its way to 10. The second
  // one opts out of scaling through SetUpdate(true) and finishes on time.
  Time::SetTimeScale(0.5f);
  TweenMoveX(t(), 10, 0.3f).SetEase(Ease::Linear);
  TweenMoveX(other->transform(), 10, 0.3f).SetEase(Ease::Linear).SetUpdate(true);
  Advance(0.3);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  EXPECT_EQ(other->transform().position().x, 10.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  int completions = 0;
  Tween move = TweenMoveX(t(), 10, 0.5f).OnComplete({caller, [&] { ++completions; }});
  GameObject* second = CreateGameObject("Second");
  Holder* secondHolder = second->AddComponent<Holder>();
  Tween value = Tweens::To(
                    *secondHolder, [secondHolder] { return secondHolder->value; },
                    [secondHolder](float v) { secondHolder->value = v; }, 1, 0.5f)
                    .OnComplete({caller, [&] { ++completions; }});
  Advance(0.1);
  // Two ways to lose a target: here the whole object goes and takes its transform along, while the
  // next line removes one component from an object that stays.
  Destroy(box);
  Destroy(secondHolder);
  // The sanitizers report any write to the freed targets.
  Advance(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

// Every way of completing a tween early, on a target destroyed since it began (a destroyed
// target cannot be named, so killing by target is not one of them).
enum class Ending { Complete, KillCompleting, KillByTag, KillAll };
enum class Target { Transform, GetterSetter };
void PrintTo(Ending e, std::ostream* os) {
  // Indexed by the enum's value, so the names have to stay in the order in which Ending declares
  // them.
  constexpr const char* kNames[] = {"Complete", "KillCompleting", "KillByTag", "KillAll"};
  *os << kNames[static_cast<int>(e)];
}
void PrintTo(Target t, std::ostream* os) { *os << (t == Target::Transform ? "Transform" : "GetterSetter"); }

// Pairs each way of ending with both kinds of target, eight cases in all.
class DeadTargetTable : public TweenFixture, public ::testing::WithParamInterface<std::tuple<Ending, Target>> {};

TEST_P(DeadTargetTable, CompletingEndsQuietlyWithoutTouchingTheTarget) {
  const auto [ending, target] = GetParam();
  int completions = 0;
  // The getter and setter hold this raw pointer, which dangles once the box is freed. Calling
  // either of them after that is the mistake the sanitizers would catch.
  Holder* h = holder;
  Tween tween = target == Target::Transform
                    ? TweenMoveX(t(), 10, 0.5f)
                    : Tweens::To(
                          *holder, [h] { return h->value; }, [h](float v) { h->value = v; }, 1, 0.5f);
  tween.SetId("doomed").OnComplete({caller, [&] { ++completions; }});
  Advance(0.1);
  Destroy(box);
  // The object is freed at the end of this frame, while the tween's record still stands.
  Frames(1);
  // Guards the test itself: if the tween had already ended, the calls below would meet an inert
  // handle and prove nothing about a dead target.
  ASSERT_TRUE(tween.IsActive());
  // The sanitizers report any write to the freed target.
  switch (ending) {
    case Ending::Complete:
      tween.Complete();
      break;
    case Ending::KillCompleting:
      tween.Kill(true);
      break;
    case Ending::KillByTag:
      Tweens::Kill("doomed", true);
      break;
    case Ending::KillAll:
      Tweens::KillAll(true);
      break;
  }
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  // Further ticks must not bring the callback back after the tween ended without it.
  Advance(1);
  EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, DeadTargetTable,
                         ::testing::Combine(::testing::Values(Ending::Complete, Ending::KillCompleting,
                                                              Ending::KillByTag, Ending::KillAll),
                                            ::testing::Values(Target::Transform, Target::GetterSetter)),
                         PrintedName());

TEST_F(TweenTest, ALinkedObjectEndsTheTweenAsItsTargetWould) {
  GameObject* listener = CreateGameObject("Listener");
  auto* reached = listener->AddComponent<Holder>();
  // The box, which is the tween's target, stays alive; what gets destroyed is the linked
  // component. The callback holds a raw pointer to that component but is registered under caller,
  // so the link is what has to keep it from running.
  Tween cut = TweenMoveY(t(), 10, 0.2f).SetLink(*reached).OnComplete({caller, [reached] { reached->value = 2; }});
  Advance(0.1);
  Destroy(listener);
  Frames(1);
  // The sanitizers report a callback that reaches the freed listener.
  cut.Complete();
  Advance(0.3);
  EXPECT_FALSE(cut.IsActive());
  // Completing after the link is gone must not jump to the end either, so y stays short of 10 even
  // though the 0.2 s are long over.
  EXPECT_LT(t().position().y, 10.0f);
}

TEST_F(TweenTest, HandlesOfEndedTweensStayInertWhenTheirRecordIsReused) {
  Tween ended = TweenMoveX(t(), 1, 0.1f);
  Advance(0.2);
  // Started after the first tween has ended, so it may be given the record the old handle still
  // refers to.
  Tween reused = TweenMoveX(t(), 5, 0.2f).SetEase(Ease::Linear);
  // If the old handle reached the new tween, these calls would delay it, make it endless or stop
  // it, and x would not be at 5 after 0.2 s.
  ended.SetDelay(3).SetLoops(-1).Kill();
  ended.Complete();
  EXPECT_FALSE(ended.IsActive());
  EXPECT_EQ(ended.Elapsed(), 0.0f);
  EXPECT_TRUE(reused.IsActive());
  Advance(0.2);
  EXPECT_EQ(x(), 5.0f);

  // A handle that never had a tween behaves like one whose tween has ended: calls can be chained
  // on it and do nothing.
  Tween none;
  none.SetEase(Ease::InBack).OnComplete({caller, [] {}}).Kill();
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheTick) {
  GameObject* other = CreateGameObject("Other");
  // Declared before it is assigned because its own callback captures it by reference and kills it.
  Tween first;
  Tween victim = TweenMoveX(other->transform(), 10, 1);
  std::vector<Tween> started;
  first = ToValue(1, 0.1f).OnComplete({caller, [&] {
                                         first.Kill();
                                         victim.Kill();
                                         // Enough new tweens to grow the pool while the tick is running.
                                         for (int i = 0; i < 200; ++i)
                                           started.push_back(TweenMoveY(t(), static_cast<float>(i), 1));
                                         // Removes the 200 moves just added, which are bound to
                                         // the box's transform. The move started after this line
                                         // is not affected and is the only one left at the end.
                                         Tweens::Kill(t());
                                         started.push_back(TweenMoveZ(t(), 3, 0.5f));
                                       }});
  Advance(0.1);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FALSE(started.front().IsActive());
  ASSERT_TRUE(started.back().IsActive());
  // The tween was created within the tick that completed the first one, and that tick does not
  // advance it. Its first frame of time comes with the next tick.
  EXPECT_EQ(started.back().Elapsed(), 0.0f);
  Frames(1);
  EXPECT_NEAR(started.back().Elapsed(), kFrame, 1e-6f);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 1);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTickGoesOn) {
  ToValue(1, 0.1f).OnComplete({caller, [] { throw std::runtime_error("boom"); }});
  // Created after the throwing tween and due in the same tick, so it reaches 2 only if the
  // exception does not cut that tick short.
  TweenMoveX(t(), 2, 0.1f);
  Advance(0.1);
  EXPECT_TRUE(LogContains("boom"));
  EXPECT_EQ(x(), 2.0f);
}

}  // namespace
}  // namespace hive::test
