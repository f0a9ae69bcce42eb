// The GL renderer in a real (hidden) window: run under xvfb-run. Pictures are read back and checked
// where the camera's own projection says things are.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/asset_paths.hpp"
#include "engine/camera/camera.hpp"
#include "engine/engine.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text3d.hpp"
#include "platform/desktop/desktop_host.hpp"
#include "support/world_fixture.hpp"

namespace hive {
namespace {

// Adding a half before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, where the
// cast alone would give 127. The clamp comes first, since a value outside 0 to 1 would not fit a
// byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// A picture for a hex prism: `top` where the caps read, `side` in the side strip below.
std::shared_ptr<Texture> PrismArt(const std::string& name, Color top, Color side) {
  constexpr int kSize = 32;
  std::vector<uint8_t> pixels;
  for (int y = 0; y < kSize; ++y) {
    // The side strip takes the rows from y = 0 up, for the share kHexPrismSideStrip of the height;
    // the caps read the rows after it.
    const Color c = static_cast<float>(y) < static_cast<float>(kSize) * kHexPrismSideStrip ? side : top;
    for (int x = 0; x < kSize; ++x) pixels.insert(pixels.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
  }
  return std::make_shared<Texture>(name, kSize, kSize, std::move(pixels));
}

// A white disc on a clear square, the way the game's pictures are painted for images to tint.
std::shared_ptr<SpriteData> Disc(const std::string& name) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Measured at pixel centres. A radius of 28 round the middle of a 64-pixel square leaves 4
      // clear pixels at each edge and wide clear corners. Only the alpha changes at the rim; the
      // colour stays white, so the tint alone decides what is seen.
      const bool inside = Vector2::Distance({x + 0.5f, y + 0.5f}, {32, 32}) < 28;
      rgba.insert(rgba.end(), {255, 255, 255, static_cast<uint8_t>(inside ? 255 : 0)});
    }
  }
  return std::make_shared<SpriteData>(name, 64, 64, std::move(rgba));
}

