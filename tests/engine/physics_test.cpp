/*
 * Checks ray casts against 3D colliders, taps passed to components through the camera, and contact
 * events between 2D colliders. PhysicsTest loads a scene with nothing added and places colliders
 * by hand; TapTest and ContactTest build on it and add components that write down the calls they
 * get. Those records go to the file-wide lists g_taps and g_contacts, which have to be cleared
 * before each comparison that expects a fresh start. Most expected distances are worked out from
 * the shape's size, so a changed default size shifts them.
 */
#include "engine/physics/physics.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/cylinder_collider.hpp"
#include "engine/physics/hex_prism_collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

constexpr float kTol = 1e-4f;
// Starts at the origin with a direction of length 1, so the distance of a hit equals its z.
constexpr Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class PhysicsTest : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([](Scene&) {});
  }

  // The position is local: with a parent given, the collider's place in the world follows the
  // parent's transform. The component is returned, as the tests go on to set its size or reach its
  // object through it.
  template <class T>
  T* Place(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = CreateGameObject(name, parent);
    go->transform().localPosition = position;
    return go->AddComponent<T>();
  }
};

TEST_F(PhysicsTest, MaxDistanceLimitsHowFarTheRayReaches) {
  Place<BoxCollider>("Box", {0, 0, 10.5f});  // near face at 10
  // The reach is measured to the surface and not to the centre: 10.1 hits although the box's
  // centre is at 10.5.
  for (auto [reach, hits] : {std::pair{9.9f, false}, std::pair{10.1f, true}}) {
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(kAlongZ, hit, reach), hits) << reach;
    if (hits) {
      EXPECT_NEAR(hit.distance, 10.0f, kTol);
    }
  }
}

TEST_F(PhysicsTest, LayerMaskSkipsTheNearestWhenItsLayerIsMaskedOut) {
  Layers::Define(8, "Cells");
  // Both boxes stand on the ray, so Far can be reported only when the mask takes Near out. Far
  // keeps its own layer throughout.
  auto* nearBox = Place<BoxCollider>("Near", {0, 0, 5.5f});
  auto* farBox = Place<BoxCollider>("Far", {0, 0, 10.5f});
  struct Case {
    int nearLayer = 0;
    int mask = 0;
    Collider* expected = nullptr;
  };
  // A mask has one bit for each layer, so ~ means every layer but the named one, and 0 matches
  // none. The default mask leaves out "Ignore Raycast", while AllLayers includes it.
  const Case cases[] = {
      {8, ~LayerMask::GetMask("Cells"), farBox},
      {8, LayerMask::GetMask("Cells"), nearBox},
      {8, LayerMask::GetMask("Default", "Cells"), nearBox},
      {LayerMask::NameToLayer("Ignore Raycast"), Physics::DefaultRaycastLayers, farBox},
      {LayerMask::NameToLayer("Ignore Raycast"), Physics::AllLayers, nearBox},
      {0, 0, nullptr},
  };
  for (const Case& c : cases) {
    nearBox->gameObject().layer = c.nearLayer;
    // Made anew for each row, so that a miss is compared with an empty hit and not with the last
    // row's collider.
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(kAlongZ, hit, Physics::Infinity, c.mask), c.expected != nullptr);
    EXPECT_EQ(hit.collider, c.expected) << "layer " << c.nearLayer << " mask " << c.mask;
  }
  EXPECT_EQ(LayerMask::LayerToName(8), "Cells");
  EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
  // A mask is an int of 32 bits, so 31 is the last layer that can have one.
  EXPECT_FALSE(Layers::Define(32, "Beyond"));
}

TEST_F(PhysicsTest, RaycastReportsTheNearestAndRaycastAllSortsByDistance) {
  // Created out of distance order, so that a result in creation order would fail. "Aside" is three
  // units off the ray.
  auto* far = Place<SphereCollider>("Far", {0, 0, 20});
  auto* nearest = Place<BoxCollider>("Nearest", {0, 0, 5});
  auto* middle = Place<CylinderCollider>("Middle", {0, 0, 12});
  Place<BoxCollider>("Aside", {3, 0, 8});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, nearest);
  EXPECT_EQ(hit.transform(), &nearest->transform());
  EXPECT_NEAR(hit.distance, 4.5f, kTol);
  ExpectNear(hit.point, {0, 0, 4.5f});

  // The surfaces are met at 4.5, 11.5 and 19.5, so a reach of 19.6 just takes in the last, whose
  // centre at 20 is beyond it.
  const std::vector<RaycastHit> all = Physics::RaycastAll(kAlongZ, 19.6f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider, nearest);
  EXPECT_EQ(all[1].collider, middle);
  EXPECT_EQ(all[2].collider, far);
}

