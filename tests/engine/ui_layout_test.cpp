/*
 * Checks how a canvas scales to the screen and how elements are placed in it by anchors, pivot,
 * size and anchored position. Tests build a small tree, change the screen, the anchors or the
 * parent, run a frame so the layout catches up, and compare local positions or screen rectangles.
 * The expected numbers rest on a 1080 by 1920 reference area. Screen rectangles start at their
 * lower left corner with y pointing up, while local positions count from the parent's pivot, which
 * for the canvas is its centre. Drawing order and picture proportions are checked at the end.
 */
#include <cmath>
#include <string>

#include "engine/ui/hierarchy_order.hpp"
#include "engine/ui/ui.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// A failure is reported at these lines and not at the caller's, so loops over cases add a trace
// that names the current one.
void ExpectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

class UiLayoutTest : public WorldFixture {
 protected:
  // For tests that add their elements afterwards; the others build the canvas together with its
  // elements in one scene load.
  void LoadCanvas() {
    LoadScene([this](Scene&) { canvas = CreateGameObject("Canvas")->AddComponent<Canvas>(); });
  }
  // Leaves the layout fields at their defaults. Tests that set no size or pivot expect a 100 by
  // 100 element placed by its centre.
  RectTransform* Element(std::string name, Transform& parent) {
    return CreateGameObject(std::move(name), &parent)->AddComponent<RectTransform>();
  }
  // Changes the size alone. The tests run a frame afterwards, before they read the canvas or its
  // elements.
  void SetScreen(int width, int height) {
    world().screen().width = width;
    world().screen().height = height;
  }

  Canvas* canvas = nullptr;
};

TEST_F(UiLayoutTest, CanvasScalesWithTheScreenAndCentresItsTransform) {
  // The scale is the width ratio at match 0, the height ratio at match 1 and their geometric mean
  // at 0.5. For 1080 by 2400 the ratios are 1 and 1.25, so the scale is the square root of 1.25,
  // about 1.118. Expand takes the smaller ratio instead: 1440 by 1920 gives 1, where matching at
  // 0.5 would give about 1.155.
  struct Case {
    int width, height;
    float match, scale;
    bool expand = false;
  };
  const Case cases[] = {
      {1080, 1920, 0.5f, 1.0f},
      {2160, 3840, 0.5f, 2.0f},
      {540, 960, 0.0f, 0.5f},
      {1440, 1920, 0.0f, 1440.0f / 1080.0f},
      {1440, 1920, 1.0f, 1.0f},
      {1080, 2400, 0.5f, std::sqrt(2400.0f / 1920.0f)},
      {1920, 1080, 0.5f, std::sqrt((1920.0f / 1080.0f) * (1080.0f / 1920.0f))},
      // Expand keeps the whole reference area on screen, whichever side is short.
      {780, 1688, 0.5f, 780.0f / 1080.0f, true},
      {1440, 1920, 0.5f, 1.0f, true},
      {540, 960, 1.0f, 0.5f, true},
  };
  LoadCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match) +
                 (c.expand ? " expand" : ""));
    SetScreen(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    canvas->screenMatchMode = c.expand ? Canvas::ScreenMatchMode::Expand : Canvas::ScreenMatchMode::MatchWidthOrHeight;
    // The same canvas serves all cases, so this also checks that a change of screen or mode is
    // picked up within one frame.
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    const Transform& t = canvas->transform();
    EXPECT_NEAR(t.localScale.x, c.scale, 1e-4);
    EXPECT_NEAR(t.localScale.y, c.scale, 1e-4);
    // The canvas transform works in screen pixels: it sits in the middle of the screen and carries
    // the scale, so children can be laid out in unscaled units.
    EXPECT_NEAR(t.localPosition.x, c.width * 0.5f, 1e-3);
    EXPECT_NEAR(t.localPosition.y, c.height * 0.5f, 1e-3);
    // The rect is in canvas units, the screen size divided by the scale. For 1440 by 1920 at match
    // 0 the scale is 4/3 and the rect 1080 by 1440.
    const Rect r = canvas->rect();
    EXPECT_NEAR(r.width, c.width / c.scale, 1e-2);
    EXPECT_NEAR(r.height, c.height / c.scale, 1e-2);
    // The screen's corners are the canvas rect's corners.
    const Vector2 corner = canvas->ScreenToCanvasPoint({0, 0});
    EXPECT_NEAR(corner.x, r.x, 1e-2);
    EXPECT_NEAR(corner.y, r.y, 1e-2);
    // There and back has to return the same pixel, so the two conversions are each other's
    // inverse.
    const Vector2 back = canvas->CanvasToScreenPoint(canvas->ScreenToCanvasPoint({100, 300}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 300, 1e-3);
  }
}