// Gives each test its own hidden window and a scene holding only a camera. A test adds blocks,
// images or labels, then reads colours back through PixelAt for points in the world and PixelIn
// for points on an image. Both draw the scene anew, so a change made just before is in the
// picture.
class RendererWindowTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    std::string error;
    DesktopHostConfig config;
    config.fontPath = stackhive::DefaultFontFile();
    config.visible = false;
    window_ = DesktopHost::Open(config, error);
    // A fatal failure here keeps the test body from running, so the tests can use window_ without
    // checking it.
    ASSERT_NE(window_, nullptr) << error;
    window_->BeginFrame(world());
    LoadScene([this](Scene&) { BuildScene(); });
    Frames(1);
  }

  // The view direction is the camera's position negated, so the camera looks down at the origin at
  // 45 degrees, and of two objects at the same height the one with the smaller z is nearer. The
  // black background means that any colour read back comes from something a test has put there.
  void BuildScene() {
    GameObject* cam = world().CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    camera_ = cam->AddComponent<Camera>();
    camera_->backgroundColor = Color(0, 0, 0);
    cam->transform().SetPosition({0, 6, -6});
    cam->transform().SetRotation(Quaternion::LookRotation(Vector3(0, -6, 6)));
  }

  // Every call makes a mesh and a material of its own, so a test can recolour one block through
  // its material without touching the others. Only the picture in `art` can be shared between
  // blocks.
  GameObject* Block(Vector3 at, Color color, MeshPrimitive shape = MeshPrimitive::Cube,
                    std::shared_ptr<Texture> art = nullptr) {
    auto mesh = std::make_shared<Mesh>(Mesh::Primitive(shape, "block"));
    auto material = std::make_shared<Material>();
    material->color = color;
    if (art) material->SetMainTexture(std::move(art));
    GameObject* go = world().CreateGameObject("Block");
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshRenderer>()->material = material;
    go->transform().SetPosition(at);
    return go;
  }

  // The colour drawn where the camera sees `point`, read from the window's picture.
  std::array<int, 3> PixelAt(Vector3 point) {
    // Screen points count y from the bottom while the pixels come top row first, hence the flip:
    // in a picture 960 high, y = 0 is row 959. The point has to project inside the window, because
    // the index is used as it is.
    const int w = window_->framebufferWidth(), h = window_->framebufferHeight();
    window_->renderer().Render(world(), w, h);
    const std::vector<uint8_t> pixels = window_->renderer().ReadPixels(w, h);
    const Vector3 s = camera_->WorldToScreenPoint(point);
    const int x = static_cast<int>(s.x), row = h - 1 - static_cast<int>(s.y);
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }

  // A square image of 300 reference units in the middle of the screen.
  Image* CentredImage(std::shared_ptr<const SpriteData> sprite, Color color) {
    // The canvas is made for the first image and reused by later ones in the same test, so they
    // are siblings under one parent. A null sprite is accepted, as the panel test uses.
    if (canvas_ == nullptr) {
      canvas_ = world().CreateGameObject("Canvas");
      canvas_->AddComponent<Canvas>();
      canvas_->AddComponent<RectTransform>();
    }
    GameObject* go = world().CreateGameObject("Picture", &canvas_->transform());
    auto* rect = go->AddComponent<RectTransform>();
    // With both anchors on the same point the rect does not stretch with its parent, so sizeDelta
    // is its whole size.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {300, 300};
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    Frames(1);
    return image;
  }

  // The colour drawn at a point of an image's rect, given as fractions of its width and height.
  std::array<int, 3> PixelIn(const Image& image, Vector2 fraction) {
    const int w = window_->framebufferWidth(), h = window_->framebufferHeight();
    window_->renderer().Render(world(), w, h);
    const std::vector<uint8_t> pixels = window_->renderer().ReadPixels(w, h);
    // The rect is in screen pixels with y going up, so a fraction of (0.04, 0.04) lies just inside
    // the bottom left corner, 12 of the image's 300 reference units from each edge.
    const Rect r = image.rectTransform()->GetScreenRect();
    const int x = static_cast<int>(r.x + r.width * fraction.x);
    const int row = h - 1 - static_cast<int>(r.y + r.height * fraction.y);
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }

  // A test may close this window and open another, as the one on window shapes does; the scene
  // belongs to the world and carries on in the new window.
  std::unique_ptr<DesktopHost> window_;
  // Set by BuildScene while the scene loads, so it is valid once SetUp has succeeded.
  Camera* camera_ = nullptr;
  GameObject* canvas_ = nullptr;
};

// A cube is one unit high about its centre, so y = 0.5 is its top face. The bounds are loose
// because lighting alters the shade: the tests ask which channel leads, not for an exact colour.
TEST_F(RendererWindowTest, DrawsEachObjectWhereTheCameraSeesIt) {
  Block({-2, 0, 0}, Color(1, 0, 0));
  Block({2, 0, 0}, Color(0, 0, 1));
  const auto left = PixelAt({-2, 0.5f, 0});
  const auto right = PixelAt({2, 0.5f, 0});
  const auto between = PixelAt({0, 0, 0});
  EXPECT_GT(left[0], 100);
  EXPECT_LT(left[2], 40);
  EXPECT_GT(right[2], 100);
  EXPECT_LT(right[0], 40);
  EXPECT_LT(between[0] + between[1] + between[2], 10) << "the background shows between the blocks";
}

TEST_F(RendererWindowTest, NearerObjectsHideFartherOnes) {
  Block({0, 0, 2}, Color(1, 0, 0));
  Block({0, 0, -1}, Color(0, 1, 0));
  const auto seen = PixelAt({0, 0.5f, -1});
  EXPECT_GT(seen[1], 100);
  EXPECT_LT(seen[0], 40);
}

// One draw for all the tiles needs the renderer to group them by what they show, since each block
// has its own mesh and material objects. Only the tiles are told to cast shadows, so the cubes add
// a single draw.
TEST_F(RendererWindowTest, RenderersSharingMeshAndPictureGoOutAsOneDraw) {
  auto art = PrismArt("tile", Color(1, 0, 0), Color(0.5f, 0, 0));
  // Six columns and five rows: i = 13 lands at x = 13 % 6 - 3 = -2 and z = 13 / 6 = 2.
  for (int i = 0; i < 30; ++i) {
    Block({static_cast<float>(i % 6) - 3, 0, static_cast<float>(i / 6)}, Color::white(), MeshPrimitive::HexPrism, art)
        ->GetComponent<MeshRenderer>()
        ->castShadows = true;
  }
  for (int i = 0; i < 5; ++i) Block({static_cast<float>(i) - 2, 1, 0}, Color(0, 1, 0));
  const int w = window_->framebufferWidth(), h = window_->framebufferHeight();
  window_->renderer().Render(world(), w, h);
  // Tiles, their shadows and the cubes.
  EXPECT_EQ(window_->renderer().drawCalls(), 3);
}

