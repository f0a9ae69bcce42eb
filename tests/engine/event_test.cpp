#include <string>
#include <vector>

#include "engine/event.hpp"
#include <gtest/gtest.h>

namespace hive::test {
namespace {

struct Listener {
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
  e.Add({&b, 1}, [&](int v) {
    out.push_back("b" + std::to_string(v));
    e.Remove(&c, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);  // joins from the next raise
  });
  e.Add(&c, &Listener::OnValue);
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b2", "a2"}));
}

}  // namespace
}  // namespace hive::test
