#include "engine/event.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bounded_record.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

struct Listener : Object {
  Listener(std::vector<std::string>* o, std::string n, Event<int>* s = nullptr)
      : out(o), name(std::move(n)), source(s) {}
  std::vector<std::string>* out;
  std::string name;
  Event<int>* source = nullptr;
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
  void OnValueOnce(int v) {
    out->push_back(name + std::to_string(v));
    source->Remove(this, &Listener::OnValueOnce);
  }
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndRemoveByIdentity) {
  std::vector<std::string> out;
  Event<int> e;
  Listener a{&out, "a"}, b{&out, "b"};
  e.Invoke(1);  // no subscribers: nothing happens
  e.Add(&a, &Listener::OnValue);
  e.Add(&b, &Listener::OnValue);
  e.Invoke(2);
  e.Remove(&a, &Listener::OnValue);
  e.Invoke(3);
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2", "b3"}));
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafe) {
  std::vector<std::string> out;
  Event<int> e;
  Listener a{&out, "a", &e}, b{&out, "b", &e}, c{&out, "c", &e};
  e.Add(&a, &Listener::OnValueOnce);
  // b removes c while the raise is under way: c is skipped.
  e.Add(b, [&](int v) {
    out.push_back(std::string("b").append(std::to_string(v)));
    e.Remove(&c, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);  // joins from the next raise
  });
  e.Add(&c, &Listener::OnValue);
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b2", "a2"}));
}

TEST(EventTest, WatchersHearARaiseBeforeAnyHandlerAndSoInTheOrderOfRaising) {
  std::vector<std::string> heard;
  Event<> cause, effect;
  const Object watcher, scorer;
  // A handler of the first event raises the second, as a score raises the end of a level.
  cause.Add(scorer, [&] { effect.Invoke(); });
  cause.Watch(watcher, [&] { heard.emplace_back("cause"); });
  effect.Watch(watcher, [&] { heard.emplace_back("effect"); });
  cause.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"cause", "effect"}));
  cause.RemoveAllOf(&watcher);
  cause.Invoke();
  EXPECT_EQ(heard.size(), 3u);
}

TEST(BoundedRecordTest, KeepsTheNewestAndTheReadersPlaceWhenItForgets) {
  BoundedRecord<int> record(4);
  for (int i = 1; i <= 3; ++i) record.Add(i);
  EXPECT_EQ(record.TakeNew(), (std::vector<int>{1, 2, 3}));
  for (int i = 4; i <= 7; ++i) record.Add(i);
  // Full at 4, the older half went twice (4 unread among it); the reader goes on from what is left.
  EXPECT_EQ(record.all(), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(record.TakeNew(), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(record.forgotten(), 4u);
}

TEST(EventTest, TicketsRemoveOnlyTheirOwnHandler) {
  std::vector<int> out;
  Event<int> e;
  const Object subscriber;
  const auto first = e.Add(subscriber, [&](int v) { out.push_back(v); });
  e.Add(subscriber, [&](int v) { out.push_back(-v); });
  e.Remove(first);
  e.Remove(first);
  e.Invoke(3);
  EXPECT_EQ(out, std::vector<int>{-3});
}

class Subscriber : public Component {
 public:
  std::vector<int>* out = nullptr;
  void OnValue(int v) { out->push_back(v); }
};

// Raises an event from its Update, with a handler that throws once.
class Raiser : public Component {
 public:
  Event<int> event;
  int frame = 0;
  void Update() override { event.Invoke(++frame); }
};

class EventWorldTest : public WorldFixture {};

TEST_F(EventWorldTest, ADestroyedSubscriberIsDroppedWhateverWayItSubscribed) {
  std::vector<int> out;
  Event<int> e;
  Subscriber* member = nullptr;
  Subscriber* callable = nullptr;
  LoadScene([&](Scene&) {
    member = CreateGameObject("Member")->AddComponent<Subscriber>();
    callable = CreateGameObject("Callable")->AddComponent<Subscriber>();
  });
  member->out = &out;
  e.Add(member, &Subscriber::OnValue);
  e.Add(*callable, [callable, &out](int v) { out.push_back(v * 10 + static_cast<int>(callable->out == nullptr)); });
  e.Invoke(1);
  Destroy(&member->gameObject());
  Destroy(&callable->gameObject());
  Frames(1);
  // The sanitizers report a call into either freed subscriber.
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<int>{1, 11}));
  EXPECT_TRUE(e.empty());
}

TEST_F(EventWorldTest, AThrowingHandlerIsLoggedWithItsSubscriberAndTheLaterOnesStillRun) {
  Raiser* raiser = nullptr;
  GameObject* thrower = nullptr;
  LoadScene([&](Scene&) {
    raiser = CreateGameObject("Raiser")->AddComponent<Raiser>();
    thrower = CreateGameObject("Thrower");
  });
  std::vector<int> heard;
  const Event<int>::Ticket throwing = raiser->event.Add(*thrower, [](int frame) {
    if (frame == 1) throw std::runtime_error("bad frame");
  });
  raiser->event.Add(caller, [&heard](int frame) { heard.push_back(frame); });
  Frames(1);
  EXPECT_TRUE(LogContains("Exception in Thrower.event handler: bad frame"));
  EXPECT_FALSE(LogContains("Exception in Raiser.Update"));
  // Adds and removes after the throw take effect at once, as after any raise.
  raiser->event.Add(caller, [&heard](int frame) { heard.push_back(-frame); });
  raiser->event.Remove(throwing);
  EXPECT_EQ(raiser->event.count(), 2u);
  Frames(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, -2, 3, -3}));
}

}  // namespace
}  // namespace hive::test
