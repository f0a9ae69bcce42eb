#include <functional>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

std::vector<std::string> g_calls;

// Logs its Update and LateUpdate; `onUpdate` runs once, on the next Update.
class Ticker : public Component {
 public:
  void Update() override {
    g_calls.push_back(name() + ":Update");
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { g_calls.push_back(name() + ":Late"); }
  std::function<void()> onUpdate;
};

class LateOnly : public Component {
 public:
  void LateUpdate() override { g_calls.push_back(name() + ":Late"); }
};

// Neither callback of its own: the frame may stop calling it, and nothing shows.
class Plain : public Component {};

class FrameListsTest : public WorldFixture {
 protected:
  void SetUp() override { g_calls.clear(); }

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
  g_calls.clear();
  boss->onUpdate = [&] {
    sleeper->SetEnabled(true);  // later in the walk: updated this frame
    early->SetEnabled(false);   // already updated: skipped from its LateUpdate on
    world().DestroyImmediate(&victim->gameObject());
    Make("Newcomer");  // starts next frame, then updates last
  };
  Frames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Early:Update", "Boss:Update", "Sleeper:Update",  //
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
  g_calls.clear();
  self->onUpdate = [&] { world().DestroyImmediate(&self->gameObject()); };
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Update", "Self:Update", "B:Update", "A:Late", "B:Late"}));
  // A component that sat out frames comes back in its old place, ahead of later ones.
  a->SetEnabled(false);
  Frames(2);
  a->SetEnabled(true);
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Update", "B:Update", "A:Late", "B:Late"}));
}

}  // namespace
}  // namespace hive::test