// The scene says what casts and what takes shadows; a renderer's shape or picture has no say.
TEST_F(RendererWindowTest, ShadowsFallOnlyFromCastersOntoReceivers) {
  // Scaled to a height of 0.1, the ground has its top at y = 0.05, where the brightness is read.
  // The caster's underside is at 1.6 - 0.3 = 1.3; the line from the camera to that spot crosses
  // this height at about z = -1.26, well in front of the caster, so the caster does not cover the
  // spot it shades.
  GameObject* ground = Block({0, 0, 0}, Color(0.8f, 0.8f, 0.8f), MeshPrimitive::HexPrism);
  ground->transform().localScale = {3, 0.1f, 3};
  GameObject* caster = Block({0, 1.6f, 0}, Color(1, 0, 0), MeshPrimitive::HexPrism);
  caster->transform().localScale = {0.6f, 0.6f, 0.6f};
  struct Case {
    const char* name;
    bool casts, receives, shaded;
  };
  const Case kCases[] = {
      {"a caster over a receiver", true, true, true},
      {"nothing casts", false, true, false},
      {"nothing receives", true, false, false},
  };
  // Right under the caster, which the camera sees past it.
  const Vector3 under{0, 0.05f, 0};
  const auto brightness = [](std::array<int, 3> c) { return c[0] + c[1] + c[2]; };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Both flags are set in every case, so nothing carries over from the case before.
    caster->GetComponent<MeshRenderer>()->castShadows = c.casts;
    ground->GetComponent<MeshRenderer>()->receiveShadows = c.receives;
    // The same spot is read with and without the caster, so the ground's own shade drops out and
    // only the shadow is left in the difference. The caster is switched on first because the
    // previous case ended with it off.
    caster->SetActive(true);
    const int withCaster = brightness(PixelAt(under));
    caster->SetActive(false);
    const int bare = brightness(PixelAt(under));
    if (c.shaded) {
      EXPECT_GT(bare - withCaster, 30);
    } else {
      EXPECT_NEAR(withCaster, bare, 3);
    }
  }
}

// A tile turns over on its way to another stack; upside down it must still show its kind.
TEST_F(RendererWindowTest, TilePicturesShowTheKindsColourOnTopEitherWayUp) {
  // At a height of 0.3 the top cap lies at y = 0.15. Sides are red and caps blue, so a cap that
  // read the side strip would show at once.
  GameObject* tile =
      Block({0, 0, 0}, Color::white(), MeshPrimitive::HexPrism, PrismArt("tile", Color(0, 0, 1), Color(1, 0, 0)));
  tile->transform().localScale = {2, 0.3f, 2};
  const auto upright = PixelAt({0.6f, 0.15f, 0.0f});
  EXPECT_GT(upright[2], upright[0] + 60);
  // Half a turn about the x axis takes (x, y, z) to (x, -y, -z), which brings the other cap to the
  // same height. The same world point can therefore be read again and compared channel by channel.
  tile->transform().SetRotation(Quaternion::Euler(180, 0, 0));
  const auto turned = PixelAt({0.6f, 0.15f, 0.0f});
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_NEAR(turned[c], upright[c], 6) << "channel " << c << ": turned over, the top shows the side colour";
  }
}

