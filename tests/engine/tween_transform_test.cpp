/*
 * Checks the ready-made tweens for transforms and for objects with a fade or a value: rotation,
 * world and local moves, scale, jumps, shakes, fades and stepped values. Each test puts a box in a
 * fresh scene, starts tweens on it, steps simulated time and compares the result with numbers
 * worked out by hand. Midway values are compared with a tolerance, while end values are mostly
 * compared exactly.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/tweening.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// Together with the next two classes, a minimal target for the fade and value tweens: this one
// offers an alpha, the next a color whose alpha is faded, the third a getter and setter pair.
class Panel : public Component {
 public:
  float alpha = 1;
};

class Label : public Component {
 public:
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

class SlidingBox : public Component {
 public:
  float value() const { return value_; }
  void SetValue(float v) { value_ = v; }

 private:
  float value_ = 0;
};

// True when TweenFade accepts a target of type T. It tests the declaration only, so TweenFade has
// to turn unfit types away there; an error inside its body would not make this false.
template <class T>
concept Fadeable = requires(T& target) {
  TweenFade(target, 0.0f, 1.0f);
};
static_assert(Fadeable<Panel> && Fadeable<Label> && !Fadeable<GameObject>);

class TransformTweenTest : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([this](Scene&) { box = CreateGameObject("Box"); });
  }
  Transform& t() { return box->transform(); }
  GameObject* box = nullptr;
};

// One row of the rotation table: the z angle expected after some seconds of a one second turn from
// 0.
struct RotateCase {
  RotateMode mode;
  float toZ;
  double seconds;
  float expectedZ;
  friend void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << (c.mode == RotateMode::Fast ? "Fast" : "FastBeyond360") << "To" << c.toZ << "After" << c.seconds << "s";
  }
};

class RotateTable : public TransformTweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTable, ZAngleOverTime) {
  const RotateCase c = GetParam();
  TweenRotate(t(), {0, 0, c.toZ}, 1, c.mode).SetEase(Ease::Linear);
  Advance(c.seconds);
  // Compares through the difference of the angles, since the same orientation can be read as -5 or
  // as 355.
  EXPECT_NEAR(Mathf::DeltaAngle(c.expectedZ, t().eulerAngles().z), 0.0f, 0.05f);
}

// Fast takes the short way round: 350 is reached through -10, so halfway is -5, and -450 counts as
// -90, so after 0.2 s it is -18. FastBeyond360 turns through the full angle: -450 * 0.5 = -225
// halfway, and the end at -450 looks the same as 270.
INSTANTIATE_TEST_SUITE_P(Rotations, RotateTable,
                         ::testing::Values(RotateCase{RotateMode::Fast, 350, 0.5, -5},
                                           RotateCase{RotateMode::Fast, 350, 1.0, -10},
                                           RotateCase{RotateMode::Fast, -450, 0.2, -18},
                                           RotateCase{RotateMode::FastBeyond360, -450, 0.2, -90},
                                           RotateCase{RotateMode::FastBeyond360, -450, 0.5, -225},
                                           RotateCase{RotateMode::FastBeyond360, -450, 1.0, 270}),
                         PrintedName());

TEST_F(TransformTweenTest, WorldAndLocalMovesUnderAMovedParent) {
  t().SetPosition({10, 0, 0});
  Transform& child = CreateGameObject("Child", &t())->transform();
  Transform& other = CreateGameObject("Other", &t())->transform();
  TweenMove(child, {1, 2, 3}, 0.2f);
  TweenLocalMove(other, {1, 2, 3}, 0.2f);
  Advance(0.2);
  // The world move has to end at local (-9, 2, 3) under the shifted parent. That conversion can
  // round, so this check allows a tolerance, while the local move is written directly and compared
  // exactly.
  EXPECT_NEAR(Vector3::Distance(child.position(), {1, 2, 3}), 0.0f, 1e-5f);
  EXPECT_EQ(other.localPosition, Vector3(1, 2, 3));
}

TEST_F(TransformTweenTest, SingleAxisMovesAndScaleRunAlongside) {
  // The moves last 0.2, 0.3 and 0.1 s, so some axes have finished while another still moves. Each
  // one may write its own axis only, or the finished axes would not hold their end values. The box
  // has no parent, so local z equals world z.
  TweenMoveX(t(), 3, 0.2f);
  TweenMoveY(t(), 4, 0.3f);
  TweenLocalMoveZ(t(), 5, 0.1f);
  TweenScale(t(), 2, 0.2f);
  Advance(0.3);
  EXPECT_EQ(t().position(), Vector3(3, 4, 5));
  EXPECT_EQ(t().localScale, Vector3(2, 2, 2));
}

// One row of the jump table; y is the height above the straight line from start to end, not the
// world height.
struct JumpCase {
  int jumps;
  double seconds;
  float y;
  friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.jumps << "JumpsAfter" << c.seconds << "s"; }
};

class JumpTable : public TransformTweenTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTable, ArcsAboveTheLineAndLandsOnTheEnd) {
  const JumpCase c = GetParam();
  t().SetPosition({0, 1, 0});
  TweenJump(t(), {4, 1, 0}, 2, c.jumps, 1).SetEase(Ease::Linear);
  Advance(c.seconds);
  EXPECT_NEAR(t().position().x, 4.0f * static_cast<float>(c.seconds), 1e-3f);
  EXPECT_NEAR(t().position().y, 1.0f + c.y, 1e-3f);
  Advance(1);
  EXPECT_EQ(t().position(), Vector3(4, 1, 0));
}

// Each jump is a parabola of height 2, which gives 4 * 2 * p * (1 - p) at fraction p of that jump.
// One jump at 0.25 s gives 1.5 and at 0.5 s the peak of 2. With two jumps, 0.25 s is already the
// first peak and 0.5 s the landing between them.
INSTANTIATE_TEST_SUITE_P(Jumps, JumpTable,
                         ::testing::Values(JumpCase{1, 0.25, 1.5f}, JumpCase{1, 0.5, 2}, JumpCase{2, 0.25, 2},
                                           JumpCase{2, 0.5, 0}),
                         PrintedName());

TEST_F(TransformTweenTest, ARotationShakeSwingsAndSettlesOnItsStartOrientation) {
  const Quaternion start = Quaternion::Euler(0, 0, 20);
  // Starting from a tilt instead of the identity shows that the shake swings around the
  // orientation it finds and returns to it.
  t().localRotation = start;
  TweenShakeRotation(t(), 1, Vector3{30, 30, 30}, 10);
  float early = 0, late = 0;
  // Stops one frame short of the full second, so the last frame can be checked separately for an
  // exact return to the start.
  for (int frame = 1; frame <= 59; ++frame) {
    Frames(1);
    const float angle = Quaternion::Angle(start, t().localRotation);
    (frame < 20 ? early : late) = std::max(frame < 20 ? early : late, angle);
  }
  EXPECT_GT(early, 10.0f);
  EXPECT_LT(late, early);  // fading out
  Frames(1);
  EXPECT_EQ(t().localRotation, start);
}

TEST_F(TransformTweenTest, ShakesFollowTheWorldsSeed) {
  // Builds a world of its own for each call and stops after 13 of the shake's 60 frames, since a
  // finished shake would be back at its start whatever the seed. The rotation is returned as a
  // copy, because the world ends with the call.
  const auto midShake = [](uint64_t seed) {
    HeadlessHost host(WorldOptions{seed, nullptr});
    Transform& target = host.world().CreateGameObject("Shaken")->transform();
    TweenShakeRotation(target, 1, 40.0f);
    host.StepFrames(13);
    return target.localRotation;
  };
  EXPECT_EQ(midShake(7), midShake(7));
  EXPECT_NE(midShake(7), midShake(8));
}

TEST_F(TransformTweenTest, UiFadesAndValuesTweenTheirMembers) {
  auto* panel = box->AddComponent<Panel>();
  auto* label = box->AddComponent<Label>();
  auto* slider = box->AddComponent<SlidingBox>();
  TweenFade(*panel, 0, 0.2f).SetEase(Ease::Linear);
  TweenFade(*label, 0.5f, 0.2f).SetEase(Ease::Linear);
  TweenValue(*slider, 10, 0.2f, true).SetEase(Ease::Linear);
  for (int frame = 0; frame < 6; ++frame) {
    Frames(1);
    // The last argument of TweenValue asks for whole numbers, so the setter must not be handed a
    // fraction on any frame along the way.
    EXPECT_EQ(slider->value(), std::round(slider->value()));
  }
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(label->color.a, 0.75f, 1e-4f);
  Advance(0.1);
  EXPECT_EQ(panel->alpha, 0.0f);
  // The fade changes alpha alone; the other three channels keep the values they had.
  EXPECT_EQ(label->color, Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(slider->value(), 10.0f);
}

}  // namespace
}  // namespace hive::test