// Every shape sits at (0, 0, 10) unless its case moves it.
struct ShapeCase {
  const char* name = "";
  // Runs after the object has been put at its usual place, so it can move, turn or scale it.
  std::function<void(GameObject&)> build;
  Ray ray;
  std::optional<float> distance;  // empty: a miss
  // Any length will do, as it is normalized before the comparison. Empty for a miss, and where the
  // ray meets an edge or corner, since the faces that join there have different normals.
  std::optional<Vector3> normal;
};

TEST_F(PhysicsTest, EachShapeIsHitWhereItsSurfaceIs) {
  // The distance from the centre of a hexagon of radius 1 to its flat side, about 0.866; also the
  // cosine of 30 degrees.
  const float s3 = std::sqrt(3.0f) * 0.5f;
  // Comes straight down from y = 10, so a surface at height h is met at distance 10 - h.
  const Ray down{{0, 10, 10}, {0, -1, 0}};
  // Off-centre rows follow from the circle: at x = 0.6 a unit sphere is 0.8 deep, giving 10 - 0.8
  // = 9.2, and at x = 0.8 a unit cylinder gives 10 - 0.6 = 9.4, where a box would give 9. A unit
  // hexagon's slanted side runs from its corner at x = 1, and at x = 0.9 it is 0.1 * 1.732 = 0.173
  // deep, giving about 9.827.
  const std::vector<ShapeCase> cases = {
      {"box",
       [](GameObject& g) {
         g.AddComponent<BoxCollider>()->size = {2, 2, 2};
       },
       kAlongZ, 9.0f, Vector3{0, 0, -1}},
      {"box with centre",
       [](GameObject& g) {
         // The centre moves the box to z = 9, and half its unit depth brings the face to 8.5.
         g.AddComponent<BoxCollider>()->center = {0, 0, -1};
       },
       kAlongZ, 8.5f, Vector3{0, 0, -1}},
      {"box turned about y",
       [](GameObject& g) {
         // The turn brings the long side onto z: half of 4 in front of z = 10 is 8.
         g.AddComponent<BoxCollider>()->size = {4, 1, 1};
         g.transform().localRotation = Quaternion::Euler(0, 90, 0);
       },
       kAlongZ, 8.0f, Vector3{0, 0, -1}},
      {"box turned about z, hit on a slanted face",
       [](GameObject& g) {
         // Turned by 45 degrees the unit box stands on an edge and reaches up half its diagonal,
         // about 0.707. The ray meets that upper edge, so no normal is asked for.
         g.AddComponent<BoxCollider>();
         g.transform().localRotation = Quaternion::Euler(0, 0, 45);
       },
       Ray{{0, 10, 10}, {0, -1, 0}}, 10.0f - std::sqrt(0.5f), std::nullopt},
      {"box stretched along z",
       [](GameObject& g) {
         g.AddComponent<BoxCollider>();
         g.transform().localScale = {1, 1, 6};
       },
       kAlongZ, 7.0f, Vector3{0, 0, -1}},
      {"box stretched and turned about z, hit on its top",
       [](GameObject& g) {
         // The top lies 0.5 from the centre, measured square to it. Straight up through a 30
         // degree slope that is 0.5 / 0.866 = 0.577, so the distance is about 9.423.
         g.AddComponent<BoxCollider>();
         g.transform().localScale = {3, 1, 1};
         g.transform().localRotation = Quaternion::Euler(0, 0, 30);
       },
       down, 10.0f - 0.5f / s3, Vector3{-0.5f, s3, 0}},
      {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; }, kAlongZ, 9.0f, Vector3{0, 0, -1}},
      {"sphere hit off centre", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; },
       Ray{{0.6f, 0, 0}, {0, 0, 1}}, 9.2f, Vector3{0.6f, 0, -0.8f}},
      {"ellipsoid hit off centre, normal square to its surface",
       [](GameObject& g) {
         // The half-width along x is 2, so at x = 1 the depth is sqrt(1 - 0.25) = 0.866. The
         // normal follows the surface's slope, (x / 4, 0, z); a line from the centre would give x
         // = 1 instead of 0.25.
         g.AddComponent<SphereCollider>()->radius = 1;
         g.transform().localScale = {2, 1, 1};
       },
       Ray{{1, 0, 0}, {0, 0, 1}}, 10.0f - s3, Vector3{0.25f, 0, -s3}},
      {"sphere squashed into an ellipsoid",
       [](GameObject& g) {
         // The default radius of 0.5 stretched four times along z is 2, so the hit is at 8.
         g.AddComponent<SphereCollider>();
         g.transform().localScale = {1, 1, 4};
       },
       kAlongZ, 8.0f, Vector3{0, 0, -1}},
      {"cylinder side",
       [](GameObject& g) {
         auto* c = g.AddComponent<CylinderCollider>();
         c->radius = 1;
         c->height = 2;
       },
       kAlongZ, 9.0f, Vector3{0, 0, -1}},
      {"cylinder side off centre, where a box would be hit earlier",
       [](GameObject& g) { g.AddComponent<CylinderCollider>()->radius = 1; }, Ray{{0.8f, 0, 0}, {0, 0, 1}}, 9.4f,
       Vector3{0.8f, 0, -0.6f}},
      {"cylinder cap",
       [](GameObject& g) {
         auto* c = g.AddComponent<CylinderCollider>();
         c->radius = 1;
         c->height = 2;
       },
       down, 9.0f, Vector3{0, 1, 0}},
      {"cylinder laid along z",
       [](GameObject& g) {
         // The turn lays the axis along z, so the ray meets a cap, two units in front of the
         // centre.
         g.AddComponent<CylinderCollider>()->height = 4;
         g.transform().localRotation = Quaternion::Euler(90, 0, 0);
       },
       kAlongZ, 8.0f, Vector3{0, 0, -1}},
      {"cylinder widened by scale",
       [](GameObject& g) {
         // The default radius of 0.5 doubled across the axis is 1, so the hit is at 9.
         g.AddComponent<CylinderCollider>();
         g.transform().localScale = {2, 1, 2};
       },
       kAlongZ, 9.0f, Vector3{0, 0, -1}},
      {"hex flat side faces -z", [](GameObject& g) { g.AddComponent<HexPrismCollider>()->radius = 1; }, kAlongZ,
       10.0f - s3, Vector3{0, 0, -1}},
      {"hex slanted side", [](GameObject& g) { g.AddComponent<HexPrismCollider>()->radius = 1; },
       Ray{{0.9f, 0, 0}, {0, 0, 1}}, 10.0f - (1.0f - 0.9f) * std::sqrt(3.0f), Vector3{s3, 0, -0.5f}},
      {"hex corner on +x",
       [](GameObject& g) {
         // Unturned, a hexagon has its corners on x and flat sides across z, so along x the full
         // radius counts: 10 - 1 = 9.
         g.AddComponent<HexPrismCollider>()->radius = 1;
         g.transform().localPosition = {10, 0, 0};
       },
       Ray{{0, 0, 0}, {1, 0, 0}}, 9.0f, std::nullopt},
      {"hex turned 30 degrees puts a corner on -z",
       [](GameObject& g) {
         // The same radius now reaches its full length towards the ray: 9, against about 9.134 for
         // the flat side.
         g.AddComponent<HexPrismCollider>()->radius = 1;
         g.transform().localRotation = Quaternion::Euler(0, 30, 0);
       },
       kAlongZ, 9.0f, std::nullopt},
      {"hex cap",
       [](GameObject& g) {
         auto* h = g.AddComponent<HexPrismCollider>();
         // The height is centred on the object, so the cap is at y = 0.25 and the distance 9.75.
         h->height = 0.5f;
       },
       down, 9.75f, Vector3{0, 1, 0}},
      {"hex miss beyond the corner", [](GameObject& g) { g.AddComponent<HexPrismCollider>()->radius = 1; },
       Ray{{1.01f, 0, 0}, {0, 0, 1}}, std::nullopt, std::nullopt},
      {"ray starting inside a box",
       [](GameObject& g) {
         // The box spans z from -5 to 25 and so holds the ray's start. A shape the ray starts in
         // is not reported.
         g.AddComponent<BoxCollider>()->size = {30, 30, 30};
       },
       kAlongZ, std::nullopt, std::nullopt},
      {"box behind the ray",
       [](GameObject& g) {
         g.AddComponent<BoxCollider>();
         g.transform().localPosition = {0, 0, -10};
       },
       kAlongZ, std::nullopt, std::nullopt},
      {"ray passing beside a sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; },
       Ray{{1.05f, 0, 0}, {0, 0, 1}}, std::nullopt, std::nullopt},
      {"ray passing over a cylinder", [](GameObject& g) { g.AddComponent<CylinderCollider>()->height = 2; },
       Ray{{0, 1.05f, 0}, {0, 0, 1}}, std::nullopt, std::nullopt},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = CreateGameObject(c.name);
    go->transform().localPosition = {0, 0, 10};
    c.build(*go);
    RaycastHit hit;
    const bool hits = Physics::Raycast(c.ray, hit);
    // Has to stop the test on a mismatch, because the lines below read the distance whenever there
    // was a hit.
    ASSERT_EQ(hits, c.distance.has_value());
    if (hits) {
      EXPECT_NEAR(hit.normal.magnitude(), 1.0f, kTol);
      EXPECT_NEAR(hit.distance, *c.distance, kTol);
      ExpectNear(hit.point, c.ray.GetPoint(*c.distance));
    }
    if (hits && c.normal) ExpectNear(hit.normal, c.normal->normalized());
    // Removed at once, or it would stand in the way of the next row's ray.
    world().DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParentsTransform) {
  GameObject* parent = CreateGameObject("Board");
  parent->transform().localPosition = {0, 0, 10};
  parent->transform().localScale = {2, 2, 2};
  // With the turn a corner faces the ray, and the parent's scale doubles the cell's radius of 0.5.
  // Without the turn the flat side would be met at about 9.134.
  parent->transform().localRotation = Quaternion::Euler(0, 30, 0);
  auto* cell = Place<HexPrismCollider>("Cell", {0, 0, 0}, &parent->transform());
  cell->radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 9.0f, kTol);  // a corner of world radius 1
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
  GameObject* parent = CreateGameObject("Parent");
  auto* box = Place<BoxCollider>("Box", {0, 0, 10}, &parent->transform());
  // Each row can hide the box by itself. The loop turns it back on, both to show that it is hit
  // again and to give the next row an active box.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> switches = {
      {"object", [&](bool on) { box->gameObject().SetActive(on); }},
      {"parent", [&](bool on) { parent->SetActive(on); }},
      {"collider", [&](bool on) { box->SetEnabled(on); }},
  };
  for (const auto& [what, turn] : switches) {
    SCOPED_TRACE(what);
    RaycastHit hit;
    turn(false);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(Physics::RaycastAll(kAlongZ).empty());
    turn(true);
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit));
  }
}

