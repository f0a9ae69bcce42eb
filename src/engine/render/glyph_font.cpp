/*
 * Bakes a fixed run of characters from a TrueType file into one coverage atlas, then turns lines
 * of text into quads that sample it. Glyph measures are kept in pixels at kBakeSize and scaled
 * when text is measured or placed. TextWidth and Layout walk the text through the same decoder and
 * glyph lookup, so an aligned line takes up the width it was measured at. Until Load has run, the
 * glyph table is all zeros and text has no width.
 */
#include "engine/render/glyph_font.hpp"

#include <stb/stb_truetype.h>

#include "engine/log.hpp"
#include "engine/services/file_io.hpp"

namespace hive {

namespace {

// The next code point of UTF-8 text at `at`, which it moves past it; a broken sequence reads as one
// unknown character.
uint32_t NextCodePoint(const std::string& text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  // The lead byte's high bits give the number of bytes to follow; a stray continuation byte gives
  // -1. For C3 A9, more is 1, the mask 0x1F leaves 3, and 3 << 6 | 0x29 makes 0xE9.
  const int more = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return 0xFFFD;
  uint32_t c = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it and a cut-off
    // sequence does not swallow the character after it.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return c;
}

}  // namespace

// Glyphs are packed with a margin, so the smaller copies that keep small text smooth do not bleed.
bool GlyphFont::Load(const std::string& path) {
  constexpr int kPadding = 6;
  const std::string bytes = ReadWholeFile(path).value_or(std::string());
  const std::vector<unsigned char> font(bytes.begin(), bytes.end());
  atlas_.assign(static_cast<size_t>(kAtlas) * static_cast<size_t>(kAtlas), 0);
  glyphs_ = {};
  std::array<stbtt_packedchar, kGlyphCount> packed{};
  bool ok = false;
  // An empty file stops the test before PackBegin, so PackEnd runs only for a context that was
  // begun.
  if (stbtt_pack_context pack{};
      !font.empty() && stbtt_PackBegin(&pack, atlas_.data(), kAtlas, kAtlas, 0, kPadding, nullptr) != 0) {
    ok = stbtt_PackFontRange(&pack, font.data(), 0, kBakeSize, static_cast<int>(kFirstGlyph),
                             static_cast<int>(kGlyphCount), packed.data()) != 0;
    stbtt_PackEnd(&pack);
  }
  for (size_t i = 0; i < kGlyphCount; ++i) {
    const stbtt_packedchar& p = packed[i];
    glyphs_[i] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2};
  }
  if (!ok) Debug::LogWarning("no font at '" + path + "'; labels are not drawn");
  return ok;
}

const GlyphFont::Glyph* GlyphFont::GlyphFor(uint32_t c) const {
  if (c < kFirstGlyph || (c >= 0x7F && c < 0xA0)) return nullptr;
  // This also catches 0xFFFD from a broken sequence. Codes 32 to 383 index entries 0 to 351.
  if (c > kLastGlyph) c = '?';
  return &glyphs_[c - kFirstGlyph];
}

float GlyphFont::TextWidth(const std::string& text, float pixelSize) const {
  const float s = pixelSize / kBakeSize;
  float width = 0;
  for (size_t at = 0; at < text.size();) {
    if (const Glyph* g = GlyphFor(NextCodePoint(text, at))) width += g->xadvance * s;
  }
  return width;
}

void GlyphFont::Layout(std::vector<Quad>& out, Rect rect, const std::string& text, float pixelSize,
                       TextAlignment alignment, Color color, float depth) const {
  if (text.empty() || pixelSize <= 0) return;
  const float s = pixelSize / kBakeSize;
  const float width = TextWidth(text, pixelSize);
  // Alignments count along rows of three from the top left: 5 gives column 2 and row 1, the right
  // edge at middle height.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  float x = column == 0 ? rect.x : (column == 1 ? rect.center().x - width * 0.5f : rect.x + rect.width - width);
  // Here y grows upwards. In a rect from y 0 to 100 with 20-pixel text, the baseline is at 84, 44
  // or 5.
  const float baseline = row == 0 ? rect.y + rect.height - pixelSize * 0.8f
                                  : (row == 1 ? rect.center().y - pixelSize * 0.3f : rect.y + pixelSize * 0.25f);
  constexpr float inv = 1.0f / static_cast<float>(kAtlas);
  for (size_t at = 0; at < text.size();) {
    const Glyph* glyph = GlyphFor(NextCodePoint(text, at));
    if (glyph == nullptr) continue;
    const Glyph& g = *glyph;
    const float w = (g.xoff2 - g.xoff) * s;
    const float h = (g.yoff2 - g.yoff) * s;
    // The baked offsets grow downwards from the baseline, so subtracting them turns them to the
    // rect's upward y.
    const float top = baseline - g.yoff * s;
    Quad& quad = out.emplace_back();
    quad.rect = {x + g.xoff * s, top - h, w, h};
    // v starts at y1, the glyph's lowest atlas row, because the atlas runs downwards while the
    // quad runs up.
    quad.uv = {static_cast<float>(g.x0) * inv, static_cast<float>(g.y1) * inv, static_cast<float>(g.x1) * inv,
               static_cast<float>(g.y0) * inv};
    quad.color = {color.r, color.g, color.b, color.a};
    quad.params = {0, kGlyphQuad, depth};
    x += g.xadvance * s;
  }
}

}  // namespace hive