TEST_F(UiLayoutTest, ChildrenAreInReferenceUnitsAndLandOnScreenPixels) {
  RectTransform* rt = nullptr;
  LoadScene([&](Scene&) {
    canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
    rt = Element("E", canvas->transform());
    rt->sizeDelta = {100, 50};
    rt->SetAnchoredPosition({100, -200});
  });
  SetScreen(2160, 3840);
  Frames(1);
  // The screen is twice the reference size, so offsets and sizes double: from the centre at (1080,
  // 1920), the offset (100, -200) leads to (1280, 1520). The 100 by 50 element covers 200 by 100
  // pixels around that point.
  EXPECT_NEAR(rt->transform().position().x, 1080 + 200, 1e-3);
  EXPECT_NEAR(rt->transform().position().y, 1920 - 400, 1e-3);
  ExpectRectNear(rt->GetScreenRect(), {1280 - 100, 1520 - 50, 200, 100});
}

TEST_F(UiLayoutTest, WorldSpaceCanvasKeepsItsTransform) {
  LoadScene([&](Scene&) {
    canvas = CreateGameObject("Board label")->AddComponent<Canvas>();
    canvas->worldSpace = true;
    canvas->transform().localPosition = {1, 2, 3};
    canvas->transform().localScale = {0.01f, 0.01f, 0.01f};
  });
  Frames(1);
  EXPECT_EQ(canvas->transform().localPosition, (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(canvas->transform().localScale.x, 0.01f);
  // In world space the rect is the plain reference area around the centre; neither the screen nor
  // the transform's own small scale enters into it.
  ExpectRectNear(canvas->rect(), {-540, -960, 1080, 1920});
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheElement) {
  // One placement with both results: the local position measured from the canvas centre and the
  // rectangle on screen. The screen is at reference size, so one unit is one pixel.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vector2 local;  // expected localPosition, from the canvas centre
    Rect screen;
  };
  // The size is the span between the anchors plus sizeDelta, so a negative sizeDelta leaves
  // margins: full stretch with (-100, -200) gives 980 by 1720. The anchored position runs from the
  // anchor to the pivot: in the top right corner (-20, -30) puts the pivot at (1060, 1890), which
  // is (520, 930) from the centre, and the rectangle reaches 200 by 100 down and left from there.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {0, 0}, {440, 910, 200, 100}},
      {"offset centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {30, -40},
       {30, -40},
       {470, 870, 200, 100}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {0, 0}, {50, 100, 980, 1720}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {520, 930}, {860, 1790, 200, 100}},
      {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}, {-530, -950}, {10, 10, 100, 100}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 960}, {0, 1770, 1080, 150}},
      {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {300, -100}, {50, 0}, {-490, 0}, {50, 50, 300, 1820}},
  };
  LoadCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Element(c.name, canvas->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    // Comes after anchors, pivot and size, since the place depends on them. No frame runs before
    // the checks, so the position has to be right immediately.
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_NEAR(rt->transform().localPosition.x, c.local.x, 1e-3);
    EXPECT_NEAR(rt->transform().localPosition.y, c.local.y, 1e-3);
    ExpectRectNear(rt->GetScreenRect(), c.screen);
    EXPECT_TRUE(rt->ContainsScreenPoint(c.screen.center()));
    // One pixel outside the lower left corner in both directions, so the hit test has to respect
    // the element's edge.
    EXPECT_FALSE(rt->ContainsScreenPoint({c.screen.x - 1, c.screen.y - 1}));
  }
}

