/*
 * Checks the conversions between world, viewport and screen, the choice of the main camera, and
 * the brain that moves a real camera between virtual ones. The conversion tests build points in
 * the camera's own axes and map them both ways. The brain tests change priorities or enabled
 * states, run a frame so that the brain can choose again, and then advance time to follow the
 * blend.
 */
#include "engine/camera/camera.hpp"

#include <cmath>
#include <vector>

#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class CameraTest : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([](Scene&) {});
    GameObject* go = CreateGameObject("Camera");
    // An offset and tilted camera makes a mix-up of world and camera axes show; at the origin
    // without rotation both would agree.
    go->transform().localPosition = {1, 2, 3};
    go->transform().localRotation = Quaternion::Euler(20, 35, 0);
    camera_ = go->AddComponent<Camera>();
  }
  // A point given in the camera's own axes: x right, y up, z forward.
  Vector3 InView(Vector3 v) const {
    const Transform& t = camera_->transform();
    return t.position() + t.right() * v.x + t.up() * v.y + t.forward() * v.z;
  }

  Camera* camera_ = nullptr;
};

TEST_F(CameraTest, ScreenCentreRayStartsOnTheNearPlaneAndRunsAlongForward) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    camera_->orthographic = ortho;
    // (540, 960) is the middle of the 1080 x 1920 screen.
    const Ray ray = camera_->ScreenPointToRay({540, 960, 0});
    ExpectNear(ray.direction, camera_->transform().forward(), 1e-5f);
    ExpectNear(ray.origin, InView({0, 0, camera_->nearClipPlane}), 1e-4f);
  }
}

// The field of view is vertical and starts at 60 degrees, so half the view's height at depth d is
// d * tan(30°). At depth 4, a point 2 * tan(30°) below the axis is halfway to the lower edge, at
// 0.5 - 0.25 = 0.25. The orthographic half height is 5 at any depth, so (5 * aspect, -5) is the
// lower right corner even at depth 40.
TEST_F(CameraTest, ViewportPointsFollowTheFieldOfViewAndAspect) {
  const float aspect = 1080.0f / 1920.0f;
  const float tan30 = std::tan(30.0f * Mathf::Deg2Rad);
  struct Case {
    bool ortho = false;
    Vector3 view;
    Vector3 viewport;
  };
  const Case cases[] = {
      {false, {0, 0, 7}, {0.5f, 0.5f, 7}},
      {false, {0, 7 * tan30, 7}, {0.5f, 1, 7}},
      {false, {-7 * tan30 * aspect, 0, 7}, {0, 0.5f, 7}},
      {false, {0, -2 * tan30, 4}, {0.5f, 0.25f, 4}},
      {true, {0, 0, 7}, {0.5f, 0.5f, 7}},
      {true, {5 * aspect, -5, 40}, {1, 0, 40}},
  };
  for (const Case& c : cases) {
    camera_->orthographic = c.ortho;
    ExpectNear(camera_->WorldToViewportPoint(InView(c.view)), c.viewport, 1e-4f);
    ExpectNear(camera_->ViewportToWorldPoint(c.viewport), InView(c.view), 1e-3f);
  }
  camera_->orthographic = false;
  camera_->fieldOfView = 90;
  // At 90 degrees the half height equals the depth, so a point 3 up at depth 3 lies on the top
  // edge.
  EXPECT_NEAR(camera_->WorldToViewportPoint(InView({0, 3, 3})).y, 1.0f, 1e-4f);
}

// The z of a screen point is its distance along the camera's forward axis. Without it the way back
// would be a ray rather than a point.
TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreenPoint) {
  const std::vector<Vector3> points = {{1, 2, 13}, {-4, 7, 20}, {6, -3, 9}, {1.5f, 2.5f, 4}};
  for (bool ortho : {false, true}) {
    camera_->orthographic = ortho;
    for (const Vector3& p : points) {
      const Vector3 screen = camera_->WorldToScreenPoint(p);
      ExpectNear(camera_->ScreenToWorldPoint(screen), p, 1e-3f);
    }
  }
  const Vector3 centre = camera_->WorldToScreenPoint(InView({0, 0, 5}));
  ExpectNear(centre, {540, 960, 5}, 1e-2f);
}

// A tagged camera counts only while its object is active. camera_ has no tag, so it serves as the
// fallback until it is disabled too, and then the result is null.
TEST_F(CameraTest, MainPrefersTheTaggedCameraAndFallsBackToTheFirstEnabled) {
  GameObject* tagged = CreateGameObject("Tagged");
  tagged->tag = "MainCamera";
  auto* mainCam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), camera_);
  camera_->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Two virtual cameras compete for one real camera. The overview starts with the higher priority,