// The side strip's symbol reads upright on a tile at rest, whichever cap it shows: the strip's upper
// half is red and its lower half blue, and the top of the side nearest the camera stays red.
TEST_F(RendererWindowTest, TileSidesReadUprightAfterTheTileTurnsOver) {
  constexpr int kSize = 128;
  const float strip = static_cast<float>(kSize) * kHexPrismSideStrip;
  std::vector<uint8_t> pixels;
  for (int y = 0; y < kSize; ++y) {
    const float row = static_cast<float>(y) + 0.5f;
    // The caps are green so that a side reading outside its strip fails both checks below: with
    // neither red nor blue in the pixel, neither channel can lead the other by 60.
    const Color c = row < strip * 0.5f ? Color(0, 0, 1) : (row < strip ? Color(1, 0, 0) : Color(0, 1, 0));
    for (int x = 0; x < kSize; ++x) pixels.insert(pixels.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
  }
  auto art = std::make_shared<Texture>("halves", kSize, kSize, std::move(pixels));
  GameObject* tile = Block({0, 0, 0}, Color::white(), MeshPrimitive::HexPrism, art);
  tile->transform().localScale = {2, 1.2f, 2};
  // On the face towards the camera, a quarter of its height above and below its middle.
  const Vector3 high{0, 0.3f, -0.86f}, low{0, -0.3f, -0.86f};
  // The two points stay fixed in the world while the tile turns. At 180 degrees the side that was
  // at the back faces the camera with its own up and down reversed, and it must still show red
  // above blue.
  for (const float turn : {0.0f, 180.0f}) {
    SCOPED_TRACE(turn);
    tile->transform().SetRotation(Quaternion::Euler(turn, 0, 0));
    const auto top = PixelAt(high), bottom = PixelAt(low);
    EXPECT_GT(top[0], top[2] + 60) << "the upper half of the strip shows at the top";
    EXPECT_GT(bottom[2], bottom[0] + 60) << "the lower half of the strip shows at the bottom";
  }
}

// Pictures are tinted by their image's colour; one without pixels draws as the image's shape.
TEST_F(RendererWindowTest, PicturesAreTintedByTheirImageAndEmptyOnesDrawAsTheShape) {
  // White times the tint is the tint itself, so red should come out near 255 and blue near 0.2 *
  // 255 = 51.
  Image* disc = CentredImage(Disc("disc"), Color(1, 0.8f, 0.2f));
  const auto middle = PixelIn(*disc, {0.5f, 0.5f});
  EXPECT_GT(middle[0], 150);
  EXPECT_LT(middle[2], 100);
  // In the picture's own pixels this is about (2.6, 2.6), some 42 from the centre and so outside
  // the disc's radius of 28.
  const auto corner = PixelIn(*disc, {0.04f, 0.04f});
  EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << "a round picture leaves its rect's corners clear";

  // The disc is hidden first, so the green read next comes from the second image alone.
  disc->gameObject().SetActive(false);
  auto empty = std::make_shared<SpriteData>();
  empty->name = "no_pixels";
  Image* shape = CentredImage(empty, Color(0, 1, 0));
  EXPECT_GT(PixelIn(*shape, {0.04f, 0.04f})[1], 200);
  // The colour is not needed here: the call draws the empty picture in one more frame, so that the
  // count below can tell one warning in all from one per frame.
  PixelIn(*shape, {0.5f, 0.5f});
  int warnings = 0;
  for (const LogEntry& e : world().log().entries()) warnings += e.text.find("no_pixels") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "one warning, however many frames draw it";
}

// The renderer draws the pixels it is given and reads no meaning into a name.
TEST_F(RendererWindowTest, TexturesGoByTheTextureNotItsName) {
  // The two pictures share a name but not their pixels, so a renderer that kept textures by name
  // would paint both blocks alike. Top and side have one colour, which makes the reading
  // independent of the part of the picture a cap uses.
  Block({-1.2f, 0, 0}, Color::white(), MeshPrimitive::HexPrism, PrismArt("art", Color(1, 0, 0), Color(1, 0, 0)));
  Block({1.2f, 0, 0}, Color::white(), MeshPrimitive::HexPrism, PrismArt("art", Color(0, 1, 0), Color(0, 1, 0)));
  auto bare = std::make_shared<Texture>();
  bare->name = "tile_red";
  Block({0, 0, -1.5f}, Color(0, 0, 1), MeshPrimitive::HexPrism, bare);
  const auto left = PixelAt({-1.2f, 0.5f, 0});
  const auto right = PixelAt({1.2f, 0.5f, 0});
  const auto plain = PixelAt({0, 0.5f, -1.5f});
  EXPECT_GT(left[0], left[1] + 60) << "the first picture under the name";
  EXPECT_GT(right[1], right[0] + 60) << "a second picture under the same name";
  EXPECT_GT(plain[2], plain[0] + 60) << "a texture without pixels shows its material's colour";
  EXPECT_LT(plain[0], 40) << "whatever its name";
  // Each PixelAt above drew the bare texture again, three frames in all, yet it may be reported
  // only once.
  int warnings = 0;
  for (const LogEntry& e : world().log().entries()) warnings += e.text.find("tile_red") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RendererWindowTest, RunTimePicturesGoByThePictureNotItsName) {
  // Makes a square of one colour, always under the same name and without blue. A size of 0 gives a
  // picture with no pixels at all.
  const auto plain = [](uint8_t r, uint8_t g, int size) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) rgba.insert(rgba.end(), {r, g, 0, 255});
    return std::make_shared<SpriteData>("avatar", size, size, std::move(rgba));
  };
  Image* image = CentredImage(plain(255, 0, 8), Color::white());
  EXPECT_GT(PixelIn(*image, {0.5f, 0.5f})[0], 200);
  image->sprite = plain(0, 255, 8);
  EXPECT_GT(PixelIn(*image, {0.5f, 0.5f})[1], 200) << "a new picture under an old name is drawn";
  image->sprite = plain(0, 0, 0);
  // None of the pictures holds blue, so blue in the result can only come from the image's own
  // colour.
  image->color = Color(0, 0, 1);
  EXPECT_GT(PixelIn(*image, {0.5f, 0.5f})[2], 200) << "a picture without pixels draws as the image's shape";
}

