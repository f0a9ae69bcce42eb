// Where the game camera shows the board and the offer, through the camera's own projection, on the
// widest screen the game is drawn at (9:16) and on the tallest (9:20).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "board/hexagon_controller.hpp"
#include "engine/camera/camera.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/camera_manager.hpp"
#include "game/gameplay_fixture.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive::test {
namespace {

using hive::Rect;
using hive::Vector3;

// A box on the screen, in pixels.
struct Box {
  // Starts inside out, so the first point added sets all four sides.
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Add(Vector3 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // The other box must already hold a point: the reversed corners of an empty one would stretch
  // this box without limit.
  void Add(const Box& b) {
    Add(Vector3(b.x0, b.y0, 0));
    Add(Vector3(b.x1, b.y1, 0));
  }
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  bool Overlaps(const Rect& r) const { return x0 < r.x + r.width && r.x < x1 && y0 < r.y + r.height && r.y < y1; }
};

// Where the camera shows a tile: round the corners of its prism.
Box ScreenBox(const hive::Camera& camera, const HexagonController& tile) {
  // The twelve corners are taken in the body's own space, radius 0.5 and height -0.5 to 0.5, so
  // TransformPoint brings in the tile's scale and position. The result is the upright rectangle
  // round the hexagon, slightly larger than what is seen.
  const hive::Transform* body = tile.transform().Find("Body");
  Box box;
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 60.0f * hive::Mathf::Deg2Rad;
    for (const float y : {-0.5f, 0.5f}) {
      box.Add(camera.WorldToScreenPoint(body->TransformPoint({0.5f * std::cos(angle), y, 0.5f * std::sin(angle)})));
    }
  }
  return box;
}

class BoardFramingTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    values._gridSizeX = 5;
    values._gridSizeY = 7;
    values.BlastObjectiveAmount = 1000;
    Load();
    // Stacks nine high of one kind each, no two neighbours alike, so that nothing moves.
    for (int x = 0; x < values._gridSizeX; ++x) {
      for (int y = 0; y < values._gridSizeY; ++y) {
        // A step in x shifts the kind by 1, a step in y by 2 and a diagonal one by 1 or 3, so
        // neighbours differ as long as there are more than three kinds. For example (0, 0) gets 1,
        // (1, 0) gets 2 and (0, 1) gets 3.
        Place(x, y, Kinds(9, static_cast<TextureEnum>(1 + (x + 2 * y) % kTileKindCount)));
      }
    }
    // The most tiles an offered stack comes with.
    for (auto& stack : StackSpawner::instance->stacks) stack->ReplaceTiles({R, G, B, Y});
    Settle();
    CameraManager::instance->SetCam(CameraManager::CamType::Game);
  }

  void Show(int width, int height) {
    world().screen().width = width;
    world().screen().height = height;
    // Runs a little past the camera's blend, so that positions are measured with the camera at
    // rest.
    Advance(values.cameraBlend + 0.1);
  }

  std::vector<Rect> ScreenRectsUnder(const std::string& name) {
    std::vector<Rect> rects;
    for (hive::RectTransform* rect : world().FindObjectsOfType<hive::RectTransform>()) {
      if (rect->gameObject().name != name) continue;
      for (hive::Graphic* g : rect->GetComponentsInChildren<hive::Graphic>())
        rects.push_back(g->rectTransform()->GetScreenRect());
    }
    // Without this, a renamed HUD element would give no rects and the overlap checks would pass
    // with nothing to compare.
    EXPECT_FALSE(rects.empty()) << "nothing drawn under " << name;
    return rects;
  }
};

TEST_F(BoardFramingTest, TallStacksStayOnScreenClearOfTheHudAndTheOfferClearsTheButton) {
  struct Shape {
    const char* name;
    int width, height;
  };
  // Both are 1920 high, and 1920 * 9 / 20 = 864 gives the narrower width.
  const Shape kShapes[] = {{"9:16", 1080, 1920}, {"9:20", 864, 1920}};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Show(shape.width, shape.height);
    const hive::Camera& camera = *hive::Camera::main();
    std::vector<Rect> hud;
    for (const char* name : {"ScoreBar", "Wallet", "RespawnButton"}) {
      for (const Rect& r : ScreenRectsUnder(name)) hud.push_back(r);
    }
    for (int x = 0; x < values._gridSizeX; ++x) {
      for (int y = 0; y < values._gridSizeY; ++y) {
        Box stack;
        for (const HexagonController* tile : Cell(x, y).hexagons) stack.Add(ScreenBox(camera, *tile));
        EXPECT_TRUE(stack.x0 > 0 && stack.x1 < static_cast<float>(shape.width) && stack.y0 > 0 &&
                    stack.y1 < static_cast<float>(shape.height))
            << "the stack on (" << x << ", " << y << ") leaves the screen";
        for (const Rect& r : hud)
          EXPECT_FALSE(stack.Overlaps(r)) << "the HUD covers the stack on (" << x << ", " << y << ")";
      }
    }
    const Rect button = ScreenRectsUnder("RespawnButton").front();
    // 2% of the height, 38.4 pixels at 1920.
    const float gap = 0.02f * static_cast<float>(shape.height);
    for (const auto& stack : StackSpawner::instance->stacks) {
      Box offered;
      for (const HexagonController* tile : stack->GetComponentsInChildren<HexagonController>()) {
        offered.Add(ScreenBox(camera, *tile));
      }
      // Screen y grows upwards, so the lowest point of the offered stack is held against the
      // button's top edge plus the gap.
      EXPECT_GT(offered.y0, button.y + button.height + gap) << "an offered stack comes down to the button";
    }
  }
}

// The HUD's pictures and buttons, the score bar's coin first, lie wholly on screen on every phone shape from
// the widest the game is drawn at to the tallest, all through the pulse of the score bar as a score comes.
TEST_F(BoardFramingTest, TheHudIsWholeOnEveryShapeFrom9To16To9To20) {
  struct Shape {
    const char* name;
    int width, height;
  };
  const Shape kShapes[] = {{"9:16", 1080, 1920}, {"9:18", 960, 1920}, {"9:19.5", 886, 1920}, {"9:20", 864, 1920}};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Show(shape.width, shape.height);
    CanvasManager::instance->UpdateScoreText(10);
    for (int frame = 0; frame < 40; ++frame) {
      for (const char* name :
           {"ScoreCounter", "ScoreBar", "Wallet", "PauseButton", "HammerButton", "RespawnButton", "HudLevelText"}) {
        for (const Rect& r : ScreenRectsUnder(name)) {
          EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(shape.width) &&
                      r.y + r.height <= static_cast<float>(shape.height))
              << name << " reaches past the screen's edge at frame " << frame << ": " << r.x << ", " << r.y << ", "
              << r.width << " x " << r.height;
        }
      }
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace stackhive::test
