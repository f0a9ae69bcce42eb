// The ad layer: what the ad network has on screen, drawn over the whole game. The network keeps the
// card's state and the card's layout the places; this gives them their look.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ad_layer.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

constexpr Color kNight = Color::FromHex(0x1B2A41);
constexpr Color kInk = Color::FromHex(0x2B2D42);
constexpr Color kPaper = Color::FromHex(0xF7F9FC);
constexpr Color kGold = Color::FromHex(0xFFC93C);
constexpr Color kTrack = Color::FromHex(0x5C6185);
constexpr Color kEarned = Color::FromHex(0x6FE0A0);
constexpr Color kDimmed = Color::FromHex(0x8D99AE);

// What a house banner says; banners carry no message of their own.
constexpr const char* kBannerLine = "Stack them high, clear them all";

// Whole seconds left, as a countdown shows them: 4.2 reads 5, never 0 while time is left.
int SecondsLeft(double remaining) { return std::max(1, static_cast<int>(std::ceil(remaining - 1e-6))); }

// Splits `text` at spaces into lines no wider than `width`, as `measure` measures them (a word longer
// than a line stands alone).
template <class Measure>
std::vector<std::string> WrapWords(const std::string& text, float width, const Measure& measure) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t space = text.find(' ', at);
    const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && measure(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Text in lines that fit `box`, centred: as large as `size` and at most three lines where that fits.
void FrameRecorder::AddAdLines(Rect box, const std::string& text, float size, Color color) {
  std::vector<std::string> lines;
  const auto measure = [&size, this](const std::string& line) { return font_.TextWidth(line, size); };
  for (const float smallest = size * 0.4f; size > smallest; size *= 0.9f) {
    lines = WrapWords(text, box.width, measure);
    const bool fits =
        std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return measure(l) <= box.width; });
    if (fits && lines.size() <= 3 && static_cast<float>(lines.size()) * size * 1.25f <= box.height) break;
  }
  const float lineHeight = size * 1.25f;
  const float top = box.y + box.height * 0.5f + lineHeight * static_cast<float>(lines.size()) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float y = top - lineHeight * static_cast<float>(i + 1);
    AddAdText({box.x, y, box.width, lineHeight}, lines[i], size, color);
  }
}

void FrameRecorder::AddAdShape(Rect rect, Color color, float radius, bool button) {
  Quad& quad = frame_.adLayer.emplace_back();
  quad.rect = {rect.x, rect.y, rect.width, rect.height};
  quad.color = {color.r, color.g, color.b, color.a};
  quad.params = {radius, button ? kButtonQuad : kShapeQuad, 0};
}

void FrameRecorder::AddAdPicture(Rect rect, const std::shared_ptr<const SpriteData>& picture, Color tint) {
  const PictureSlot* slot = picture ? pictures_.FindSprite(picture) : nullptr;
  if (slot == nullptr) return;
  Quad& quad = frame_.adLayer.emplace_back();
  // Kept to the picture's own shape, centred.
  const float w = std::min(rect.width, rect.height * slot->aspect), h = w / slot->aspect;
  quad.rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
  quad.uv = slot->uv;
  quad.color = {tint.r, tint.g, tint.b, tint.a};
  quad.params = {0, kPictureQuad, 0};
}

void FrameRecorder::AddAdText(Rect rect, const std::string& text, float pixelSize, Color color) {
  font_.Layout(frame_.adLayer, rect, text, pixelSize, TextAlignment::MiddleCenter, color, 0);
}

void FrameRecorder::RecordAdLayer(World& world) {
  const int width = frame_.view.width, height = frame_.view.height;
  const IAdNetwork* ads = world.services().ads.get();
  if (ads == nullptr) return;
  // Small enough a capture for the callback to hold without the heap.
  ads->ForEachBanner([this, width, height](const BannerOnScreen& banner) {
    if (!banner.shown) return;
    const float u = static_cast<float>(width) / 1080.0f;
    const Rect r = BannerRect(banner.size, banner.position, static_cast<float>(width), static_cast<float>(height));
    AddAdShape(r, kInk, 0);
    const float inset = std::min(r.width, r.height) * 0.08f;
    const Rect face{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
    AddAdShape(face, kGold, inset * 2, true);
    Rect words = face;
    if (banner.testAd) {
      // In the corner, beside the words of a strip and above those of a box.
      const float size = std::min(face.height * 0.3f, 34 * u);
      const Rect mark{face.x + inset, face.y + face.height - inset - size * 1.4f,
                      font_.TextWidth("Test ad", size) + size, size * 1.4f};
      AddAdShape(mark, kInk, size * 0.3f);
      AddAdText(mark, "Test ad", size, kGold);
      if (face.width > 3 * face.height) {
        words = {mark.x + mark.width, face.y, face.x + face.width - mark.x - mark.width, face.height};
      } else {
        words.height = mark.y - face.y;
      }
    }
    const float inner = std::min(words.height, words.width) * 0.1f;
    AddAdLines({words.x + inner, words.y + inner, words.width - 2 * inner, words.height - 2 * inner}, kBannerLine,
               std::min(words.height * 0.45f, 56 * u), kInk);
  });
  if (ads->onScreen()) RecordAdCard(*ads->onScreen());
}

void FrameRecorder::RecordAdCard(const OnScreenAd& card) {
  const AdCardLayout l = LayoutAdCard(static_cast<float>(frame_.view.width), static_cast<float>(frame_.view.height));
  const float u = l.unit;
  // The whole screen: nothing of the game shows through.
  AddAdShape(l.screen, kNight, 0);
  AddAdShape(l.panel, kPaper, 56 * u);
  AddAdShape(l.picture, kGold, l.picture.width * 0.5f);
  const float inset = l.picture.width * 0.16f;
  AddAdPicture({l.picture.x + inset, l.picture.y + inset, l.picture.width - 2 * inset, l.picture.height - 2 * inset},
               card.picture, kPaper);

  AddAdLines(l.message, card.message, 70 * u, kInk);

  if (card.format == AdFormat::Rewarded) {
    const std::string line =
        card.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(SecondsLeft(card.remaining));
    AddAdText(l.countdown, line, 64 * u, card.rewardEarned ? kEarned : kPaper);
    const double part = card.duration > 0 ? 1.0 - card.remaining / card.duration : 1.0;
    const float fill = std::clamp(static_cast<float>(part), 0.0f, 1.0f);
    AddAdShape(l.progress, kTrack, l.progress.height * 0.5f);
    if (fill > 0) {
      AddAdShape({l.progress.x, l.progress.y, std::max(l.progress.width * fill, l.progress.height), l.progress.height},
                 card.rewardEarned ? kEarned : kGold, l.progress.height * 0.5f);
    }
  }

  // The close button: lit and crossed once it works, dimmed with its count until then.
  const float radius = l.close.width * 0.5f;
  if (card.closeActive) {
    AddAdShape(l.close, kPaper, radius, true);
    AddAdText(l.close, "X", 64 * u, kInk);
  } else {
    AddAdShape(l.close, Color{kDimmed.r, kDimmed.g, kDimmed.b, 0.45f}, radius);
    AddAdText(l.close, std::to_string(SecondsLeft(card.remaining)), 60 * u, Color{kPaper.r, kPaper.g, kPaper.b, 0.7f});
  }

  if (card.testAd) {
    AddAdShape(l.mark, kGold, l.mark.height * 0.3f);
    AddAdText(l.mark, "Test ad", 46 * u, kInk);
  }
}

}  // namespace hive