// Wider than 9:16 the picture keeps 9:16 between bands of sky at the sides; taller than 9:20 it keeps
// 9:20 between bands above and below.
TEST_F(RendererWindowTest, AWideWindowShowsThePictureAtAPhonesShapeInTheMiddle) {
  struct Shape {
    const char* name;
    int width, height;
    int pictureWidth, pictureHeight;
  };
  // The products are taken before the division, and the remainder is dropped: 700 * 9 / 16 = 393
  // and 300 * 20 / 9 = 666. Dividing first would give 0 and 600. The exact shape has no bands at
  // all.
  const Shape kShapes[] = {
      {"wide", 900, 700, 700 * 9 / 16, 700},
      {"exact", 540, 960, 540, 960},
      {"narrow", 300, 900, 300, 300 * 20 / 9},
  };
  camera_->backgroundColor = Color(0, 0, 1);
  Block({0, 0, 0}, Color(1, 0, 0));
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    // Closes the old window before the next one opens. Assigning straight to window_ would open
    // the new one while the old one still lived.
    window_.reset();
    std::string error;
    DesktopHostConfig config;
    config.fontPath = stackhive::DefaultFontFile();
    config.visible = false;
    config.width = shape.width;
    config.height = shape.height;
    window_ = DesktopHost::Open(config, error);
    ASSERT_NE(window_, nullptr) << error;
    // Passes the new window's picture size on to the world; the checks on screen() below depend on
    // it.
    window_->BeginFrame(world());
    ASSERT_EQ(window_->framebufferWidth(), shape.width);
    ASSERT_EQ(window_->framebufferHeight(), shape.height);
    EXPECT_EQ(world().screen().width, shape.pictureWidth);
    EXPECT_EQ(world().screen().height, shape.pictureHeight);
    // An odd remainder is rounded down: the wide window has (900 - 393) / 2 = 253 pixels on the
    // left and 254 on the right. The narrow one has (900 - 666) / 2 = 117 above and below.
    const int bandX = (shape.width - shape.pictureWidth) / 2, bandY = (shape.height - shape.pictureHeight) / 2;
    EXPECT_EQ(window_->viewportX(), bandX);
    EXPECT_EQ(window_->viewportY(), bandY);
    // The pointer at the window's middle is at the picture's middle, at its top left corner at the picture's.
    const Vector2 middle = window_->ToPicture(shape.width / 2.0, shape.height / 2.0);
    EXPECT_NEAR(middle.x, shape.pictureWidth / 2.0f, 1.0f);
    EXPECT_NEAR(middle.y, shape.pictureHeight / 2.0f, 1.0f);
    // The pointer's y counts down from the window's top, while bandY counts up from its bottom and
    // the picture's y goes up too. In the narrow window the corner is at 900 - 117 - 666 = 117
    // from the top and maps to y = 666 in the picture.
    const Vector2 corner = window_->ToPicture(bandX, shape.height - bandY - shape.pictureHeight);
    EXPECT_NEAR(corner.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner.y, static_cast<float>(shape.pictureHeight), 0.01f);

    ASSERT_TRUE(window_->Present(world()));
    // Drawn again the way Present draws, and read before any swap leaves the back buffer undefined.
    window_->renderer().Render(world(), shape.pictureWidth, shape.pictureHeight, bandX, bandY);
    // Reads the whole window rather than the picture alone, so that the bands are included. Rows
    // here count from the top, with no flip.
    const std::vector<uint8_t> pixels = window_->renderer().ReadPixels(shape.width, shape.height);
    const auto at = [&](int x, int row) {
      const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(shape.width) + static_cast<size_t>(x)) * 4;
      return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    EXPECT_GT(at(shape.width / 2, shape.height / 2)[0], 100)
        << "the block the camera looks at is in the window's middle";
    // The background is not lit, so it can be compared exactly, unlike the blocks.
    const std::array<int, 3> sky = {0, 0, 255};
    // Without a band, column 0 would belong to the picture, so the check is made only where there
    // is one. In the wide window it reads column 253 / 2 = 126.
    if (bandX > 0) {
      EXPECT_EQ(at(bandX / 2, shape.height / 2), sky) << "the band at the side shows the sky";
    }
    if (bandY > 0) {
      EXPECT_EQ(at(shape.width / 2, bandY / 2), sky) << "the band above shows the sky";
      EXPECT_EQ(at(shape.width / 2, shape.height - 1 - bandY / 2), sky) << "the band below shows the sky";
    }
  }
}