// File-wide so that every probe can write to it; TapTest clears it at the start of each test.
std::vector<std::string> g_taps;

// Entries carry the object's name, so two probes on one object write the same entry twice.
class TapProbe : public Component {
 public:
  void OnMouseDown() override { g_taps.push_back(name() + ":down"); }
  void OnMouseUpAsButton() override { g_taps.push_back(name() + ":up"); }
};

class TapTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    g_taps.clear();
    GameObject* cam = CreateGameObject("Camera");
    cam->tag = "MainCamera";
    camera_ = cam->AddComponent<Camera>();
    left_ = Place<BoxCollider>("Left", {-2, 0, 10});
    left_->gameObject().AddComponent<TapProbe>();
    // A second probe on the same object shows that every component gets the call, not just the
    // first.
    left_->gameObject().AddComponent<TapProbe>();
    right_ = Place<BoxCollider>("Right", {2, 0, 10});
    right_->gameObject().AddComponent<TapProbe>();
  }
  // Asks the camera where a collider appears, so the tests need no screen positions of their own
  // for the boxes.
  Vector2 ScreenOf(const Collider* c) const { return Vector2(camera_->WorldToScreenPoint(c->transform().position())); }

  Camera* camera_ = nullptr;
  BoxCollider* left_ = nullptr;
  BoxCollider* right_ = nullptr;
};