TEST_F(UiLayoutTest, ChildrenAnchorInsideTheirParentRelativeToItsPivot) {
  RectTransform *panel = nullptr, *badge = nullptr, *fill = nullptr;
  LoadScene([&](Scene&) {
    canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
    panel = Element("Panel", canvas->transform());
    // With its pivot in the lower left corner, the panel's children measure their local position
    // from that corner, not from the panel's middle.
    panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
    panel->sizeDelta = {400, 300};
    panel->SetAnchoredPosition({100, 200});
    badge = Element("Badge", panel->transform());
    badge->anchorMin = badge->anchorMax = {1, 1};
    badge->sizeDelta = {40, 40};
    badge->SetAnchoredPosition({0, 0});
    fill = Element("Fill", panel->transform());
    fill->FillParent();
  });
  // The badge is anchored to the panel's top right corner, which is the panel's full size of (400,
  // 300) away from its pivot. On screen that is (500, 500), and the 40 by 40 badge is centred on
  // it.
  EXPECT_NEAR(badge->transform().localPosition.x, 400, 1e-3);
  EXPECT_NEAR(badge->transform().localPosition.y, 300, 1e-3);
  ExpectRectNear(badge->GetScreenRect(), {480, 480, 40, 40});
  ExpectRectNear(fill->GetScreenRect(), {100, 200, 400, 300});
}

TEST_F(UiLayoutTest, LocalPositionAndAnchoredPositionAreOneValue) {
  RectTransform* rt = nullptr;
  LoadScene([&](Scene&) {
    canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
    rt = Element("Corner", canvas->transform());
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->SetAnchoredPosition({-50, 80});
  });
  // Moving localPosition, as a tween does, moves the anchored position and the element on screen.
  rt->transform().localPosition += Vector3{-100, 20, 0};
  // The bottom right anchor is fixed, so moving localPosition by (-100, 20) moves the anchored
  // position from (-50, 80) to (-150, 100), even before a frame has run.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-150, 100}));
  Frames(1);
  // The layout pass of a frame has to keep the moved value; restoring the earlier anchored
  // position here would undo a running tween.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-150, 100}));
  ExpectRectNear(rt->GetScreenRect(), {1080 - 150 - 50, 100 - 50, 100, 100});
  rt->SetAnchoredPosition({0, 0});
  // At an anchored position of zero the pivot lies on the anchor itself, the canvas's lower right
  // corner at (540, -960) from its centre.
  EXPECT_NEAR(rt->transform().localPosition.x, 540, 1e-3);
  EXPECT_NEAR(rt->transform().localPosition.y, -960, 1e-3);
}

TEST_F(UiLayoutTest, ElementsFollowTheirAnchorsWhenTheParentOrTheAnchorsChange) {
  RectTransform *corner = nullptr, *bar = nullptr;
  LoadScene([&](Scene&) {
    canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
    // Matching by width keeps the scale at 1 when only the height changes, so the numbers below
    // remain plain pixels.
    canvas->matchWidthOrHeight = 0;
    corner = Element("Corner", canvas->transform());
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->SetAnchoredPosition({-20, -20});
    bar = Element("Bar", canvas->transform());
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {0, 100};
    bar->SetAnchoredPosition({0, 0});
  });
  // A taller phone: the corner element stays in the corner, the bar stays at the bottom.
  SetScreen(1080, 2400);
  Frames(1);
  // The pivot is 20 pixels in from the new top right corner, at (1060, 2380), and the 100 by 100
  // element reaches down and left from it.
  ExpectRectNear(corner->GetScreenRect(), {960, 2280, 100, 100});
  EXPECT_EQ(corner->anchoredPosition(), (Vector2{-20, -20}));
  ExpectRectNear(bar->GetScreenRect(), {0, 0, 1080, 100});
  // New anchors keep the anchored position.
  corner->anchorMin = corner->anchorMax = corner->pivot = {0, 1};
  Frames(1);
  EXPECT_EQ(corner->anchoredPosition(), (Vector2{-20, -20}));
  // The same (-20, -20) now counts from the top left corner, so the element hangs 20 pixels over
  // the left edge of the screen.
  ExpectRectNear(corner->GetScreenRect(), {-20, 2280, 100, 100});
}