TEST_F(RendererWindowTest, CapturedPicturesHaveSmoothEdgesAndStayOpaque) {
  GameObject* cube = Block({0, 0, 0}, Color(1, 0, 0));
  // Turned by 30 degrees, the cube has edges that run at a slant across the pixel grid, which is
  // where smoothing shows.
  cube->transform().SetRotation(Quaternion::Euler(0, 30, 0));
  Block({1.5f, 0, 0}, Color(0, 1, 0, 0.5f));
  const int w = window_->framebufferWidth(), h = window_->framebufferHeight();
  const std::vector<uint8_t> pixels = window_->renderer().Capture(world(), w, h);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Lit faces are at least half red and the sky is black: only blended edges lie in between.
  int blended = 0, seeThrough = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // The limit on green leaves out the half-transparent block, whose pixels could otherwise pass
    // for a blended red edge. That block is there for the alpha check, which takes in every pixel.
    blended += pixels[i] >= 12 && pixels[i] <= 100 && pixels[i + 1] < 20;
    seeThrough += pixels[i + 3] != 255;
  }
  EXPECT_GT(blended, 20);
  EXPECT_EQ(seeThrough, 0) << "blending must leave the picture's alpha opaque";
}

TEST_F(RendererWindowTest, LabelsInTheSceneHideBehindNearerObjects) {
  const Vector3 at{0, 0, 1.5f};
  GameObject* labelObject = world().CreateGameObject("Label");
  labelObject->transform().SetPosition(at);
  auto* label = labelObject->AddComponent<Text3D>();
  label->text = "88";
  label->fontSize = 0.6f;
  label->color = Color::white();
  // Counts the white pixels in a box 80 wide and 60 high round the label's point. Red and green
  // must both be high, so the blue block put in front later adds nothing to the count.
  const auto whiteAround = [&] {
    const int w = window_->framebufferWidth(), h = window_->framebufferHeight();
    const std::vector<uint8_t> pixels = window_->renderer().Capture(world(), w, h);
    const Vector3 s = camera_->WorldToScreenPoint(at);
    int white = 0;
    for (int y = static_cast<int>(s.y) - 30; y < static_cast<int>(s.y) + 30; ++y) {
      for (int x = static_cast<int>(s.x) - 40; x < static_cast<int>(s.x) + 40; ++x) {
        const size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        white += pixels[i] > 200 && pixels[i + 1] > 200;
      }
    }
    return white;
  };
  ASSERT_GT(whiteAround(), 0) << "the label shows when nothing stands in front of it";
  const Vector3 eye = camera_->transform().position();
  // Halfway from the eye at (0, 6, -6) to the label is (0, 3, -2.25), so the block sits right on
  // the line of sight.
  Block(eye + (at - eye) * 0.5f, Color(0, 0, 1))->transform().localScale = {2, 2, 2};
  EXPECT_EQ(whiteAround(), 0);
}

