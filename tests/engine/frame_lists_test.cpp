#include <functional>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

std::vector<std::string> g_listCalls;

// Logs its Update and LateUpdate; `onUpdate` and `onLate` run once, on the next such call.
class Ticker : public Component {
 public:
  void Update() override {
    g_listCalls.push_back(name() + ":Update");
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    g_listCalls.push_back(name() + ":Late");
    if (onLate) std::exchange(onLate, nullptr)();
  }
  std::function<void()> onUpdate;
  std::function<void()> onLate;
};

// Logs its LateUpdate and then rests until woken.
class Napper : public Component {
 public:
  void LateUpdate() override {
    g_listCalls.push_back(name() + ":Late");
    world().Rest(*this);
  }
};

class LateOnly : public Component {
 public:
  void LateUpdate() override { g_listCalls.push_back(name() + ":Late"); }
};

// A side a component may have besides being one; the finders reach it across the hierarchy.
class Tagged {
 public:
  virtual ~Tagged() = default;
};
class TaggedTicker : public Ticker, public Tagged {};

// Neither callback of its own: the frame may stop calling it, and nothing shows.
class Plain : public Component {};

class FrameListsTest : public WorldFixture {
 protected:
  void SetUp() override { g_listCalls.clear(); }

  Ticker* Make(const std::string& name) {
    GameObject* go = CreateGameObject(name);
    go->AddComponent<Plain>();
    return go->AddComponent<Ticker>();
  }
};

TEST_F(FrameListsTest, ChangesDuringTheWalkTakeEffectAsARegistryWalkWould) {
  Ticker *boss = nullptr, *sleeper = nullptr, *victim = nullptr, *early = nullptr;
  LoadScene([&](Scene&) {
    early = Make("Early");
    boss = Make("Boss");
    CreateGameObject("Late")->AddComponent<LateOnly>();
    victim = Make("Victim");
    sleeper = Make("Sleeper");
  });
  Frames(2);
  sleeper->SetEnabled(false);
  g_listCalls.clear();
  boss->onUpdate = [&] {
    sleeper->SetEnabled(true);  // later in the walk: updated this frame
    early->SetEnabled(false);   // already updated: skipped from its LateUpdate on
    world().DestroyImmediate(&victim->gameObject());
    Make("Newcomer");  // starts next frame, then updates last
  };
  Frames(2);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"Early:Update", "Boss:Update", "Sleeper:Update",  //
                                                   "Boss:Late", "Late:Late", "Sleeper:Late", "Boss:Update",
                                                   "Sleeper:Update", "Newcomer:Update",  //
                                                   "Boss:Late", "Late:Late", "Sleeper:Late", "Newcomer:Late"}));
}

TEST_F(FrameListsTest, ASelfDestroyedOrReenabledComponentLeavesTheOrderAsItWas) {
  Ticker *a = nullptr, *self = nullptr;
  LoadScene([&](Scene&) {
    a = Make("A");
    self = Make("Self");
    Make("B");
  });
  Frames(1);
  g_listCalls.clear();
  self->onUpdate = [&] { world().DestroyImmediate(&self->gameObject()); };
  Frames(1);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"A:Update", "Self:Update", "B:Update", "A:Late", "B:Late"}));
  // A component that sat out frames comes back in its old place, ahead of later ones.
  a->SetEnabled(false);
  Frames(2);
  a->SetEnabled(true);
  g_listCalls.clear();
  Frames(1);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"A:Update", "B:Update", "A:Late", "B:Late"}));
}

// A component on a hidden object joins the lists only once it has started, and one whose callback
// proved plain leaves that list after its first call.
TEST_F(FrameListsTest, HiddenComponentsJoinTheListsWhenTheyStart) {
  GameObject* hidden = nullptr;
  LoadScene([&](Scene&) {
    Make("A");
    CreateGameObject("Late")->AddComponent<LateOnly>();
    hidden = CreateGameObject("Hidden");
    hidden->AddComponent<Plain>();
    hidden->AddComponent<LateOnly>();
    hidden->SetActive(false);
  });
  Frames(2);
  EXPECT_EQ(world().updateListLength(), 1u) << "A's Ticker";
  EXPECT_EQ(world().lateUpdateListLength(), 2u) << "A's Ticker and the shown LateOnly";
  hidden->SetActive(true);
  g_listCalls.clear();
  Frames(2);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"A:Update", "A:Late", "Late:Late", "Hidden:Late", "A:Update",
                                                   "A:Late", "Late:Late", "Hidden:Late"}));
  EXPECT_EQ(world().updateListLength(), 1u);
  EXPECT_EQ(world().lateUpdateListLength(), 3u);
}

