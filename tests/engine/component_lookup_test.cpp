// Finding a component by class, base class or interface gives what dynamic_cast would, however
// often and in whatever order the classes are asked for.
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

class Shape : public Component {};
class Hexagon : public Shape {};
class Tall final : public Hexagon {};
class Tinted {
 public:
  virtual ~Tinted() = default;
  int tint = 3;
};
class Glowing : public Component, public Tinted {};
class Unrelated : public Component {};

class ComponentLookupTest : public WorldFixture {};

TEST_F(ComponentLookupTest, ClassesBasesAndInterfacesAreFoundAsByDynamicCast) {
  GameObject* one = nullptr;
  GameObject* two = nullptr;
  LoadScene([&](Scene&) {
    one = CreateGameObject("One");
    two = CreateGameObject("Two");
  });
  auto* glowing = one->AddComponent<Glowing>();
  auto* tall = one->AddComponent<Tall>();
  auto* hexagon = two->AddComponent<Hexagon>();
  // Twice over, so that the second round reads what the first found out.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(one->GetComponent<Shape>(), tall);
    EXPECT_EQ(one->GetComponent<Hexagon>(), tall);
    EXPECT_EQ(one->GetComponent<Tall>(), tall);
    EXPECT_EQ(two->GetComponent<Tall>(), nullptr);
    EXPECT_EQ(two->GetComponent<Shape>(), hexagon);
    EXPECT_EQ(one->GetComponent<Unrelated>(), nullptr);
    // Across to an interface the component class also derives from, at its own address.
    Tinted* tinted = one->GetComponent<Tinted>();
    EXPECT_EQ(tinted, static_cast<Tinted*>(glowing));
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->tint, 3);
    EXPECT_EQ(two->GetComponent<Tinted>(), nullptr);
    EXPECT_EQ(one->GetComponents<Component>(), (std::vector<Component*>{glowing, tall}));
  }
  // A destroyed component is no longer found, and the object's other one still is.
  Destroy(tall);
  Frames(1);
  EXPECT_EQ(one->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(one->GetComponent<Component>(), glowing);
}

}  // namespace
}  // namespace hive::test
