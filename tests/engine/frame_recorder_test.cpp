#include "engine/render/frame_recorder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/render/picture_atlas.hpp"
#include "engine/ui/ui.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// An 8 x 8 picture of plain white; it lands in the pictures' first slot.
std::shared_ptr<const SpriteData> WhitePicture() {
  return std::make_shared<const SpriteData>("white", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
}

// The first slot's edges in the pictures' atlas.
constexpr float kSlotLow = static_cast<float>(PictureAtlas::kMargin) / PictureAtlas::kSize;
constexpr float kSlotHigh = static_cast<float>(PictureAtlas::kSlot - PictureAtlas::kMargin) / PictureAtlas::kSize;

// One image of 200 x 100 reference units in the middle of the default 1080 x 1920 screen (canvas
// scale 1): its screen rect is (440, 910, 200, 100).
struct ImageCase {
  const char* name;
  std::function<void(GameObject&, Image&)> setUp;
  bool press = false;
  // The quad the frame should hold for it.
  std::array<float, 4> rect, uv;
  Color color;
  float kind = kShapeQuad, turn = 0;
};

void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

const ImageCase kImageCases[] = {
    {"PlainShape", [](GameObject&, Image&) {}, false, {440, 910, 200, 100}, {}, Color(0.8f, 0.4f, 0.2f)},
    {"ButtonAtRest",
     [](GameObject& o, Image&) { o.AddComponent<Button>(); },
     false,
     {440, 910, 200, 100},
     {},
     Color(0.8f, 0.4f, 0.2f),
     kButtonQuad},
    // Held down it sinks to 96 % about its centre and darkens to 85 %.
    {"ButtonHeldDown",
     [](GameObject& o, Image&) { o.AddComponent<Button>(); },
     true,
     {444, 912, 192, 96},
     {},
     Color(0.8f * 0.85f, 0.4f * 0.85f, 0.2f * 0.85f),
     kButtonQuad},
    {"PictureFilledAQuarterAcross",
     [](GameObject&, Image& i) {
       i.sprite = WhitePicture();
       i.fillAmount = 0.25f;
     },
     false,
     {440, 910, 50, 100},
     {kSlotLow, kSlotLow, kSlotLow + (kSlotHigh - kSlotLow) * 0.25f, kSlotHigh},
     Color(0.8f, 0.4f, 0.2f),
     kPictureQuad},
    {"PictureFilledHalfUp",
     [](GameObject&, Image& i) {
       i.sprite = WhitePicture();
       i.fillMethod = FillMethod::Vertical;
       i.fillAmount = 0.5f;
     },
     false,
     {440, 910, 200, 50},
     {kSlotLow, kSlotLow, kSlotHigh, kSlotLow + (kSlotHigh - kSlotLow) * 0.5f},
     Color(0.8f, 0.4f, 0.2f),
     kPictureQuad},
    // Turned, it keeps its own size and turns about its centre, not filling the box around it.
    {"ShapeTurnedAQuarter",
     [](GameObject& o, Image&) {
       o.transform().SetLocalEulerAngles({0, 0, 90});
     },
     false,
     {440, 910, 200, 100},
     {},
     Color(0.8f, 0.4f, 0.2f),
     kShapeQuad,
     Mathf::PI / 2},
};

class FrameRecorderImageTest : public WorldFixture, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(FrameRecorderImageTest, RecordsTheQuadTheImageShows) {
  const ImageCase& c = GetParam();
  LoadScene([&](Scene&) {
    CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* element = CreateGameObject("Element", &canvas->transform());
    element->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    auto* image = element->AddComponent<Image>();
    image->color = Color(0.8f, 0.4f, 0.2f);
    c.setUp(*element, *image);
  });
  Frames(1);
  if (c.press) Press({540, 960});
  FrameRecorder recorder;
  recorder.Record(world(), 1080, 1920);
  const std::vector<Quad>& quads = recorder.frame().ui;
  ASSERT_EQ(quads.size(), 1u);
  const Quad& q = quads[0];
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.rect[i], c.rect[i], 1e-3) << "rect " << i;
    EXPECT_FLOAT_EQ(q.uv[i], c.uv[i]) << "uv " << i;
  }
  EXPECT_EQ((Color{q.color[0], q.color[1], q.color[2], q.color[3]}), c.color);
  EXPECT_EQ(q.params[1], c.kind);
  EXPECT_NEAR(q.params[3], c.turn, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Images, FrameRecorderImageTest, ::testing::ValuesIn(kImageCases),
                         [](const ::testing::TestParamInfo<ImageCase>& param) { return param.param.name; });

