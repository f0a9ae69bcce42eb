#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hive::gl {

// The scene's program: lit, instanced meshes with their pictures and soft shadows. Sets `error` when
// the context cannot build it.
uint32_t BuildSceneProgram(std::string& error);
// The canvases' program: instanced rounded shapes, glyphs and pictures.
uint32_t BuildUiProgram(std::string& error);
// An RGBA8 texture with its smaller copies, clamped at the edges; rows bottom to top. Given no pixels
// it is clear (see UploadLevels).
uint32_t UploadTexture(int width, int height, const uint8_t* rgba, int clearFrom = 0);
// The bound texture blends its levels and clamps at the edges.
void SetSampling();
// Gives the bound texture `pixels` (`channels` bytes a pixel, `format` as GL names them) as its first
// level and its smaller copies as the levels below. Given no pixels, its levels from `clearFrom` down
// are clear and those above are left for the pixels to come (GL ES leaves them undefined until written;
// WebGL clears them all).
void UploadLevels(int width, int height, uint32_t internalFormat, uint32_t format, int channels, const uint8_t* pixels,
                  int clearFrom = 0);
// The same with the levels below the first already made (MakeLevels; the driver makes them when
// there are none).
void UploadLevels(int width, int height, uint32_t internalFormat, uint32_t format, const uint8_t* pixels,
                  const std::vector<std::vector<uint8_t>>& below);
#ifndef __EMSCRIPTEN__
// The levels below the first of a texture whose sides are powers of two, smallest last, made on the
// processor (HalveLevel) on any thread; none for other sizes, whose copies the driver makes.
std::vector<std::vector<uint8_t>> MakeLevels(const uint8_t* pixels, int width, int height, int channels);
// The level below a `width` x `height` one of `channels` bytes a pixel: each pixel the mean of the two
// by two above it, the pairs of a row first, each step rounding up, as the software rasteriser makes
// them on its own.
std::vector<uint8_t> HalveLevel(const uint8_t* pixels, int width, int height, int channels);
#endif

}  // namespace hive::gl