TEST_F(FrameListsTest, ComponentsStartedLateTakeTheirCreationPlace) {
  Ticker *first = nullptr, *third = nullptr;
  LoadScene([&](Scene&) {
    first = Make("First");
    Make("Second");
    third = Make("Third");
    first->gameObject().SetActive(false);
    third->gameObject().SetActive(false);
  });
  Frames(1);
  g_listCalls.clear();
  // Both start in the same frame, one from the other's Update, and a newcomer made after them all.
  first->onUpdate = [&] {
    third->gameObject().SetActive(true);
    Make("Fourth");
  };
  first->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"First:Update", "Second:Update", "First:Late", "Second:Late",
                                                   "First:Update", "Second:Update", "Third:Update", "Fourth:Update",
                                                   "First:Late", "Second:Late", "Third:Late", "Fourth:Late"}));
}

TEST_F(FrameListsTest, ARestingComponentIsCalledOnlyOnceWokenAndThenAtItsPlace) {
  Ticker *first = nullptr, *last = nullptr;
  Napper* napper = nullptr;
  LoadScene([&](Scene&) {
    first = Make("First");
    napper = CreateGameObject("Napper")->AddComponent<Napper>();
    last = Make("Last");
  });
  Frames(2);
  const std::vector<std::string> resting{"First:Update", "Last:Update", "First:Late", "Last:Late"};
  const std::vector<std::string> woken{"First:Update", "Last:Update", "First:Late", "Napper:Late", "Last:Late"};
  const auto calls = [&](const std::vector<std::vector<std::string>>& frames) {
    std::vector<std::string> all;
    for (const auto& frame : frames) all.insert(all.end(), frame.begin(), frame.end());
    return all;
  };
  struct Case {
    const char* name;
    std::function<void()> wake;
    std::vector<std::vector<std::string>> frames;
  };
  const Case cases[] = {
      {"at rest", [] {}, {resting, resting}},
      // Woken before the walk reaches it: called in this very walk, once.
      {"woken ahead of the walk", [&] { first->onLate = [&] { world().Wake(*napper); }; }, {woken, resting}},
      // Woken after the walk passed it: called in the next frame's.
      {"woken behind the walk", [&] { last->onLate = [&] { world().Wake(*napper); }; }, {resting, woken, resting}},
      {"woken twice",
       [&] {
         first->onUpdate = [&] {
           world().Wake(*napper);
           world().Wake(*napper);
         };
       },
       {woken, resting}},
      // Disabled once woken, it stays out until enabled again, which wakes it.
      {"woken then disabled",
       [&] {
         first->onLate = [&] {
           world().Wake(*napper);
           napper->SetEnabled(false);
         };
         last->onLate = [&] { last->onLate = [&] { napper->SetEnabled(true); }; };
       },
       {resting, resting, woken, resting}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.wake();
    g_listCalls.clear();
    Frames(static_cast<int>(c.frames.size()));
    EXPECT_EQ(g_listCalls, calls(c.frames));
  }
}

TEST_F(FrameListsTest, FindersListTheLiveComponentsOfATypeInCreationOrder) {
  std::vector<Ticker*> made;
  LoadScene([&](Scene&) {
    for (const char* name : {"A", "B", "C", "D"}) made.push_back(Make(name));
    made.push_back(CreateGameObject("T1")->AddComponent<TaggedTicker>());
  });
  const auto names = [&](bool includeInactive) {
    std::vector<std::string> out;
    for (Ticker* t : world().FindObjectsOfType<Ticker>(includeInactive)) out.push_back(t->gameObject().name);
    return out;
  };
  EXPECT_EQ(names(false), (std::vector<std::string>{"A", "B", "C", "D", "T1"}));
  // Asked for before the changes below, and kept in step with them.
  Destroy(&made[1]->gameObject());
  made[2]->gameObject().SetActive(false);
  world().DestroyImmediate(&made[0]->gameObject());
  auto* t2 = CreateGameObject("T2")->AddComponent<TaggedTicker>();
  EXPECT_EQ(names(false), (std::vector<std::string>{"B", "D", "T1", "T2"}));
  Frames(1);  // B goes at the frame's end, and the registry closes its gaps
  EXPECT_EQ(names(true), (std::vector<std::string>{"C", "D", "T1", "T2"}));
  EXPECT_EQ(world().FindObjectOfType<Ticker>(), made[3]);
  // Through the other base, the pointer is the component's own.
  const std::vector<Tagged*> tagged = world().FindObjectsOfType<Tagged>();
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[1], static_cast<Tagged*>(t2));
  t2->gameObject().SetActive(false);
  world().DestroyImmediate(&made[4]->gameObject());
  EXPECT_EQ(world().FindObjectOfType<Tagged>(), nullptr);
  EXPECT_EQ(world().FindObjectOfType<Tagged>(true), static_cast<Tagged*>(t2));
}

}  // namespace
}  // namespace hive::test
