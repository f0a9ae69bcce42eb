// Deferred work belongs to its owner: the paths by which an ad completion, a routine, a tween callback, an
// event handler, a wait or a scene load's completion once outlived what it touched, or let an exception
// out of the frame. Each case failed under the sanitizers (or let the exception out) before the work was
// tied to its owner.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/services/local_ad_network.hpp"
#include "engine/tween/tweening.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

class Box : public Component {
 public:
  int hits = 0;
  Event<> event;

  // The Ref crosses the wait inside the coroutine and is followed only after it. If the other Box
  // has gone by then, the arrow throws and the routine ends there.
  Routine Poke(Ref<Box> other) {
    co_await WaitForSeconds(0.1f);
    ++other->hits;
  }
  // The wait is owned by the other Box while its predicate holds a bare pointer to that Box. This
  // holds up only because the predicate is no longer asked once its owner has gone; the increment
  // is then never reached.
  Routine WaitFor(Ref<Box> other) {
    co_await WaitUntil(*other, [o = other.get()] { return o->hits > 0; });
    ++hits;
  }
  // The increment after DestroyImmediate still writes to this Box, so the object has to outlast
  // the running step. The throw then needs the owner's name for the log, after its destruction was
  // asked for.
  Routine DestroyOwnObjectThenThrow() {
    co_await NextFrame();
    world().DestroyImmediate(&gameObject());
    ++hits;
    throw std::runtime_error("after destroying");
  }
};

class DeferredWork : public WorldFixture {
 public:
  void SetUp() override {
    LoadScene([](Scene&) {});
  }
  Box* Make(const char* name) { return CreateGameObject(name)->AddComponent<Box>(); }
  // The cast to a reference throws std::bad_cast if the world runs another ad service, so a wrong
  // setup fails here and not later.
  LocalAdNetwork& network() { return dynamic_cast<LocalAdNetwork&>(*world().services().ads); }
  // A rewarded ad on screen; its close is heard by `listener`.
  std::shared_ptr<IRewardedAd> ShowRewarded(OwnedCallback<void(const Reward&)> onReward, Box& listener) {
    std::shared_ptr<IRewardedAd> ad;
    network().LoadRewardedAd("house-test-rewarded", {},
                             {caller, [&ad](std::shared_ptr<IRewardedAd> loaded, auto) { ad = std::move(loaded); }});
    // The load's callback writes to the local `ad` by reference, so it has to run before this
    // function returns; one second covers the load's latency.
    Advance(1);
    EXPECT_TRUE(ad);
    ad->OnAdFullScreenContentClosed = {listener, [&listener] { ++listener.hits; }};
    ad->Show(std::move(onReward));
    return ad;
  }
  // Destroy takes effect at the frame's end, hence the extra frame. After this the caller's
  // pointer dangles and may only be compared or forgotten.
  void Gone(Box* box) {
    Destroy(&box->gameObject());
    Frames(1);
  }
  using WorldFixture::Advance;
  using WorldFixture::caller;
  using WorldFixture::LogContains;
  using WorldFixture::world;
};

struct Probe {
  const char* name;
  std::function<void(DeferredWork&)> run;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const Probe& c, std::ostream* os) { *os << c.name; }
};

class DeferredWorkTable : public DeferredWork, public ::testing::WithParamInterface<Probe> {};

TEST_P(DeferredWorkTable, RunsOnlyWhileItsOwnerLivesAndNeverLeavesTheFrame) { GetParam().run(*this); }

