#include "board/tile_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/math.hpp"
#include "engine/render/mesh.hpp"

namespace stackhive {

namespace {

using hive::Color;
namespace Mathf = hive::Mathf;
using hive::Vector2;

float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool InsidePolygon(Vector2 p, const Vector2* corners, int count) {
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const Vector2 a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Whether p (centred, the symbol fits within radius 1) lies inside the symbol.
bool InsideSymbol(TileSymbol symbol, Vector2 p) {
  switch (symbol) {
    case TileSymbol::None:
      return false;
    case TileSymbol::Circle:
      return p.magnitude() <= 0.8f;
    case TileSymbol::Square:
      return std::fabs(p.x) <= 0.65f && std::fabs(p.y) <= 0.65f;
    case TileSymbol::Diamond:
      return std::fabs(p.x) + std::fabs(p.y) <= 0.9f;
    case TileSymbol::Triangle: {
      const Vector2 a{0, 0.85f}, b{0.8f, -0.6f}, c{-0.8f, -0.6f};
      return Cross2(b - a, p - a) <= 0 && Cross2(c - b, p - b) <= 0 && Cross2(a - c, p - c) <= 0;
    }
    case TileSymbol::Play: {
      // Points along +u, which the camera sees as to the right.
      const Vector2 a{0.85f, 0}, b{-0.55f, 0.8f}, c{-0.55f, -0.8f};
      return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
    }
    case TileSymbol::Star: {
      std::array<Vector2, 10> corners{};
      for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? 0.95f : 0.4f;
        corners[static_cast<size_t>(i)] = {r * std::cos(angle), r * std::sin(angle)};
      }
      return InsidePolygon(p, corners.data(), 10);
    }
  }
  return false;
}

// Where a point of the side strip lies in symbol space: the strip's height is the side's height, and
// the symbol fills most of it, at its true shape on a face kSideAspect times wider than high.
Vector2 SideSymbolPoint(Vector2 uv) {
  const float up = uv.y / hive::kHexPrismSideStrip - 0.5f;
  const float across = (uv.x - 0.5f) * kSideAspect;
  return Vector2{across, up} / 0.42f;
}

// The pixels of a tile's picture `size` pixels square.
std::vector<uint8_t> PaintTilePixels(const TileLook& look, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float n = static_cast<float>(size);
  // The symbol takes the middle third of the face.
  const float symbolScale = 0.2f;
  constexpr int kSamples = 3;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float coverage = 0;
      const bool side = static_cast<float>(y) < n * hive::kHexPrismSideStrip;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vector2 uv{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / n,
                           (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / n};
          if (InsideSymbol(look.symbol, side ? SideSymbolPoint(uv) : (uv - Vector2{0.5f, 0.5f}) / symbolScale))
            coverage += 1;
        }
      }
      coverage /= kSamples * kSamples;
      const Vector2 uv{(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n};
      // A soft gloss from the far top-left corner of the face.
      const float gloss = side ? 0.0f : 0.18f * Mathf::Clamp01(1.0f - Vector2::Distance(uv, {0.3f, 0.75f}) / 0.55f);
      Color c{look.base.r + (1 - look.base.r) * gloss, look.base.g + (1 - look.base.g) * gloss,
              look.base.b + (1 - look.base.b) * gloss};
      const Color mark{1, 1, 1};
      // On the top the mark is painted in; on the side strip it goes in alpha, so the renderer can
      // darken the side's colour and keep the mark bright.
      if (!side) c = Color::Lerp(c, mark, coverage * 0.85f);
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      pixels[at + 0] = Mathf::ToByte(c.r);
      pixels[at + 1] = Mathf::ToByte(c.g);
      pixels[at + 2] = Mathf::ToByte(c.b);
      pixels[at + 3] = Mathf::ToByte(side ? 1.0f - coverage * 0.85f : 1.0f);
    }
  }
  return pixels;
}

// Tiles are painted 128 pixels square.
constexpr int kTileArtSize = 128;

}  // namespace

hive::Texture PaintTile(const TileLook& look, std::string name, int size) {
  const int w = std::max(size, 8);
  return {std::move(name), w, w, PaintTilePixels(look, w)};
}

std::shared_ptr<hive::Texture> TileArt(TextureEnum kind) {
  static const std::array<std::shared_ptr<hive::Texture>, kTileKindCount> kArt = [] {
    std::array<std::shared_ptr<hive::Texture>, kTileKindCount> art{};
    for (size_t i = 0; i < art.size(); ++i) {
      const TileLook& look = kTilePalette[i].look;
      art[i] = std::make_shared<hive::Texture>(
          kTilePalette[i].artName, kTileArtSize, kTileArtSize,
          hive::Texture::Painter([&look] { return PaintTilePixels(look, kTileArtSize); }));
    }
    return art;
  }();
  for (size_t i = 0; i < kTilePalette.size(); ++i) {
    if (kTilePalette[i].kind == kind) return kArt[i];
  }
  return nullptr;
}

}  // namespace stackhive
