#include "hud/ui_pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "hud/shape_distance.hpp"

namespace stackhive {

namespace {

namespace Mathf = hive::Mathf;
using hive::Vector2;

// What a picture shows at one point: how light (1 is the image's own colour) and how opaque.
struct Shade {
  float light = 0;
  float alpha = 0;
};

using Painter = Shade (*)(Vector2 p);

// A gold coin: a rim, a face lit from the top left, and a hexagon pressed into the middle.
Shade Coin(Vector2 p) {
  const float d = p.magnitude();
  if (d > 0.96f) return {};
  if (d > 0.78f) return {0.8f + 0.08f * p.y, 1};
  float light = 1.0f + 0.06f * (p.y - p.x);
  const float hex = Hexagon(p, 0.42f);
  if (std::fabs(hex) < 0.05f)
    light = 0.78f;
  else if (hex < 0)
    light = 0.92f + 0.08f * (p.y - p.x);
  return {light, 1};
}

// Two bank notes, one slightly behind the other, each with a border line and a round seal.
Shade Note(Vector2 p) {
  const Vector2 half{0.82f, 0.5f};
  const float front = RoundedBox(p - Vector2{-0.08f, -0.12f}, half, 0.12f);
  if (front <= 0) {
    const Vector2 q = p - Vector2{-0.08f, -0.12f};
    const float border = RoundedBox(q, half - Vector2{0.14f, 0.14f}, 0.06f);
    if (std::fabs(border) < 0.035f) return {0.72f, 1};
    const float seal = q.magnitude();
    if (seal < 0.24f) return {seal > 0.17f ? 0.72f : 0.88f, 1};
    if (std::fabs(q.y) < 0.07f && std::fabs(std::fabs(q.x) - 0.5f) < 0.07f) return {0.8f, 1};
    return {1.0f + 0.05f * q.y, 1};
  }
  if (RoundedBox(p - Vector2{0.1f, 0.14f}, half, 0.12f) <= 0) return {0.7f, 1};
  return {};
}

// Seven hexagons packed into a small board, each with a lighter top half.
Shade Hive(Vector2 p) {
  constexpr float r = 0.3f;
  const float across = r * std::sqrt(3.0f);
  std::array<Vector2, 7> centres{};
  for (int i = 0; i < 6; ++i) {
    const float angle = (30.0f + 60.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
    centres[static_cast<size_t>(i) + 1] = {across * std::cos(angle), across * std::sin(angle)};
  }
  for (const Vector2 c : centres) {
    const Vector2 q = p - c;
    const float d = Hexagon(q, r * 0.9f);
    if (d < 0) return {d > -0.04f ? 0.78f : (q.y > 0 ? 1.0f : 0.9f), 1};
  }
  return {};
}

// A padlock: a shackle over a rounded body with a keyhole pressed in.
Shade Lock(Vector2 p) {
  const float body = RoundedBox(p - Vector2{0, -0.3f}, {0.66f, 0.5f}, 0.14f);
  if (body <= 0) {
    const Vector2 q = p - Vector2{0, -0.2f};
    const bool hole = q.magnitude() < 0.13f || (std::fabs(q.x) < 0.055f && q.y < 0 && q.y > -0.3f);
    if (hole) return {0.45f, 1};
    return {body > -0.06f ? 0.82f : 0.97f + 0.05f * p.y, 1};
  }
  // The shackle: the top half of a ring, and its two legs down into the body.
  const Vector2 c{0, 0.28f};
  const float ring = std::fabs((p - c).magnitude() - 0.42f);
  const bool arch = p.y >= c.y && ring < 0.1f;
  const bool legs = p.y < c.y && std::fabs(std::fabs(p.x) - 0.42f) < 0.1f;
  if (arch || legs) return {0.86f, 1};
  return {};
}

// A video screen with a play triangle on it: what a cell that a video opens shows.
Shade Play(Vector2 p) {
  const float screen = RoundedBox(p, {0.92f, 0.66f}, 0.2f);
  if (screen > 0) return {};
  // A triangle pointing right, centred a little left of the middle so it looks balanced.
  const Vector2 q = p - Vector2{0.08f, 0};
  const float edge = std::max(-q.x - 0.26f, (q.x * 0.5f + std::fabs(q.y) * 0.866f) - 0.2f);
  if (edge < 0) return {0.3f, 1};
  return {screen > -0.07f ? 0.8f : 1.0f, 1};
}

// A hand pointing up with its index finger, its tip at (0.45, 0.93) of the picture, outlined so it
// reads over light cells and dark tiles alike.
Shade Hand(Vector2 p) {
  const float finger = RoundedBox(p - Vector2{-0.1f, 0.36f}, {0.16f, 0.5f}, 0.16f);
  const float palm = RoundedBox(p - Vector2{0.08f, -0.4f}, {0.46f, 0.42f}, 0.22f);
  const float knuckles =
      std::min({(p - Vector2{0.2f, -0.02f}).magnitude() - 0.14f, (p - Vector2{0.42f, -0.08f}).magnitude() - 0.13f});
  const float thumb = RoundedBox(p - Vector2{-0.38f, -0.3f}, {0.16f, 0.26f}, 0.14f);
  const float d = std::min({finger, palm, knuckles, thumb});
  if (d > 0) return {};
  if (d > -0.07f) return {0.3f, 1};
  return {0.95f + 0.05f * p.y, 1};
}

// A cut gem: a flat table above a pointed body, its facets in three shades.
Shade Diamond(Vector2 p) {
  const Vector2 q{p.x, p.y - 0.1f};
  const bool crown = q.y >= 0 && q.y < 0.4f && std::fabs(q.x) < 0.85f - q.y * 0.8f;
  const bool pavilion = q.y < 0 && std::fabs(q.x) < 0.85f * (1.0f + q.y / 0.95f);
  if (!crown && !pavilion) return {};
  if (crown) return {std::fabs(q.x) < 0.3f ? 1.0f : 0.86f, 1};
  return {std::fabs(q.x) < 0.28f * (1.0f + q.y / 0.95f) ? 0.95f : 0.76f, 1};
}

// A five-pointed star with a point at the top, a lighter left half over a darker right one.
Shade Star(Vector2 p) {
  const float step = 72.0f * Mathf::Deg2Rad;
  // The angle from the nearest point's direction, folded into [0, 36] degrees.
  const float fromTop = std::atan2(p.x, p.y);
  const float phi = std::fabs(Mathf::Repeat(fromTop + step * 0.5f, step) - step * 0.5f);
  const float d = p.magnitude();
  const Vector2 q{d * std::cos(phi), d * std::sin(phi)};
  // The straight edge from the point (radius 0.95) to the notch beside it (radius 0.38, 36 degrees on).
  const Vector2 tip{0.95f, 0};
  const Vector2 notch{0.38f * std::cos(step * 0.5f), 0.38f * std::sin(step * 0.5f)};
  const Vector2 edge = notch - tip;
  const Vector2 toQ = q - tip;
  if (edge.x * toQ.y - edge.y * toQ.x < 0) return {};
  return {p.x < 0 ? 1.0f : 0.85f, 1};
}

// A present: a box with a lid, a ribbon across both and a bow on top.
Shade Gift(Vector2 p) {
  const bool box = RoundedBox(p - Vector2{0, -0.35f}, {0.7f, 0.5f}, 0.06f) <= 0;
  const bool lid = RoundedBox(p - Vector2{0, 0.25f}, {0.82f, 0.16f}, 0.06f) <= 0;
  const bool bow = (p - Vector2{-0.22f, 0.6f}).magnitude() < 0.2f || (p - Vector2{0.22f, 0.6f}).magnitude() < 0.2f;
  if (!box && !lid && !bow) return {};
  if (bow || std::fabs(p.x) < 0.12f) return {0.7f, 1};
  return {lid ? 1.0f : 0.9f, 1};
}

// The wheel's needle: a rounded pointer whose tip points down.
Shade Needle(Vector2 p) {
  const float head = (p - Vector2{0, 0.35f}).magnitude() - 0.5f;
  const float tip = std::max(std::fabs(p.x) - 0.5f * (p.y + 0.95f) / 1.1f, -p.y - 0.95f);
  const float d = std::min(head, p.y < 0.35f ? tip : 1.0f);
  if (d > 0) return {};
  if ((p - Vector2{0, 0.35f}).magnitude() < 0.2f) return {0.6f, 1};
  return {d > -0.08f ? 0.75f : 1.0f, 1};
}

// A treasure chest, shut: a domed lid over a box, two bands over both and a lock plate at the seam.
Shade Chest(Vector2 p) {
  const bool body = RoundedBox(p - Vector2{0, -0.32f}, {0.82f, 0.44f}, 0.08f) <= 0;
  const bool lid = RoundedBox(p - Vector2{0, 0.34f}, {0.82f, 0.26f}, 0.22f) <= 0;
  if (!body && !lid) return {};
  if (RoundedBox(p - Vector2{0, 0.1f}, {0.13f, 0.17f}, 0.05f) <= 0) return {0.5f, 1};
  if (std::fabs(p.y - 0.12f) < 0.04f || std::fabs(std::fabs(p.x) - 0.48f) < 0.06f) return {0.68f, 1};
  return {lid ? 1.0f - 0.1f * (0.6f - p.y) : 0.86f, 1};
}

// The chest open: its lid thrown back, its dark inside showing, and coins heaped in the box.
Shade OpenChest(Vector2 p) {
  if (RoundedBox(p - Vector2{0, -0.42f}, {0.82f, 0.36f}, 0.08f) <= 0) {
    return {std::fabs(std::fabs(p.x) - 0.48f) < 0.06f ? 0.68f : 0.86f, 1};
  }
  for (const Vector2 c : {Vector2{-0.45f, -0.02f}, Vector2{0, 0.06f}, Vector2{0.45f, -0.02f}, Vector2{-0.22f, 0.2f},
                          Vector2{0.22f, 0.2f}}) {
    const float d = (p - c).magnitude();
    if (d < 0.21f) return {d > 0.15f ? 0.84f : 1.0f, 1};
  }
  // The lid stands up behind the coins.
  if (RoundedBox(p - Vector2{0, 0.3f}, {0.78f, 0.36f}, 0.06f) <= 0) return {p.y > 0.56f ? 0.8f : 0.5f, 1};
  return {};
}

// A tick, drawn as one thick stroke that bends at the bottom.
Shade Tick(Vector2 p) {
  const auto toSegment = [p](Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude();
  };
  const Vector2 bend{-0.12f, -0.35f};
  const float d = std::min(toSegment({-0.55f, 0.05f}, bend), toSegment(bend, {0.6f, 0.5f}));
  if (d > 0.17f) return {};
  return {1, 1};
}

// One hexagon with a rim and a lighter top half: a place on the level path.
Shade HexNode(Vector2 p) {
  const float d = Hexagon(p, 0.98f);
  if (d > 0) return {};
  if (d > -0.09f) return {0.8f, 1};
  return {p.y > 0 ? 1.0f : 0.93f, 1};
}

struct PictureArt {
  const char* name;
  Painter paint;
};

// In the order of UiPicture.
constexpr std::array<PictureArt, 14> kPictures = {{{"coin", Coin},
                                                   {"cash", Note},
                                                   {"hive", Hive},
                                                   {"lock", Lock},
                                                   {"play", Play},
                                                   {"hand", Hand},
                                                   {"diamond", Diamond},
                                                   {"star", Star},
                                                   {"gift", Gift},
                                                   {"needle", Needle},
                                                   {"chest", Chest},
                                                   {"open-chest", OpenChest},
                                                   {"tick", Tick},
                                                   {"hex", HexNode}}};

// A slot of the renderer's picture atlas holds 248 pixels square, so pictures this size are drawn as painted.
constexpr int kUiSpriteSize = 248;

// The pixels of a picture `w` pixels square.
std::vector<uint8_t> PaintPixels(Painter paint, int w) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(w) * 4);
  const float n = static_cast<float>(w);
  const auto at = [&](float x, float y) { return paint(Vector2{x / n, y / n} * 2.0f - Vector2{1, 1}); };
  // One sample at every pixel's corner shows where the picture changes. A pixel whose four corners
  // agree takes their mean; only a pixel that an edge crosses is averaged over
  // sub-samples, with the light weighted by coverage so edges do not darken. The shapes' finest lines
  // are several pixels wide, so none can pass through a pixel between its corners.
  const size_t row = static_cast<size_t>(w) + 1;
  std::vector<Shade> corners(row * row);
  for (int y = 0; y <= w; ++y) {
    for (int x = 0; x <= w; ++x)
      corners[static_cast<size_t>(y) * row + static_cast<size_t>(x)] = at(static_cast<float>(x), static_cast<float>(y));
  }
  constexpr int kSamples = 4;
  constexpr float kSameLight = 0.01f;
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t corner = static_cast<size_t>(y) * row + static_cast<size_t>(x);
      const std::array<Shade, 4> c = {corners[corner], corners[corner + 1], corners[corner + row],
                                      corners[corner + row + 1]};
      bool same = true;
      for (const Shade& other : c) {
        same = same && other.alpha == c[0].alpha && std::fabs(other.light - c[0].light) < kSameLight;
      }
      float alpha = 0, light = 0;
      if (same) {
        alpha = c[0].alpha;
        light = alpha > 0 ? (c[0].light + c[1].light + c[2].light + c[3].light) * 0.25f : 1.0f;
      } else {
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Shade s = at(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
            alpha += s.alpha;
            light += s.light * s.alpha;
          }
        }
        light = alpha > 0 ? light / alpha : 1.0f;
        alpha /= kSamples * kSamples;
      }
      const size_t px = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      rgba[px + 0] = rgba[px + 1] = rgba[px + 2] = Mathf::ToByte(light);
      rgba[px + 3] = Mathf::ToByte(alpha);
    }
  }
  return rgba;
}

}  // namespace

hive::SpriteData PaintUiPicture(UiPicture picture, int size) {
  const PictureArt& art = kPictures[static_cast<size_t>(picture)];
  const int w = std::max(size, 8);
  return {art.name, w, w, PaintPixels(art.paint, w)};
}

std::shared_ptr<const hive::SpriteData> UiSprite(UiPicture picture) {
  // Each is painted when a renderer first reads its pixels, so that a run pays only for the pictures it shows.
  static const auto kSprites = [] {
    std::array<std::shared_ptr<const hive::SpriteData>, kPictures.size()> sprites{};
    for (size_t i = 0; i < sprites.size(); ++i) {
      const PictureArt& art = kPictures[i];
      sprites[i] =
          hive::SpriteData::Square(art.name, kUiSpriteSize, [&art] { return PaintPixels(art.paint, kUiSpriteSize); });
    }
    return sprites;
  }();
  return kSprites[static_cast<size_t>(picture)];
}

}  // namespace stackhive