TEST_F(RendererWindowTest, OnlyPiecesMarkedToDrawOverThePanelsShowInFrontOfThem) {
  GameObject* piece = Block({0, 0, 0}, Color(1, 0, 0));
  Image* panel = CentredImage(nullptr, Color(0, 0, 1));
  // The size of the whole reference screen, so the panel covers the piece in the middle of the
  // view.
  panel->rectTransform()->sizeDelta = {1080, 1920};
  Frames(1);
  const auto centre = [&] { return PixelIn(*panel, {0.5f, 0.5f}); };
  EXPECT_GT(centre()[2], 200) << "a panel covers the scene";
  // No frame is run after the switch: centre() draws again and has to pick the flag up from the
  // renderer component. The bound for red is lower than the panel's because the piece is lit.
  piece->GetComponent<MeshRenderer>()->drawOverUi = true;
  EXPECT_GT(centre()[0], 100);
  EXPECT_LT(centre()[2], 60);
}

// Each change that alters the picture must be drawn, and nothing else.
TEST_F(RendererWindowTest, AStillFrameIsNotDrawnAgainButAnyChangeIs) {
  GameObject* left = Block({-1.5f, 1, 0}, Color(1, 0, 0));
  GameObject* right = Block({1.5f, 1, 0}, Color(1, 0, 0));
  auto* light = world().CreateGameObject("Light")->AddComponent<Light>();
  light->color = Color(1, 0.5f, 0.5f);
  GameObject* labelObject = world().CreateGameObject("Label");
  labelObject->transform().SetPosition({0, 0, 1.5f});
  auto* label = labelObject->AddComponent<Text3D>();
  label->text = "30";
  label->fontSize = 0.5f;
  Image* disc = CentredImage(Disc("disc"), Color::white());
  // The changes run in this order and are never undone, so each starts from the state the ones
  // before it left. Put a new one where it still alters the picture, or the Present after it has
  // nothing to draw.
  const std::pair<const char*, std::function<void()>> kChanges[] = {
      {"a small move",
       [&] {
         left->transform().SetPosition({-1.49f, 1, 0});
       }},
      // Only the sign bits of the two heights change.
      {"two mirrored moves",
       [&] {
         // The x stays at -1.49 from the move before, so just the two heights differ, 1 becoming
         // -1 in both. A check that combined all values by exclusive or would see the two equal
         // flips cancel out and miss the change.
         left->transform().SetPosition({-1.49f, -1, 0});
         right->transform().SetPosition({1.5f, -1, 0});
       }},
      {"a see-through colour", [&] { left->GetComponent<MeshRenderer>()->material->color = Color(1, 0, 0, 0.5f); }},
      {"drawn over the panels", [&] { right->GetComponent<MeshRenderer>()->drawOverUi = true; }},
      {"the light switched off", [&] { light->SetEnabled(false); }},
      {"the camera moved",
       [&] {
         camera_->transform().SetPosition({0, 6.1f, -6});
       }},
      {"the sky", [&] { camera_->backgroundColor = Color(0, 0, 0.1f); }},
      {"a label's text", [&] { label->text = "60"; }},
      {"an image's alpha", [&] { disc->color = Color(1, 1, 1, 0.9f); }},
      {"a new image", [&] { CentredImage(Disc("another"), Color::white()); }},
  };
  window_->BeginFrame(world());
  // The first Present has no earlier frame to match, so it must draw; it sets the state that the
  // first case is compared with.
  EXPECT_TRUE(window_->Present(world()));
  for (const auto& [name, change] : kChanges) {
    // Needed before every change: it shows that the last one was fully taken in, so the true that
    // follows can only be due to the new change.
    EXPECT_FALSE(window_->Present(world())) << "before " << name << ": nothing changed";
    change();
    EXPECT_TRUE(window_->Present(world())) << name;
  }
}

}  // namespace
}  // namespace hive
