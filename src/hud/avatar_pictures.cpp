/*
 * Paints the avatars from simple shapes tested in a square that runs from -1 to 1 with y upwards,
 * where a later shape covers an earlier one. A row of kAvatars gives an animal's colours and picks
 * its ears and snout. PaintAvatar turns that row and one point into a colour, PixelOf settles a
 * pixel from several such points, and PaintAvatarPixels fills the bytes. The outline takes a
 * shorter path, straight from the hexagon's distance. The Paint functions return fresh pixels,
 * while the Sprite functions hand out shared pictures of one fixed size.
 */
#include "hud/avatar_pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/math.hpp"
#include "hud/ink.hpp"
#include "hud/shape_distance.hpp"

namespace stackhive {

namespace {

namespace Mathf = hive::Mathf;
using hive::Color;
using hive::Vector2;

// The ears also decide the eyes: PaintEyes gives Bumps eyes on top of the head and Patches dark
// surrounds. PaintEars has no default case, so a new value without a case there paints no ears.
enum class Ears { Round, Pointed, Long, Bumps, Tuft, Patches };
enum class Snout { Muzzle, Nose, Bunny, Smile, Beak, Panda };

// One animal: the badge it sits on, its face, how its ears and mouth are made.
struct AvatarArt {
  // Becomes part of the picture's name, as in "avatar-bear".
  const char* name = "";
  Color badge;
  Color face;
  Color detail;  // ears' insides, muzzle, beak
  Ears ears = Ears::Round;
  Snout snout = Snout::Muzzle;
};

// Partly transparent, so it has to go through Over; assigned directly it would make the face
// see-through.
constexpr Color kCheek = Color::FromHex(0xFF8FA3, 0.55f);

// The row's position is the avatar's number, so reordering rows changes which animal a number
// shows.
constexpr std::array<AvatarArt, kAvatarCount> kAvatars = {{
    {"bear", Color::FromHex(0x2EC4B6), Color::FromHex(0xA8704A), Color::FromHex(0xE8C39E), Ears::Round, Snout::Muzzle},
    {"cat", Color::FromHex(0x8E6CEF), Color::FromHex(0xF4A340), Color::FromHex(0xFFE3C2), Ears::Pointed, Snout::Nose},
    {"bunny", Color::FromHex(0xFF7EB6), Color::FromHex(0xF2F2F2), Color::FromHex(0xFFB8D2), Ears::Long, Snout::Bunny},
    {"frog", Color::FromHex(0xFFC93C), Color::FromHex(0x5DBB4A), Color::FromHex(0xF7F9FC), Ears::Bumps, Snout::Smile},
    {"chick", Color::FromHex(0x3D8BFD), Color::FromHex(0xFFE066), Color::FromHex(0xFF9F1C), Ears::Tuft, Snout::Beak},
    {"panda", Color::FromHex(0xEF5B5B), Color::FromHex(0xFAFAFA), Color::FromHex(0x2B2D42), Ears::Patches,
     Snout::Panda},
}};

// Darkens below 1 and lightens above it, leaving alpha alone. A bright channel may pass 1 here.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// `top` laid over `under`, by its own alpha.
Color Over(Color under, Color top) {
  // Colours are kept unmultiplied, hence the division by the joint alpha. The cheek's 0.55 over an
  // opaque face gives a = 1 and a mix of 0.55 cheek and 0.45 face.
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

bool InCircle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() < r; }

// Dividing by the radii turns the ellipse into a unit circle, so neither radius may be 0.
bool InEllipse(Vector2 p, Vector2 c, Vector2 radii) {
  const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
  return q.magnitude() < 1;
}

// A triangle's inside, by the sides' signs.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  const auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
    return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
  };
  // A point inside lies on the same side of all three edges. Both sign patterns are accepted, so
  // the corners may be given in either winding, and a point on an edge counts as inside.
  const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
  return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// The part of a ring centred on c between the angles below it, as a smile.
bool OnSmile(Vector2 p, Vector2 c, float r, float thickness, float spread) {
  // Keeps the lower half of the ring and trims its ends at r * spread from the middle. The
  // thickness is measured to either side of r: 0.24 with 0.025 gives a line from 0.215 to 0.265,
  // and a spread of 0.85 ends it at x = 0.204.
  const Vector2 q = p - c;
  if (q.y > 0 || std::fabs(q.x) > r * spread) return false;
  return std::fabs(q.magnitude() - r) < thickness;
}

// The face reaches from -0.5 to 0.5 across and from -0.6 to 0.4 in height; the ear, eye and mouth
// positions are laid out around that disc.
constexpr Vector2 kFaceCentre{0, -0.1f};
constexpr float kFaceRadius = 0.5f;

// The ears, drawn before the face so that it overlaps their roots.
Color PaintEars(const AvatarArt& art, Vector2 p, Color c) {
  // Folding x onto the right half lets one shape paint both sides. The tuft tests p instead, since
  // its second feather leans to one side. The first hit returns, so an inner shape must be tested
  // before the larger one around it.
  const Vector2 m{std::fabs(p.x), p.y};
  switch (art.ears) {
    case Ears::Round:
      if (InCircle(m, {0.36f, 0.32f}, 0.09f)) return art.detail;
      if (InCircle(m, {0.36f, 0.32f}, 0.17f)) return art.face;
      break;
    case Ears::Pointed:
      if (InTriangle(m, {0.2f, 0.22f}, {0.44f, 0.1f}, {0.42f, 0.56f})) {
        return InTriangle(m, {0.27f, 0.22f}, {0.4f, 0.16f}, {0.39f, 0.42f}) ? art.detail : art.face;
      }
      break;
    case Ears::Long:
      if (InEllipse(m, {0.2f, 0.5f}, {0.06f, 0.26f})) return art.detail;
      if (InEllipse(m, {0.2f, 0.5f}, {0.12f, 0.34f})) return art.face;
      break;
    case Ears::Bumps:
      // A frog's eyes sit on top of its head.
      if (InCircle(m, {0.24f, 0.27f}, 0.2f)) return art.face;
      break;
    case Ears::Tuft:
      if (InEllipse(p, {0.0f, 0.44f}, {0.05f, 0.14f}) || InEllipse(p, {0.1f, 0.4f}, {0.04f, 0.1f})) return art.detail;
      break;
    case Ears::Patches:
      if (InCircle(m, {0.36f, 0.3f}, 0.16f)) return art.detail;
      break;
  }
  return c;
}

Color PaintEyes(const AvatarArt& art, Vector2 p, Color c) {
  const Vector2 m{std::fabs(p.x), p.y};
  // The frog's eyes are centred on its bumps, and part of each bump lies under the face disc, so
  // they can be painted only after the face. Here the layers overwrite each other: white, pupil,
  // then glint.
  if (art.ears == Ears::Bumps) {
    if (InCircle(m, {0.24f, 0.27f}, 0.13f)) c = art.detail;
    if (InCircle(m, {0.25f, 0.26f}, 0.07f)) c = kInk;
    if (InCircle(m, {0.23f, 0.29f}, 0.025f)) c = Color::white();
    return c;
  }
  const Vector2 eye{0.18f, -0.02f};
  if (art.ears == Ears::Patches && InEllipse(m, eye + Vector2{0.01f, -0.01f}, {0.11f, 0.09f})) c = art.detail;
  // On patches the eye needs a white ring to stand out, so ink fills radius 0.04 inside white of
  // 0.065; other animals get a plain ink eye.
  if (InCircle(m, eye, 0.065f)) c = art.ears == Ears::Patches ? Color::white() : kInk;
  if (art.ears == Ears::Patches && InCircle(m, eye, 0.04f)) c = kInk;
  if (InCircle(m, eye + Vector2{-0.02f, 0.025f}, 0.02f)) c = Color::white();
  return c;
}

// Shapes are painted back to front, the reverse of PaintEars, because each hit overwrites c
// instead of returning.
Color PaintSnout(const AvatarArt& art, Vector2 p, Color c) {
  const Vector2 m{std::fabs(p.x), p.y};
  switch (art.snout) {
    case Snout::Muzzle:
      if (InEllipse(p, {0, -0.25f}, {0.2f, 0.14f})) c = art.detail;
      if (InEllipse(p, {0, -0.19f}, {0.07f, 0.045f})) c = kInk;
      if (OnSmile(p, {0, -0.26f}, 0.07f, 0.018f, 0.9f)) c = kInk;
      break;
    case Snout::Nose:
      if (InTriangle(p, {-0.05f, -0.13f}, {0.05f, -0.13f}, {0, -0.19f})) c = Color::FromHex(0xE75A7C);
      // Two half rings side by side meet under the nose and form the mouth.
      if (OnSmile(p, {-0.05f, -0.2f}, 0.05f, 0.016f, 1.0f) || OnSmile(p, {0.05f, -0.2f}, 0.05f, 0.016f, 1.0f)) c = kInk;
      // Whiskers, three a side, fanning out.
      for (const float lift : {-0.04f, 0.0f, 0.04f}) {
        // The lift sets both a whisker's height and its slope. For 0.04 it rises from -0.16 at x =
        // 0.22 to -0.138 at x = 0.44, the middle one stays level at -0.2, and the lowest mirrors
        // the first.
        const float y = -0.2f + lift + (m.x - 0.22f) * lift * 2.5f;
        if (m.x > 0.22f && m.x < 0.44f && std::fabs(p.y - y) < 0.01f) c = kInk;
      }
      break;
    case Snout::Bunny:
      if (InEllipse(p, {0, -0.15f}, {0.05f, 0.035f})) c = Color::FromHex(0xE75A7C);
      if (std::fabs(p.x) < 0.012f && p.y < -0.15f && p.y > -0.22f) c = kInk;
      // The teeth come before the mouth so that its lines run over their upper ends.
      if (InEllipse(m, {0.04f, -0.27f}, {0.035f, 0.05f})) c = Color::white();
      if (OnSmile(p, {-0.04f, -0.22f}, 0.04f, 0.014f, 1.0f) || OnSmile(p, {0.04f, -0.22f}, 0.04f, 0.014f, 1.0f)) {
        c = kInk;
      }
      break;
    case Snout::Smile:
      if (OnSmile(p, {0, -0.06f}, 0.24f, 0.025f, 0.85f)) c = kInk;
      break;
    case Snout::Beak:
      if (InTriangle(p, {-0.09f, -0.12f}, {0.09f, -0.12f}, {0, -0.26f})) c = art.detail;
      break;
    case Snout::Panda:
      if (InEllipse(p, {0, -0.17f}, {0.06f, 0.04f})) c = art.detail;
      if (OnSmile(p, {-0.045f, -0.22f}, 0.045f, 0.015f, 1.0f) || OnSmile(p, {0.045f, -0.22f}, 0.045f, 0.015f, 1.0f)) {
        c = kInk;
      }
      break;
  }
  return c;
}

// One sample of an avatar: a hexagon badge with a rim, the animal's head on it.
Color PaintAvatar(const AvatarArt& art, Vector2 p) {
  Color c{0, 0, 0, 0};
  // The distance is negative inside the badge. The outermost 0.08 becomes the darker rim, and the
  // rest brightens slightly with height.
  const float badge = Hexagon(p, 0.98f);
  if (badge < 0) c = badge > -0.08f ? Scaled(art.badge, 0.78f) : Scaled(art.badge, 1.0f + 0.08f * p.y);
  c = PaintEars(art, p, c);
  // The face replaces whatever the ears left here, then eyes and snout go on top; changing this
  // order would bury features.
  if (InCircle(p, kFaceCentre, kFaceRadius)) {
    // Lit from above, a shade darker at the chin.
    c = Scaled(art.face, 1.0f + 0.06f * (p.y - kFaceCentre.y));
    if (InCircle(Vector2{std::fabs(p.x), p.y}, {0.3f, -0.2f}, 0.075f)) c = Over(c, kCheek);
  }
  c = PaintEyes(art, p, c);
  return PaintSnout(art, p, c);
}

// Pixel (x, y) of a picture n pixels square: the mean of `grid` x `grid` samples, with the colours
// weighted by coverage so that soft edges keep their colour.
Color Samples(const AvatarArt& art, float x, float y, float n, int grid) {
  // Sums colour times alpha and divides by the alpha sum at the end. If 8 of 16 samples are opaque
  // with red 0.8, the sums are 6.4 and 8, giving red 0.8 at alpha 0.5 and no dark fringe from the
  // empty samples.
  float r = 0, g = 0, b = 0, a = 0;
  for (int sy = 0; sy < grid; ++sy) {
    for (int sx = 0; sx < grid; ++sx) {
      const float g1 = static_cast<float>(grid);
      // Samples sit in the middles of the sub-squares: a grid of 4 puts them at 0.125, 0.375,
      // 0.625 and 0.875 of the pixel.
      const Vector2 uv{(x + (static_cast<float>(sx) + 0.5f) / g1) / n, (y + (static_cast<float>(sy) + 0.5f) / g1) / n};
      const Color s = PaintAvatar(art, uv * 2.0f - Vector2{1, 1});
      r += s.r * s.a;
      g += s.g * s.a;
      b += s.b * s.a;
      a += s.a;
    }
  }
  if (a <= 0) return {0, 0, 0, 0};
  return {r / a, g / a, b / a, a / static_cast<float>(grid * grid)};
}

// Most pixels lie inside one shape: four samples agree there, and only the others take sixteen.
Color PixelOf(const AvatarArt& art, float x, float y, float n) {
  const Color corner[4] = {PaintAvatar(art, Vector2{(x + 0.25f) / n, (y + 0.25f) / n} * 2.0f - Vector2{1, 1}),
                           PaintAvatar(art, Vector2{(x + 0.75f) / n, (y + 0.25f) / n} * 2.0f - Vector2{1, 1}),
                           PaintAvatar(art, Vector2{(x + 0.25f) / n, (y + 0.75f) / n} * 2.0f - Vector2{1, 1}),
                           PaintAvatar(art, Vector2{(x + 0.75f) / n, (y + 0.75f) / n} * 2.0f - Vector2{1, 1})};
  // The summed difference over four channels leaves room for the soft shading within a shape,
  // while a change of colour or coverage goes beyond it.
  const auto near = [](Color p, Color q) {
    return std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a) < 0.03f;
  };
  if (near(corner[0], corner[1]) && near(corner[0], corner[2]) && near(corner[0], corner[3])) return corner[0];
  return Samples(art, x, y, n, 4);
}