// Elements rest between changes: a new parent and a new screen size each still reach them, and
// their place is read here straight from their transforms, which nothing else brings up to date.
TEST_F(UiLayoutTest, ElementsAtRestFollowANewParentAndANewScreen) {
  RectTransform *panel = nullptr, *badge = nullptr;
  LoadScene([&](Scene&) {
    canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0;
    panel = Element("Panel", canvas->transform());
    panel->FillParent();
    badge = Element("Badge", canvas->transform());
    badge->anchorMin = badge->anchorMax = {0, 1};
    badge->SetAnchoredPosition({10, -10});
  });
  SetScreen(1080, 1920);
  // More than one frame, so that the elements have come to rest before the parent changes.
  Frames(3);
  // The canvas top is 960 above its centre and the badge hangs 10 below it, hence 950.
  EXPECT_NEAR(badge->transform().localPosition.y, 950, 1e-3);
  // Into the panel, which covers the canvas: the same place, now following the panel's top edge.
  badge->transform().SetParent(&panel->transform(), false);
  Frames(2);
  SetScreen(1080, 2400);
  Frames(1);
  EXPECT_NEAR(badge->transform().localPosition.x, -530, 1e-3);
  // The panel has grown with the canvas, so its top is now 1200 above the centre and the badge
  // stands at 1190. A badge still tied to its old place would stay at 950.
  EXPECT_NEAR(badge->transform().localPosition.y, 1190, 1e-3);
  SetScreen(1080, 1920);
  Frames(1);
  EXPECT_NEAR(badge->transform().localPosition.y, 950, 1e-3);
}

TEST_F(UiLayoutTest, HierarchyOrderIsDepthFirst) {
  GameObject *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a2x = nullptr, *b = nullptr, *kept = nullptr;
  LoadScene([&](Scene&) {
    // Created first yet expected last in the order: objects kept across loads come after the
    // scene's own.
    kept = CreateGameObject("Kept");
    DontDestroyOnLoad(kept);
    a = CreateGameObject("A");
    a1 = CreateGameObject("A1", &a->transform());
    a2 = CreateGameObject("A2", &a->transform());
    a2x = CreateGameObject("A2x", &a2->transform());
    b = CreateGameObject("B");
  });
  struct Case {
    const GameObject *later, *earlier;
  };
  // A parent comes before its children, and a whole branch before the next sibling. So a2x, though
  // deeper, is later than a1 but earlier than b.
  const Case cases[] = {{a1, a}, {a2x, a}, {a2, a1}, {a2x, a1}, {b, a2x}, {kept, b}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.later->name + " after " + c.earlier->name);
    EXPECT_TRUE(IsLaterInHierarchy(*c.later, *c.earlier));
    // Checked in both directions, and below for an object against itself, because a comparison
    // used for ordering must not hold both ways or for equals.
    EXPECT_FALSE(IsLaterInHierarchy(*c.earlier, *c.later));
  }
  EXPECT_FALSE(IsLaterInHierarchy(*a, *a));
}

TEST_F(UiLayoutTest, ImageKeepsThePictureProportionsWhenAsked) {
  Image image;
  const Rect box{0, 0, 200, 100};
  // Without the option the picture fills the whole box, whatever its own proportions.
  ExpectRectNear(image.ContentRect(box, 1.0f), box);
  image.preserveAspect = true;
  // The second argument is width divided by height. A square picture is limited by the box's
  // height and becomes 100 by 100, centred with 50 free on each side. At 4 the width is the limit:
  // 200 by 50, with 25 free above and below.
  ExpectRectNear(image.ContentRect(box, 1.0f), {50, 0, 100, 100});
  ExpectRectNear(image.ContentRect(box, 4.0f), {0, 25, 200, 50});
}

}  // namespace
}  // namespace hive::test