TEST_F(TapTest, ReleaseOnThePressedObjectIsAButtonPressForEveryComponent) {
  Press(ScreenOf(left_));
  EXPECT_EQ(g_taps, (std::vector<std::string>{"Left:down", "Left:down"}));
  // The finger has moved but is still over Left. What counts is the object under the release, not
  // an unchanged position.
  Release(ScreenOf(left_) + Vector2{20, 20});
  EXPECT_EQ(g_taps, (std::vector<std::string>{"Left:down", "Left:down", "Left:up", "Left:up"}));
  // Later frames without a touch must not repeat the calls.
  Frames(2);
  EXPECT_EQ(g_taps.size(), 4u);
}

TEST_F(TapTest, ReleaseElsewhereIsNoButtonPress) {
  // A screen position with neither box under it.
  const Vector2 empty{540, 1800};
  struct Case {
    const char* name = "";
    Vector2 press;
    Vector2 release;
    std::vector<std::string> expected;
  };
  // The press is reported at once, so "down" stays in the list even when the release goes
  // elsewhere. Left answers twice for its two probes and Right once.
  const Case cases[] = {
      {"onto another collider", ScreenOf(left_), ScreenOf(right_), {"Left:down", "Left:down"}},
      {"onto nothing", ScreenOf(right_), empty, {"Right:down"}},
      {"from nothing onto a collider", empty, ScreenOf(left_), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_taps.clear();
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(g_taps, c.expected);
  }
}

TEST_F(TapTest, NothingHappensWithoutACameraOrOnIgnoredLayers) {
  // The two causes are tried one at a time: first the ignored layer while the camera works, then
  // Left on its usual layer with the camera off. Switching the camera off first would hide whether
  // the layer matters.
  right_->gameObject().layer = LayerMask::NameToLayer("Ignore Raycast");
  Tap(ScreenOf(right_));
  camera_->SetEnabled(false);
  Tap(ScreenOf(left_));
  EXPECT_TRUE(g_taps.empty());
}

struct Contact {
  std::string self;
  std::string other;
  // Lets whole lists of contacts be compared, and printed order count, in one expectation.
  bool operator==(const Contact&) const = default;
};
std::vector<Contact> g_contacts;

class ContactProbe : public Component {
 public:
  // Writes the probe's own object first and the collider it met second, so a pair with a probe on
  // each side leaves two mirrored entries.
  void OnTriggerEnter2D(Collider2D& other) override { g_contacts.push_back({name(), other.name()}); }
};

class ContactTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    g_contacts.clear();
  }
  // Adds a probe beside the collider, so each body reports its own side of a contact. The word
  // template in the call is needed because the type of c depends on T.
  template <class T>
  T* Body(const std::string& name, Vector3 position) {
    T* c = Place<T>(name, position);
    c->gameObject().template AddComponent<ContactProbe>();
    return c;
  }
};

