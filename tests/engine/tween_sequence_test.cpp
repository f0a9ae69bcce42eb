/*
 * Tests sequences, which place tweens, pauses and callbacks on one shared timeline. The tests
 * build a sequence, step the world by a known time, and compare positions or recorded calls with
 * what the timeline gives for that moment. They cover placement, loops and nesting, then what
 * happens when a sequence is killed, loses a target, or is completed from one of its own
 * callbacks. Linear easing is set where a value is checked halfway, so it can be worked out by
 * hand.
 */
#include <map>
#include <string>
#include <vector>

#include "tween_fixture.hpp"

namespace hive::test {
namespace {

class SequenceTest : public TweenFixture {
 protected:
  // A tween of `seconds` that notes the sequence's time when it reads its start value.
  Tween Probe(const std::string& name, float seconds) {
    // The getter does the recording, and emplace keeps the first time if it is called again. The
    // setter ignores its value, so probes running side by side do not disturb each other.
    return Tweens::To(
               *holder,
               [this, name] {
                 startedAt.emplace(name, sequence.Elapsed());
                 return holder->value;
               },
               [](float) {}, 1, seconds)
        .SetEase(Ease::Linear);
  }

  // A member because the probes read it later, while the world advances. It has to be assigned
  // before that.
  Sequence sequence;
  std::map<std::string, float> startedAt;
};

TEST_F(SequenceTest, ChildrenStartWhereAppendJoinPrependAndInsertPutThem) {
  sequence = Tweens::Sequence(caller);
  // Appending puts a and b at 0 and c at 0.2. Prepending p, 0.1 long, moves them to 0.1, 0.1 and
  // 0.3. The insert puts i at 0.05; j joins it there and its delay makes that 0.15. The last to
  // end is c, at 0.5.
  sequence.Append(Probe("a", 0.2f))
      .Join(Probe("b", 0.1f))
      .Append(Probe("c", 0.2f))
      .Prepend(Probe("p", 0.1f))
      .Insert(0.05f, Probe("i", 0.1f))
      .Join(Probe("j", 0.1f).SetDelay(0.1f));
  EXPECT_NEAR(sequence.Duration(), 0.5f, 1e-6f);
  Advance(0.6);
  const std::map<std::string, float> expected{{"p", 0},    {"a", 0.1f},  {"b", 0.1f},
                                              {"c", 0.3f}, {"i", 0.05f}, {"j", 0.15f}};
  // Indexing the map below would add a missing name with time 0, so the count is checked first.
  ASSERT_EQ(startedAt.size(), expected.size());
  for (const auto& [name, at] : expected) {
    // Reached in the first frame at or after its start.
    EXPECT_GE(startedAt[name], at - 1e-4f) << name;
    EXPECT_LT(startedAt[name], at + kFrame + 1e-4f) << name;
  }
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AChildReadsItsStartValueWhenTheSequenceReachesIt) {
  Tweens::Sequence(caller).AppendInterval(0.2f).Append(TweenMoveX(t(), 10, 0.2f).SetEase(Ease::Linear));
  Advance(0.1);
  // Moved before the tween's turn at 0.2. At 0.3 it is halfway from 4 to 10, which is 7; a start
  // value read when the sequence was built would give 5.
  t().SetPosition({4, 0, 0});
  Advance(0.2);
  EXPECT_NEAR(t().position().x, 7.0f, 1e-3f);
  Advance(0.1);
  EXPECT_EQ(t().position().x, 10.0f);
}

// The move ends at 0.1, the very time of the "middle" callback, and its own completion must come
// first. The sequence's completion comes after the callback at its end.
TEST_F(SequenceTest, CallbacksAndCompletionsRunOnceInTimelineOrder) {
  std::vector<std::string> calls;
  Tweens::Sequence(caller)
      .AppendCallback({caller, [&] { calls.push_back("begin"); }})
      .Append(TweenMoveX(t(), 1, 0.1f).OnComplete({caller, [&] { calls.push_back("moved"); }}))
      .AppendCallback({caller, [&] { calls.push_back("middle"); }})
      .AppendInterval(0.1f)
      .AppendCallback({caller, [&] { calls.push_back("end"); }})
      .OnComplete({caller, [&] { calls.push_back("done"); }});
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
  Advance(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "moved", "middle", "end", "done"}));
}

