/*
 * Pins down the order in which a world calls component callbacks, and what activation,
 * destruction, pausing and scene switches do to objects and the references to them. Most tests
 * build a scene, run some frames and compare the log that the recording component's callbacks
 * append to one shared list. The fixture empties that list before each of its tests, and many
 * tests empty it again midway so that the next expectation covers only the later steps. Other
 * tests look at type names, component searches and transforms.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// All probes write here, so the entries show the call order across objects and not just within
// one.
std::vector<std::string> g_calls;

// Records every callback as "name:Callback".
class Probe : public Component {
 public:
  void Awake() override { g_calls.push_back(name() + ":Awake"); }
  void OnEnable() override { g_calls.push_back(name() + ":OnEnable"); }
  void Start() override { g_calls.push_back(name() + ":Start"); }
  void Update() override {
    if (logUpdates) g_calls.push_back(name() + ":Update");
  }
  void OnDisable() override { g_calls.push_back(name() + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name() + ":OnDestroy"); }
  void OnApplicationPause(bool paused) override { g_calls.push_back(name() + (paused ? ":Pause" : ":Resume")); }
  // Off by default, so that tests running many frames can list the other callbacks without an
  // Update entry for each frame.
  bool logUpdates = false;
};

class LifecycleTest : public WorldFixture {
 protected:
  void SetUp() override { g_calls.clear(); }
};

TEST_F(LifecycleTest, SceneLoadAwakensAllBeforeAnyStartThenStartsBeforeFirstUpdate) {
  LoadScene([](Scene&) {
    auto* a = CreateGameObject("A");
    a->AddComponent<Probe>()->logUpdates = true;
    auto* b = CreateGameObject("B", &a->transform());
    b->AddComponent<Probe>()->logUpdates = true;
  });
  // Awake and OnEnable come as a pair for each object in turn, not every Awake first, and no Start
  // appears until a frame runs.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  g_calls.clear();
  Frames(2);
  // Both Starts fall in the first of the two frames, ahead of either object's Update, and don't
  // recur in the second.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Start", "B:Start", "A:Update", "B:Update", "A:Update", "B:Update"}));
}

TEST_F(LifecycleTest, InstantiateAwakensInsideTheCallAndStartsNextFrame) {
  Template t{"T", [](GameObject& root) {
               root.AddComponent<Probe>();
               CreateGameObject("Child", &root.transform())->AddComponent<Probe>();
             }};
  LoadScene([](Scene&) {});
  GameObject* go = Instantiate(t);
  ASSERT_NE(go, nullptr);
  // The root is logged as T, the template's name, since the builder names only the child. No frame
  // has run yet, so these calls came from within Instantiate.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T:Awake", "T:OnEnable", "Child:Awake", "Child:OnEnable"}));
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T:Start", "Child:Start"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDeactivationDisables) {
  GameObject* go = nullptr;
  LoadScene([&](Scene&) {
    go = CreateGameObject("P");
    go->AddComponent<Probe>();
    go->SetActive(false);
  });
  Frames(1);
  // Not even Awake has run, because the object was switched off while its scene was still being
  // built.
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  Frames(1);
  go->SetActive(false);
  // OnDisable is logged although no frame follows the last SetActive, so deactivation takes effect
  // inside the call.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"P:Awake", "P:OnEnable", "P:Start", "P:OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesReferences) {
  GameObject* go = nullptr;
  LoadScene([&](Scene&) {
    go = CreateGameObject("D");
    go->AddComponent<Probe>();
    CreateGameObject("DChild", &go->transform())->AddComponent<Probe>();
  });
  Ref<GameObject> ref(go);
  Ref<Probe> probe(go->GetComponent<Probe>());
  Frames(1);
  g_calls.clear();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // Destroying the parent takes the child along, and both are disabled before either gets
  // OnDestroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"D:OnDisable", "DChild:OnDisable", "D:OnDestroy", "DChild:OnDestroy"}));
}

TEST_F(LifecycleTest, ReachingThroughAnEmptyReferenceThrowsANamedError) {
  Ref<Probe> never;
  Probe* probe = nullptr;
  LoadScene([&](Scene&) { probe = CreateGameObject("P")->AddComponent<Probe>(); });
  Ref<Probe> gone(probe);
  Destroy(&probe->gameObject());
  Frames(1);
  // One reference was never set and the other outlived its target; both must fail alike, with the
  // same message.
  for (const Ref<Probe>& empty : {never, gone}) {
    try {
      empty->logUpdates = true;
      ADD_FAILURE() << "no exception";
    } catch (const MissingReference& e) {
      EXPECT_STREQ(e.what(), "no Probe here: the reference is empty or its object was destroyed");
    }
  }
}

struct NamedOuter {
  struct Inner {};
};
template <class A, class B>
struct NamedPair {};

// The names that MissingReference's messages give: the type's own, without its namespaces, and its
// template arguments in full, the same from GCC and clang.
TEST(TypeNameTest, GivesTheTypesOwnNameWithoutItsNamespaces) {
  // This also requires TypeName to work in a constant expression; the table below compares values
  // at run time.
  static_assert(TypeName<Probe>() == "Probe");
  // Only the outer name loses its qualifiers: Inner drops its enclosing struct as well as the
  // namespaces, while the argument GameObject inside NamedPair keeps its hive:: prefix.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {TypeName<Probe>(), "Probe"},
      {TypeName<GameObject>(), "GameObject"},
      {TypeName<NamedOuter::Inner>(), "Inner"},
      {TypeName<NamedPair<GameObject, int>>(), "NamedPair<hive::GameObject, int>"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(name, expected);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* go = nullptr;
  LoadScene([&](Scene&) { go = CreateGameObject("Late"); });
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // 0.45 falls short of the 0.5 delay; the further 0.1 makes 0.55, which is past it.
  Advance(0.45);
  EXPECT_TRUE(ref);
  Advance(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsButNotSurvivors) {
  Ref<GameObject> survivor, local;
  SetScenes({{"One",
              [&](Scene&) {
                survivor = CreateGameObject("Survivor");
                survivor->AddComponent<Probe>();
                DontDestroyOnLoad(survivor.get());
                local = CreateGameObject("Local");
              }},
             {"Two", [](Scene&) { CreateGameObject("Fresh"); }}});
  // The first scene in the list is already built at this point, which is why local can be checked
  // below before any frame has run.
  SceneManager::LoadScene("Two");
  EXPECT_TRUE(local);  // the switch happens at the end of the frame
  Frames(1);
  EXPECT_TRUE(survivor);
  EXPECT_FALSE(local);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
  // The survivor is still alive but isn't counted among the new scene's roots, so Fresh is the
  // only one.
  ASSERT_EQ(SceneManager::GetActiveScene().roots().size(), 1u);
  EXPECT_EQ(SceneManager::GetActiveScene().roots()[0]->name, "Fresh");
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneLogsAndChangesNothing) {
  LoadScene([](Scene&) { CreateGameObject("Stay"); }, "Only");
  SceneManager::LoadScene("Missing");
  // Only one scene is registered, so index 7 is out of range; the log quotes the number where a
  // name would stand.
  SceneManager::LoadScene(7);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Only");
  EXPECT_TRUE(LogContains("'Missing' couldn't be loaded"));
  EXPECT_TRUE(LogContains("'7' couldn't be loaded"));
}

// The scene is built beside the running one by the time the load says 0.9, and nothing of it runs, is
// found or is drawn until it replaces the running scene and wakes as a direct load would.
TEST_F(LifecycleTest, BackgroundLoadBuildsItsSceneAndHoldsAtNinetyPercentUntilActivationIsAllowed) {
  int builds = 0;
  SetScenes({{"A", [](Scene&) { CreateGameObject("Old")->AddComponent<Probe>(); }},
             {"B", [&](Scene&) {
                ++builds;
                CreateGameObject("New")->AddComponent<Probe>();
              }}});
  Frames(1);
  g_calls.clear();
  auto op = SceneManager::LoadSceneAsync("B");
  ASSERT_TRUE(op);
  // This has to be set before the first frame runs, or the load could go through to activation
  // during the loop.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Progress may stand still, as it does once it is held, but must never go back.
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(g_calls.empty());
  // The search includes inactive objects and still finds one Probe, the old scene's, although the
  // new scene's Probe has been built by now.
  ASSERT_EQ(world().FindObjectsOfType<Probe>(true).size(), 1u);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  // Still 1: activation takes the scene that was built in the background instead of running its
  // builder again.
  EXPECT_EQ(builds, 1);
  // The old scene is fully torn down before the first Awake of the new one, and Start waits for
  // the next frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Old:OnDisable", "Old:OnDestroy", "New:Awake", "New:OnEnable"}));
  Frames(1);
  EXPECT_EQ(g_calls.back(), "New:Start");
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
  LoadScene([](Scene&) {
    CreateGameObject("Bad")->AddComponent<Thrower>();
    CreateGameObject("Good")->AddComponent<Probe>()->logUpdates = true;
  });
  Frames(2);
  EXPECT_TRUE(LogContains("Exception in Bad.Update: boom"));
  // Bad is created first and throws in its Update; a count of 2 shows that both frames still went
  // on to Good.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Good:Update"), 2);
}

TEST_F(LifecycleTest, ComponentsFoundOnObjectChildrenAndParents) {
  GameObject *root = nullptr, *leaf = nullptr;
  LoadScene([&](Scene&) {
    root = CreateGameObject("Root");
    auto* mid = CreateGameObject("Mid", &root->transform());
    leaf = CreateGameObject("Leaf", &mid->transform());
    leaf->AddComponent<Probe>();
    root->AddComponent<Thrower>()->SetEnabled(false);
  });
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), leaf->GetComponent<Probe>());
  // Thrower sits two levels up and is disabled, yet it is found: switching off a component doesn't
  // hide it from this search.
  EXPECT_NE(leaf->GetComponentInParent<Thrower>(), nullptr);
  // Switching off the whole object does hide its components from the child search, unless true is
  // passed to include inactive ones.
  leaf->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  LoadScene([](Scene&) { CreateGameObject("App")->AddComponent<Probe>(); });
  g_calls.clear();
  world().ApplicationPause(true);
  world().ApplicationPause(false);
  // Both callbacks arrive inside the calls above; no frame runs in this test, so there is no
  // App:Start in the log.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"App:Pause", "App:Resume"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
  GameObject *a = nullptr, *b = nullptr;
  LoadScene([&](Scene&) {
    a = CreateGameObject("A");
    a->transform().localPosition = {1, 2, 3};
    a->transform().localScale = {2, 2, 2};
    b = CreateGameObject("B");
    b->transform().localPosition = {5, 0, 0};
  });
  // B stays at world x 5 while its local values are recomputed: A is at x 1 with scale 2, so local
  // x becomes (5 - 1) / 2 = 2, and a local scale of 0.5 keeps the world scale at 0.5 * 2 = 1.
  b->transform().SetParent(&a->transform());
  EXPECT_NEAR(b->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(b->transform().localPosition.x, 2, 1e-5);
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);
}

}  // namespace
}  // namespace hive::test
