// A transform tween that starts over an older one of the same kind ends it only when the older one
// could no longer be seen. Each case drives two boxes the same way; the second box's tweens all
// carry a completion callback, which keeps every one of them running to its end, so that box shows
// what the tweens look like without any taking over. Both boxes must match exactly, frame by frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween_service.hpp"
#include "engine/tween/tweening.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// What a case does to a box in frame `frame`; `keep` marks a tween so it cannot be taken over.
using Drive = std::function<void(Transform& box, int frame, const std::function<void(Tween)>& keep)>;

struct TakeOverCase {
  std::string name;
  Drive drive;
  int frames = 90;
  friend void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }
};

class TweenTakeOverTest : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([this](Scene&) {
      plain = CreateGameObject("Plain");
      kept = CreateGameObject("Kept");
    });
  }
  GameObject* plain = nullptr;
  GameObject* kept = nullptr;
};

class TakeOverTable : public TweenTakeOverTest, public ::testing::WithParamInterface<TakeOverCase> {};

bool Same(const Transform& a, const Transform& b) {
  return a.localScale == b.localScale && a.localPosition == b.localPosition && a.localRotation == b.localRotation;
}

TEST_P(TakeOverTable, LooksExactlyAsIfEveryTweenRanToItsEnd) {
  const TakeOverCase& c = GetParam();
  const auto none = [](Tween) {};
  const auto keep = [this](Tween t) { t.OnComplete({*kept, [] {}}); };
  for (int frame = 0; frame < c.frames; ++frame) {
    c.drive(plain->transform(), frame, none);
    c.drive(kept->transform(), frame, keep);
    Frames(1);
    ASSERT_TRUE(Same(plain->transform(), kept->transform())) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOverTable,
    ::testing::Values(
        // The carry's rule: a fresh scale tween every frame, now to one size, now to another.
        TakeOverCase{"FreshScaleEveryFrame",
                     [](Transform& b, int f, auto keep) { keep(TweenScale(b, f % 40 < 20 ? 1.3f : 1.0f, 0.2f)); }},
        // The older tween outlasts the newer one and shows again once it has ended.
        TakeOverCase{"OlderOutlastsNewer",
                     [](Transform& b, int f, auto keep) {
                       if (f == 0) keep(TweenScale(b, 3.0f, 1.0f).SetEase(Ease::Linear));
                       if (f == 10) keep(TweenScale(b, 0.5f, 0.1f));
                     }},
        // A delayed newer tween leaves the older one alone until it starts.
        TakeOverCase{"DelayedNewer",
                     [](Transform& b, int f, auto keep) {
                       if (f == 0) keep(TweenLocalMove(b, {2, 0, 0}, 0.5f));
                       if (f == 5) keep(TweenLocalMove(b, {0, 3, 0}, 0.6f).SetDelay(0.3f));
                     }},
        // One-axis moves take over only on their own axis; the other axis keeps moving.
        TakeOverCase{"AxesApart",
                     [](Transform& b, int f, auto keep) {
                       if (f % 3 == 0) keep(TweenLocalMoveX(b, static_cast<float>(f % 7), 0.3f));
                       if (f == 4) keep(TweenLocalMoveY(b, 4.0f, 1.0f));
                     }},
        // An endless newer tween hides the older for good; a world-space rotation every few frames.
        TakeOverCase{"EndlessAndRotations",
                     [](Transform& b, int f, auto keep) {
                       if (f % 4 == 0) keep(TweenRotate(b, {0, static_cast<float>(10 * f), 0}, 0.25f));
                       if (f == 30) keep(TweenScale(b, 2.0f, 0.2f));
                       if (f == 31) keep(TweenScale(b, 0.5f, 0.3f).SetLoops(-1, LoopType::Yoyo));
                     }}),
    PrintedName());

TEST_F(TweenTakeOverTest, AFreshTweenEveryFrameLeavesOneAndTaggedOnesAreLeftAlone) {
  for (int frame = 0; frame < 60; ++frame) {
    TweenScale(plain->transform(), 1.3f, 0.2f);
    Frames(1);
  }
  // Each frame's tween took over from the one before as it started: one is left.
  EXPECT_EQ(world().tweens().activeCount(), 1u);
  // Tagged tweens are a group something may kill or complete by name: each runs its course.
  for (int frame = 0; frame < 6; ++frame) {
    TweenScale(kept->transform(), 1.3f, 0.2f).SetId("grow");
    Frames(1);
  }
  EXPECT_EQ(Tweens::Kill("grow"), 6);
}

}  // namespace
}  // namespace hive::test