TEST_F(SequenceTest, RestartLoopsRewindTheWholeTimeline) {
  int completions = 0;
  Tweens::Sequence(caller)
      .Append(TweenMoveX(t(), 1, 0.1f).SetEase(Ease::Linear))
      .Append(TweenMoveY(t(), 1, 0.1f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete({caller, [&] { ++completions; }});
  // One pass lasts 0.2. At 0.15 x is done and y halfway. At 0.25 the second pass is 0.05 in: x is
  // halfway again, and y must be back at 0 although its turn has not come. Completion is reported
  // once for both passes.
  Advance(0.15);
  EXPECT_EQ(t().position().x, 1.0f);
  EXPECT_NEAR(t().position().y, 0.5f, 1e-3f);
  Advance(0.1);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f);
  EXPECT_EQ(t().position().y, 0.0f);
  Advance(0.15);
  EXPECT_EQ(t().position(), Vector3(1, 1, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackToItsStart) {
  // Two moves of the same axis: whichever child writes last on a frame decides the value.
  Sequence yoyo = Tweens::Sequence(caller)
                      .Append(TweenMoveX(t(), 1, 0.1f).SetEase(Ease::Linear))
                      .Append(TweenMoveX(t(), 2, 0.1f).SetEase(Ease::Linear))
                      .SetLoops(2, LoopType::Yoyo);
  float previous = 0;
  // A pass of 0.2 seconds is 12 frames, so x climbs to 2 by frame 12 and falls to 0 by frame 24.
  // The strict comparisons also catch a frame on which it stands still, as it would if the wrong
  // child wrote last.
  for (int frame = 1; frame <= 24; ++frame) {
    Frames(1);
    const float x = t().position().x;
    if (frame <= 12) {
      EXPECT_GT(x, previous) << frame;
    } else {
      EXPECT_LT(x, previous) << frame;
    }
    previous = x;
  }
  EXPECT_NEAR(previous, 0.0f, 1e-6f);
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, ANestedSequencePlaysInItsSlot) {
  Sequence inner = Tweens::Sequence(caller).Append(TweenMoveY(t(), 1, 0.1f).SetEase(Ease::Linear));
  Tweens::Sequence(caller).Append(TweenMoveX(t(), 1, 0.1f).SetEase(Ease::Linear)).Append(inner);
  // The inner sequence has its slot from 0.1 to 0.2. At 0.05 it must not have begun on its own; at
  // 0.15 it is halfway.
  Advance(0.05);
  EXPECT_EQ(t().position().y, 0.0f);
  Advance(0.1);
  EXPECT_EQ(t().position().x, 1.0f);
  EXPECT_NEAR(t().position().y, 0.5f, 1e-3f);
  Advance(0.1);
  EXPECT_EQ(t().position().y, 1.0f);
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildrenWhereTheyStand) {
  int completions = 0;
  Tween move = TweenMoveX(t(), 10, 1).OnComplete({caller, [&] { ++completions; }});
  Sequence s = Tweens::Sequence(caller).Append(move).AppendCallback({caller, [&] { ++completions; }}).SetId("intro");
  Advance(0.3);
  const float stoodAt = t().position().x;
  // The count is 1: the child that dies with the sequence is not counted.
  EXPECT_EQ(Tweens::Kill("intro"), 1);
  EXPECT_FALSE(move.IsActive());
  Advance(1);
  EXPECT_EQ(t().position().x, stoodAt);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedEndsQuietlyAndTheRestPlaysOn) {
  GameObject* other = CreateGameObject("Other");
  int completions = 0;
  Tweens::Sequence(caller)
      .Append(TweenMoveX(t(), 1, 0.2f).OnComplete({caller, [&] { ++completions; }}))
      .Join(TweenMoveX(other->transform(), 1, 0.2f))
      .OnComplete({caller, [&] { ++completions; }});
  Advance(0.1);
  // Destroyed halfway through its move. The one completion counted is the sequence's; the move's
  // own would have made it two.
  Destroy(box);
  Advance(0.2);
  EXPECT_EQ(other->transform().position().x, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ACallbackMayGrowThePoolAndCompleteItsOwnSequence) {
  std::string seen;
  // Declared before it is assigned, because the callback refers to it by name.
  Sequence s;
  s = Tweens::Sequence(caller)
          .AppendCallback({caller,
                           [&, label = std::string(64, 'x')] {
                             // Starts enough tweens to make their storage grow while this callback
                             // is still running. The 64-character label is too long for the buffer
                             // inside a string, so its text lives on the heap and would be lost if
                             // the callback were moved or freed carelessly.
                             for (int i = 0; i < 200; ++i) TweenMoveY(t(), static_cast<float>(i), 1);
                             s.Complete();
                             // Inserted at the front, so the label stands before the "!" that the
                             // completion adds.
                             seen.insert(0, label);  // its captures are still there after all it started
                           }})
          .Append(TweenMoveX(t(), 3, 1))
          .AppendCallback({caller, [&] { seen += "!"; }});
  // One frame is enough, though the move takes a second: completing the sequence jumps it to its
  // end and still runs the callback there.
  Frames(1);
  EXPECT_EQ(seen, std::string(64, 'x') + "!");
  EXPECT_EQ(t().position().x, 3.0f);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace hive::test