TEST_F(ContactTest, BeginningFiresOnceForEachSideAndAgainAfterSeparating) {
  auto* piece = Body<CircleCollider2D>("Piece", {5, 0, 0});
  Body<BoxCollider2D>("Slot", {0, 0, 0});
  // The comparison includes the order, so Piece, created first, is also expected to report first.
  const std::vector<Contact> once = {{"Piece", "Slot"}, {"Slot", "Piece"}};
  Frames(1);
  EXPECT_TRUE(g_contacts.empty());

  piece->transform().localPosition = {0.8f, 0, 0};
  // Three frames of unbroken overlap still give one event for each side.
  Frames(3);
  EXPECT_EQ(g_contacts, once);

  piece->transform().localPosition = {5, 0, 0};
  // A frame has to pass while the two are apart, so that the separation is noticed and the next
  // meeting counts as new.
  Frames(1);
  piece->transform().localPosition = {0.8f, 0, 0};
  Frames(1);
  EXPECT_EQ(g_contacts.size(), 4u);

  // A collider switched off and on again, even between two frames, begins again too.
  piece->SetEnabled(false);
  piece->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(g_contacts.size(), 6u);
}

TEST_F(ContactTest, InactiveAndSameObjectCollidersMakeNoContact) {
  auto* a = Body<CircleCollider2D>("A", {0, 0, 0});
  a->gameObject().AddComponent<BoxCollider2D>();  // overlaps its sibling, but on the same object
  auto* b = Body<CircleCollider2D>("B", {0.5f, 0, 0});
  // Switched off before the first frame, so B never gets to begin a contact with A.
  b->gameObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(g_contacts.empty());
}

// A 2D body for a table row: a shape and the transform of its object.
struct Body2D {
  bool box = false;
  Vector2 size{1, 1};  // a box's size; a circle's radius is size.x
  Vector3 position;
  float zDegrees = 0;
  Vector3 scale = Vector3::one();
  // Moves the shape within its object, so it turns with the object.
  Vector2 offset;

  // Like the three below, returns a changed copy. The calls can be chained in any order, since
  // each sets a field of its own, and the body they start from stays as it was.
  Body2D At(Vector3 p) const {
    return With([&](Body2D& b) { b.position = p; });
  }
  Body2D Turned(float degrees) const {
    return With([&](Body2D& b) { b.zDegrees = degrees; });
  }
  Body2D Scaled(Vector3 s) const {
    return With([&](Body2D& b) { b.scale = s; });
  }
  Body2D Offset(Vector2 o) const {
    return With([&](Body2D& b) { b.offset = o; });
  }