const Probe kProbes[] = {
    {"AThrowingAdCompletionIsLoggedWithItsOwner",
     [](DeferredWork& t) {
       Box* asker = t.Make("Asker");
       // An empty Ref throws on the arrow, before anything is assigned, so the only hit Asker can
       // get is from the close.
       const auto ad = t.ShowRewarded({*asker, [](const Reward&) { Ref<Box>()->hits = 1; }}, *asker);
       t.network().Finish();
       EXPECT_NO_THROW(t.Advance(0.5));
       EXPECT_TRUE(t.LogContains("Exception in Asker.ad completion: no Box here"));
       EXPECT_EQ(asker->hits, 1) << "the close after the failed reward is still delivered";
     }},
    {"AnAdCompletionWhoseOwnerHasGoneDoesNotRun",
     [](DeferredWork& t) {
       Box* asker = t.Make("Asker");
       Box* stays = t.Make("Stays");
       // The two callbacks have different owners: the reward belongs to Asker, which goes, and the
       // close to Stays. The hit on Stays shows that the ad did end, so the silent reward was
       // dropped and not merely late.
       const auto ad = t.ShowRewarded({*asker, [asker](const Reward&) { ++asker->hits; }}, *stays);
       t.Gone(asker);
       t.network().Finish();
       t.Advance(0.5);
       EXPECT_EQ(stays->hits, 1);
     }},
    {"ARoutineReachesAnotherObjectOnlyThroughARef",
     [](DeferredWork& t) {
       Box* a = t.Make("A");
       Box* b = t.Make("B");
       a->StartCoroutine(a->Poke(b));
       // B goes while Poke is still in its 0.1 second wait.
       t.Gone(b);
       t.Advance(0.5);
       EXPECT_TRUE(t.LogContains("Exception in A.routine: no Box here"));
       EXPECT_EQ(t.world().runningRoutineCount(), 0u);
     }},
    {"ATweenCallbackAndASequenceFollowTheirOwner",
     [](DeferredWork& t) {
       Box* target = t.Make("Target");
       Box* owner = t.Make("Owner");
       // Owner has the callback but not the tween, so its end drops the callback alone and the
       // move still reaches 2.
       const Tween move = TweenMoveX(target->transform(), 2, 0.2f).OnComplete({*owner, [owner] { ++owner->hits; }});
       // Ownership is crossed the other way here: the sequence is Owner's and its callback is
       // Target's. Target lives on, so its zero hits mean that the sequence itself stopped.
       const Sequence sequence =
           Tweens::Sequence(*owner).AppendInterval(0.2f).AppendCallback({*target, [target] { ++target->hits; }});
       t.Gone(owner);
       t.Advance(0.5);
       EXPECT_EQ(target->transform().position().x, 2.0f) << "the tween itself follows its target";
       EXPECT_FALSE(move.IsActive());
       EXPECT_FALSE(sequence.IsActive());
       EXPECT_EQ(target->hits, 0);
     }},
    {"AnEventsOwnerDestroyedInItsRaiseGoesAtTheRaisesEnd",
     [](DeferredWork& t) {
       Box* raiser = t.Make("Raiser");
       const Ref<Box> handle(raiser);
       raiser->event.Add(*raiser, [&t, raiser] { t.world().DestroyImmediate(&raiser->gameObject()); });
       // This handler runs after the one that destroys the raiser. Had the Box gone at once,
       // following the handle would throw and the log would hold an exception.
       raiser->event.Add(t.caller, [handle] { ++handle->hits; });
       raiser->event.Invoke();
       EXPECT_FALSE(handle) << "destroyed once the raise ended, after every handler had run";
       EXPECT_FALSE(t.LogContains("Exception"));
     }},
    {"AWaitWhosePredicatesOwnerHasGoneEndsTheRoutine",
     [](DeferredWork& t) {
       Box* a = t.Make("A");
       Box* b = t.Make("B");
       a->StartCoroutine(a->WaitFor(b));
       t.Gone(b);
       t.Advance(0.5);
       EXPECT_EQ(a->hits, 0);
       EXPECT_EQ(t.world().runningRoutineCount(), 0u);
     }},
    {"ARoutineDestroyingItsOwnObjectFinishesItsStepFirst",
     [](DeferredWork& t) {
       Box* a = t.Make("A");
       // Taken before the routine runs, since the bare pointer can't be asked afterwards whether
       // the object still exists.
       const Ref<Box> handle(a);
       a->StartCoroutine(a->DestroyOwnObjectThenThrow());
       t.Advance(0.5);
       EXPECT_TRUE(t.LogContains("Exception in A.routine: after destroying"));
       EXPECT_FALSE(handle);
     }},
    {"AThrowingSceneLoadCompletionStaysInTheFrame",
     [](DeferredWork& t) {
       t.world().scenes().SetBuildList({{"A", [](Scene&) {}}, {"B", [](Scene&) {}}});
       const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("B");
       ASSERT_TRUE(load);
       GameObject* listener = t.world().CreateGameObject("Loader");
       // Loading B replaces the current scene. Without this the listener would go with the old one
       // and its handler would be dropped before it could throw.
       DontDestroyOnLoad(listener);
       int heard = 0;
       load->completed.Add(*listener, [] { throw std::runtime_error("late scene"); });
       // Added after the throwing handler, so hearing one call shows that the exception did not
       // cut the raise short.
       load->completed.Add(t.caller, [&heard] { ++heard; });
       EXPECT_NO_THROW(t.Advance(0.5));
       EXPECT_TRUE(load->isDone);
       EXPECT_TRUE(t.LogContains("Exception in Loader.event handler: late scene"));
       EXPECT_EQ(heard, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Probes, DeferredWorkTable, ::testing::ValuesIn(kProbes), PrintedName());

}  // namespace
}  // namespace hive::test