std::vector<uint8_t> PaintAvatarPixels(const AvatarArt& art, int size) {
  // The casts come before the multiplication, so the byte count is not computed in int.
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float n = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color c = PixelOf(art, static_cast<float>(x), static_cast<float>(y), n);
      // Four bytes a pixel, row after row from the bottom: at size 248, pixel (3, 2) starts at (2
      // * 248 + 3) * 4 = 1996.
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      rgba[at + 0] = Mathf::ToByte(c.r);
      rgba[at + 1] = Mathf::ToByte(c.g);
      rgba[at + 2] = Mathf::ToByte(c.b);
      rgba[at + 3] = Mathf::ToByte(c.a);
    }
  }
  return rgba;
}

std::vector<uint8_t> PaintOutlinePixels(int size) {
  // Everything starts as opaque white and the loop writes alpha alone, so the soft edges stay
  // white and tint evenly.
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  const float n = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vector2 p{(static_cast<float>(x) + 0.5f) / n * 2 - 1, (static_cast<float>(y) + 0.5f) / n * 2 - 1};
      // A band just outside the badge's edge, soft over about a pixel on both sides.
      const float d = std::fabs(Hexagon(p, 0.92f)) - 0.06f;
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      // A pixel is 2 / n wide, so d * n / 2 is the distance in pixels. Alpha is 0.5 on the band's
      // edge, 1 half a pixel inside and 0 half a pixel outside; further away the value leaves 0..1
      // before ToByte takes it.
      rgba[at + 3] = Mathf::ToByte(0.5f - d * n * 0.5f);
    }
  }
  return rgba;
}