// 10 against 5, and leaves its field of view unset, while the close-up asks for 40. The close-up
// is created second, which matters when priorities tie.
class CameraBrainTest : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([](Scene&) {});
    GameObject* go = CreateGameObject("Main Camera");
    camera_ = go->AddComponent<Camera>();
    brain_ = go->AddComponent<CameraBrain>();
    overview_ = AddVirtual("Overview", {0, 10, -10}, Quaternion::Euler(45, 0, 0), 10);
    closeUp_ = AddVirtual("CloseUp", {8, 4, -2}, Quaternion::Euler(30, 90, 0), 5);
    closeUp_->fieldOfView = 40;
  }
  VirtualCamera* AddVirtual(const char* name, Vector3 position, Quaternion rotation, int priority) {
    GameObject* go = CreateGameObject(name);
    go->transform().localPosition = position;
    go->transform().localRotation = rotation;
    auto* v = go->AddComponent<VirtualCamera>();
    v->Priority = priority;
    return v;
  }
  void ExpectAt(const VirtualCamera& v, float fov) {
    ExpectNear(camera_->transform().position(), v.transform().position(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(camera_->transform().rotation(), v.transform().rotation()), 0.01f);
    EXPECT_NEAR(camera_->fieldOfView, fov, 1e-4f);
  }
  float CameraX() const { return camera_->transform().position().x; }

  Camera* camera_ = nullptr;
  CameraBrain* brain_ = nullptr;
  VirtualCamera* overview_ = nullptr;
  VirtualCamera* closeUp_ = nullptr;
};

// With nothing to blend from, the first choice applies at once. Later frames copy the virtual
// camera's position again, so moving it moves the real one.
TEST_F(CameraBrainTest, SnapsToTheFirstChoiceThenFollowsIt) {
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), overview_);
  EXPECT_FALSE(brain_->IsBlending());
  ExpectAt(*overview_, 60);
  overview_->transform().localPosition = {3, 3, 3};
  Frames(1);
  ExpectAt(*overview_, 60);
}

TEST_F(CameraBrainTest, BlendsToAHigherPriorityEasingInAndOutAndBackWhenPrioritiesChange) {
  Frames(1);
  closeUp_->Priority = 20;
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), closeUp_);
  EXPECT_TRUE(brain_->IsBlending());
  // The frame that starts the blend still shows the old view; the motion begins with the time that
  // follows.
  EXPECT_NEAR(CameraX(), 0.0f, 1e-4f);

  // Eased: a quarter of the time covers less than a quarter of the way, half the time half of it.
  Advance(0.25);
  EXPECT_GT(CameraX(), 0.1f);
  // The way is 8 units long in x, so linear motion would have covered 2 by now.
  EXPECT_LT(CameraX(), 8 * 0.25f);
  Advance(0.25);
  EXPECT_NEAR(CameraX(), 4.0f, 0.05f);
  // Halfway between 60 and 40.
  EXPECT_NEAR(camera_->fieldOfView, 50.0f, 0.2f);
  EXPECT_TRUE(brain_->IsBlending());

  Advance(0.5);
  EXPECT_FALSE(brain_->IsBlending());
  ExpectAt(*closeUp_, 40);

  closeUp_->Priority = 0;
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), overview_);
  EXPECT_TRUE(brain_->IsBlending());
  Advance(brain_->defaultBlend);
  EXPECT_FALSE(brain_->IsBlending());
  ExpectAt(*overview_, 40);  // the overview sets no field of view of its own
}

// The close-up was enabled last and wins the tie. Switching the overview off and on makes it the
// latest, and deactivating its whole object takes it out of the choice.
TEST_F(CameraBrainTest, EqualPrioritiesGoToTheMostRecentlyEnabled) {
  closeUp_->Priority = overview_->Priority;
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), closeUp_);
  overview_->SetEnabled(false);
  overview_->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), overview_);
  overview_->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), closeUp_);
}

TEST_F(CameraBrainTest, AChangeMidBlendStartsFromWhereTheCameraIs) {
  Frames(1);
  closeUp_->Priority = 20;
  Frames(1);
  Advance(0.5);
  const Vector3 midway = camera_->transform().position();
  closeUp_->Priority = 0;
  Frames(1);
  // The new blend must start at the camera's present position. Starting from the close-up's own
  // place would make the view jump.
  ExpectNear(camera_->transform().position(), midway, 1e-4f);
  Advance(brain_->defaultBlend);
  // The overview asks for no field of view, so the camera's own value is passed and only position
  // and rotation are compared.
  ExpectAt(*overview_, camera_->fieldOfView);
}

}  // namespace
}  // namespace hive::test
