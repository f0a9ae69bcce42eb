#pragma once
#include <cstdint>
#include <string>

namespace hive::gl {

// The scene's program: lit, instanced meshes with their pictures and soft shadows. Sets `error` when
// the context cannot build it.
uint32_t BuildSceneProgram(std::string& error);
// The canvases' program: instanced rounded shapes, glyphs and pictures.
uint32_t BuildUiProgram(std::string& error);
// An RGBA8 texture with its smaller copies, clamped at the edges; rows bottom to top.
uint32_t UploadTexture(int width, int height, const uint8_t* rgba);

}  // namespace hive::gl