 private:
  template <class F>
  Body2D With(F change) const {
    Body2D copy = *this;
    change(copy);
    return copy;
  }
};
// Uses size.x for the radius; the y is not read for a circle.
Body2D Circle(float radius) {
  Body2D b;
  b.size = {radius, 0};
  return b;
}
Body2D Box(Vector2 size) {
  Body2D b;
  b.box = true;
  b.size = size;
  return b;
}

// Each row is checked twice: by asking Overlaps directly and by counting the events of one frame.
// The last row is the hardest: the turned boxes reach 0.707 along each axis, so their bounds
// overlap at 0.8, yet along the diagonal their centres are 1.131 apart and their half-widths add
// up to only 1.
TEST_F(ContactTest, OverlapHonoursShapeRotationScaleAndOffset) {
  struct Case {
    const char* name = "";
    Body2D a;
    Body2D b;
    bool overlap = false;
  };
  // Touching is not overlapping: radii of 0.5 meet at 0.9 but not at exactly 1. A box of side 2
  // ends at x = 1, short of a circle that begins at 1.1, but turned by 45 degrees its corner
  // reaches 1.414. A circle scaled by 1 and 2 takes the larger, so radius 1 plus 0.5 covers the
  // distance of 1.4. An offset of 1 turned by 90 degrees points along y, away from the other
  // circle. Unit boxes 1.15 apart leave a gap, which the turned one closes with 0.707 + 0.5 =
  // 1.207.
  const Case cases[] = {
      {"circles overlapping", Circle(0.5f), Circle(0.5f).At({0.9f, 0, 0}), true},
      {"circles only touching", Circle(0.5f), Circle(0.5f).At({1, 0, 0}), false},
      {"circle near a box side", Box({2, 2}), Circle(0.2f).At({1.3f, 0, 0}), false},
      {"circle reached by a turned box's corner", Box({2, 2}).Turned(45), Circle(0.2f).At({1.3f, 0, 0}), true},
      {"box stretched towards a circle", Box({1, 1}).Scaled({3, 1, 1}), Circle(0.2f).At({1.4f, 0, 0}), true},
      {"circle grown by its larger scale", Circle(0.5f).Scaled({1, 2, 1}), Circle(0.5f).At({1.4f, 0, 0}), true},
      {"circle moved by its offset", Circle(0.5f).Offset({1, 0}), Circle(0.5f).At({1.8f, 0, 0}), true},
      {"offset turns with the object", Circle(0.5f).Offset({1, 0}).Turned(90), Circle(0.5f).At({1.8f, 0, 0}), false},
      {"boxes side by side", Box({1, 1}), Box({1, 1}).At({1.15f, 0, 0}), false},
      {"turned box reaching its neighbour", Box({1, 1}).Turned(45), Box({1, 1}).At({1.15f, 0, 0}), true},
      {"turned boxes whose bounds overlap but sides do not", Box({1, 1}).Turned(45),
       Box({1, 1}).At({0.8f, 0.8f, 0}).Turned(45), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the whole transform and shape before any frame runs, so the first frame sees the body
    // as the row describes it.
    auto make = [&](const Body2D& body, const char* name) -> Collider2D* {
      GameObject* go = CreateGameObject(name);
      go->transform().localPosition = body.position;
      go->transform().localRotation = Quaternion::Euler(0, 0, body.zDegrees);
      go->transform().localScale = body.scale;
      Collider2D* collider = nullptr;
      if (body.box) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = body.size;
        collider = box;
      } else {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->radius = body.size.x;
        collider = circle;
      }
      collider->offset = body.offset;
      go->AddComponent<ContactProbe>();
      return collider;
    };
    Collider2D* a = make(c.a, "A");
    Collider2D* b = make(c.b, "B");
    EXPECT_EQ(Overlaps(a->WorldShape(), b->WorldShape()), c.overlap);
    // Asked the other way round too, as the answer must not depend on which shape comes first.
    EXPECT_EQ(Overlaps(b->WorldShape(), a->WorldShape()), c.overlap);
    g_contacts.clear();
    Frames(1);
    EXPECT_EQ(g_contacts.size(), c.overlap ? 2u : 0u);
    // Both go before the next row, whose bodies could otherwise touch them and add contacts.
    world().DestroyImmediate(&a->gameObject());
    world().DestroyImmediate(&b->gameObject());
  }
}

}  // namespace
}  // namespace hive::test