// Out-of-range numbers fall to the nearest end, -1 to the bear and 9 to the panda. Clamping
// precedes the cast, where a negative number would become huge.
const AvatarArt& ArtOf(int avatar) { return kAvatars[static_cast<size_t>(std::clamp(avatar, 0, kAvatarCount - 1))]; }

// As big as a slot of the renderer's picture atlas, so they are drawn as painted.
constexpr int kAvatarSpriteSize = 248;

}  // namespace

hive::SpriteData PaintAvatarPicture(int avatar, int size) {
  const AvatarArt& art = ArtOf(avatar);
  // A zero or negative size becomes 8, so the picture can be larger than asked; its own width and
  // height are the ones to use.
  const int w = std::max(size, 8);
  return {std::string("avatar-") + art.name, w, w, PaintAvatarPixels(art, w)};
}

hive::SpriteData PaintAvatarOutline(int size) {
  const int w = std::max(size, 8);
  return {"avatar-outline", w, w, PaintOutlinePixels(w)};
}

// The array is built once, on the first call. The painting lambda may keep a reference to its row
// because kAvatars lives as long as the program.
std::shared_ptr<const hive::SpriteData> AvatarSprite(int avatar) {
  static const auto kSprites = [] {
    std::array<std::shared_ptr<const hive::SpriteData>, kAvatarCount> sprites{};
    for (int i = 0; i < kAvatarCount; ++i) {
      const AvatarArt& art = ArtOf(i);
      sprites[static_cast<size_t>(i)] =
          hive::SpriteData::Square(std::string("avatar-") + art.name, kAvatarSpriteSize,
                                   [&art] { return PaintAvatarPixels(art, kAvatarSpriteSize); });
    }
    return sprites;
  }();
  // The same clamp as in ArtOf, needed again because this indexes the sprite array directly.
  return kSprites[static_cast<size_t>(std::clamp(avatar, 0, kAvatarCount - 1))];
}

std::shared_ptr<const hive::SpriteData> AvatarOutlineSprite() {
  static const auto kSprite = hive::SpriteData::Square("avatar-outline", kAvatarSpriteSize,
                                                       [] { return PaintOutlinePixels(kAvatarSpriteSize); });
  return kSprite;
}

}  // namespace stackhive
