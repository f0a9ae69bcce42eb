#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/frame_list.hpp"
#include "engine/ui/text_alignment.hpp"

namespace hive {

// The labels' font, its glyphs packed into one coverage atlas of kAtlas pixels a side, and the
// layout of a line of text into glyph quads.
class GlyphFont {
 public:
  static constexpr int kAtlas = 2048;
  static constexpr float kBakeSize = 80;

  // Packs the glyphs labels can show (printable ASCII, the Latin-1 letters and signs, Latin
  // Extended-A) from the TrueType file at `path`; false, with a warning, without a usable font,
  // and then every glyph is empty.
  bool Load(const std::string& path);
  // The packed glyphs' coverage, one byte a pixel, rows from the atlas's first; empty after Release.
  const std::vector<uint8_t>& atlas() const { return atlas_; }
  // Lets the atlas go once a backend holds its copy.
  void ReleaseAtlas() { std::vector<uint8_t>().swap(atlas_); }

  // How wide a line of text comes out at `pixelSize`.
  float TextWidth(const std::string& text, float pixelSize) const;
  // A line of text placed in `rect` as `alignment` says, one quad a glyph; `depth` goes to the
  // quads as it is (a label in the scene carries the depth of its point).
  void Layout(std::vector<Quad>& out, Rect rect, const std::string& text, float pixelSize, TextAlignment alignment,
              Color color, float depth) const;

 private:
  static constexpr uint32_t kFirstGlyph = 32;
  static constexpr uint32_t kLastGlyph = 0x17F;
  static constexpr size_t kGlyphCount = kLastGlyph - kFirstGlyph + 1;
  // Where a glyph lies in the atlas and how it stands on its baseline, in baked pixels.
  struct Glyph {
    uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float xoff = 0, yoff = 0, xadvance = 0, xoff2 = 0, yoff2 = 0;
  };
  // The glyph that shows code point c; null for a control code. A character the font lacks shows as
  // a question mark.
  const Glyph* GlyphFor(uint32_t c) const;

  std::array<Glyph, kGlyphCount> glyphs_{};
  std::vector<uint8_t> atlas_;
};

}  // namespace hive