// Where a run of glyph quads spans: left, bottom, right, top.
std::array<float, 4> Span(const std::vector<Quad>& quads) {
  std::array<float, 4> s = {1e9f, 1e9f, -1e9f, -1e9f};
  for (const Quad& q : quads) {
    s = {std::min(s[0], q.rect[0]), std::min(s[1], q.rect[1]), std::max(s[2], q.rect[0] + q.rect[2]),
         std::max(s[3], q.rect[1] + q.rect[3])};
  }
  return s;
}

// Text on a canvas and in the scene comes out as one glyph quad a character, in its colour, centred
// on its place with its baseline 0.3 of its size below the middle; a label in the scene also carries
// the depth of its point.
class FrameRecorderTextTest : public WorldFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(recorder.LoadFont(STACKHIVE_TEST_FONT)); }
  FrameRecorder recorder;
};

TEST_F(FrameRecorderTextTest, RunsAreCentredOnTheirPlace) {
  Text* text = nullptr;
  Text3D* label = nullptr;
  Camera* camera = nullptr;
  LoadScene([&](Scene&) {
    GameObject* eye = CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Camera>();
    eye->transform().SetPosition({0, 6, -6});
    eye->transform().SetRotation(Quaternion::LookRotation(Vector3(0, -6, 6)));
    GameObject* canvas = CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* words = CreateGameObject("Words", &canvas->transform());
    words->AddComponent<RectTransform>()->sizeDelta = {600, 100};
    text = words->AddComponent<Text>();
    text->text = "HIVE";
    text->fontSize = 50;
    text->color = Color(0.1f, 0.2f, 0.3f);
    GameObject* sign = CreateGameObject("Sign");
    sign->transform().SetPosition({1, 0, 2});
    label = sign->AddComponent<Text3D>();
    label->text = "HH";
    label->fontSize = 0.5f;
  });
  Frames(1);
  recorder.Record(world(), 1080, 1920);
  const FrameList& frame = recorder.frame();
  const Vector3 at = camera->WorldToScreenPoint(label->transform().position());
  const Matrix4x4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  const Vector4 clip = viewProj * Vector4{1, 0, 2, 1};
  struct Run {
    const char* name;
    const std::vector<Quad>& quads;
    size_t glyphs;
    Vector2 centre;
    float size, depth;
    Color color;
  };
  const float labelSize =
      frame.view.height / (2.0f * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad)) * label->fontSize / at.z;
  const Run runs[] = {
      {"canvas text", frame.ui, 4, {540, 960}, 50, 0, text->color},
      {"scene label", frame.labels, 2, {at.x, at.y}, labelSize, clip.z / clip.w, label->color},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(r.quads.size(), r.glyphs);
    for (const Quad& q : r.quads) {
      EXPECT_EQ(q.params[1], kGlyphQuad);
      EXPECT_FLOAT_EQ(q.params[2], r.depth);
      EXPECT_EQ((Color{q.color[0], q.color[1], q.color[2], q.color[3]}), r.color);
    }
    const std::array<float, 4> span = Span(r.quads);
    // Capitals stand on the baseline; the side bearings leave the span a little off centre.
    EXPECT_NEAR((span[0] + span[2]) * 0.5f, r.centre.x, r.size * 0.1f);
    EXPECT_NEAR(span[1], r.centre.y - r.size * 0.3f, 1.0f);
    EXPECT_GT(span[3] - span[1], r.size * 0.5f);
  }
}

}  // namespace
}  // namespace hive::test
