/*
 * Builds the two shader programs of the drawing code and fills textures level by level. A
 * program's two sources pass through one compile and link path, which reports failure through the
 * caller's error string and still returns the program's name. A texture's pixels go to
 * UploadLevels, which on the web leaves the smaller copies to the driver and natively halves them
 * on the processor when both sides are powers of two. Calls that create GL objects or set texture
 * state need a current context, and the texture calls act on whatever is bound to GL_TEXTURE_2D,
 * so binding comes first; the halving code touches no GL.
 */
#include "platform/gl/gl_resources.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace hive::gl {

namespace {

// Locations 4 to 7 carry the model matrix's columns, one matrix per instance. The inverse
// transpose keeps normals perpendicular to their faces when an instance is scaled unevenly. aTop
// selects the part of the mesh: between 0.25 and 0.75 is an upright side, the same bounds the
// fragment shader tests, so the two must change together. Flipping both coordinates is a half
// turn, not a mirroring: (0.2, 0.9) becomes (0.8, 0.1).
constexpr const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTop;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out float vTop;
out vec4 vColor;
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv;
  // A tile turned over on its way to another stack turns its side strip upside down; read from the
  // other end, the strip shows its symbol upright again.
  if (aTop > 0.25 && aTop < 0.75 && (model * vec4(0.0, 1.0, 0.0, 0.0)).y < 0.0) vUv = vec2(1.0) - aUv;
  vTop = aTop;
  vColor = aColor;
  gl_Position = uViewProj * world;
})";

constexpr const char* kSceneFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in float vTop;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uTextured;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
uniform float uShadow;
uniform float uSideStrip;
out vec4 fragColor;
void main() {
  if (uShadow > 0.5) {
    fragColor = vec4(0.05, 0.08, 0.15, 0.32 * vColor.a * (1.0 - smoothstep(0.45, 1.0, vUv.x)));
    return;
  }
  vec4 base = vColor;
  if (uTextured > 0.5) {
    // Upright sides show the picture's side strip, bevels its plain corner colour, both darker.
    vec3 art = texture(uTex, vec2(0.04, 0.04)).rgb * 0.72;
    if (vTop > 0.75) {
      art = texture(uTex, vUv).rgb;
    } else if (vTop > 0.25) {
      vec4 side = texture(uTex, vec2(vUv.x, vUv.y * uSideStrip));
      art = mix(vec3(0.95), side.rgb * 0.72, side.a);
    }
    base.rgb *= art;
  }
  vec3 n = normalize(vNormal);
  vec3 l = -normalize(uLightDir);
  float diffuse = max(dot(n, l), 0.0);
  vec3 h = normalize(l + normalize(uCameraPos - vWorld));
  float spec = pow(max(dot(n, h), 0.0), 40.0) * 0.22;
  fragColor = vec4(base.rgb * (0.5 + 0.6 * diffuse * uLightColor) + spec * uLightColor, base.a);
})";

// aRect is a lower left corner and a size in pixels. vLocal is passed on unturned, so the fragment
// shader can measure the shape along its own axes at whatever angle it is drawn. Pixels map to
// clip space from the bottom left: on a screen 400 wide, x = 100 lands at -0.5.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
  vLocal = (aCorner - 0.5) * aRect.zw;
  // A turned element turns about its centre, by aParams.w radians anticlockwise.
  float c = cos(aParams.w), s = sin(aParams.w);
  vec2 pos = aRect.xy + aRect.zw * 0.5 + vec2(c * vLocal.x - s * vLocal.y, s * vLocal.x + c * vLocal.y);
  vHalf = aRect.zw * 0.5;
  vUv = mix(aUv.xy, aUv.zw, aCorner);
  vColor = aColor;
  vParams = aParams.xy;
  // Labels in the scene carry the depth of the point they stand for; canvases draw without depth.
  gl_Position = vec4(pos / uScreen * 2.0 - 1.0, aParams.z, 1.0);
})";

// Shapes are cut out by their signed distance to a rounded box, negative inside, and the alpha
// ramp is one pixel wide across the edge. For a 100 x 40 quad with radius 10, the middle of the
// right edge gives q = (10, -10), d = 0 and alpha 0.5, while the square corner gives d of about
// 4.1 and alpha 0. The radius is capped at half the shorter side. Kinds are compared halfway
// between whole numbers because they arrive as interpolated floats.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
uniform sampler2D uFont;
uniform sampler2D uPictures;
out vec4 fragColor;
// vParams.y is the quad's kind (engine/render/frame_list.hpp): 0 a plain rounded shape, 1 a glyph, 2 a
// picture, 3 a button's shape, lit from above.
void main() {
  if (vParams.y > 1.5 && vParams.y < 2.5) {
    fragColor = vColor * texture(uPictures, vUv);
    return;
  }
  float alpha = 1.0;
  vec3 rgb = vColor.rgb;
  if (vParams.y > 0.5 && vParams.y < 1.5) {
    alpha = texture(uFont, vUv).r;
  } else {
    float r = min(vParams.x, min(vHalf.x, vHalf.y));
    vec2 q = abs(vLocal) - vHalf + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    alpha = clamp(0.5 - d, 0.0, 1.0);
    if (vParams.y > 2.5) {
      float up = vLocal.y / max(vHalf.y, 1.0);
      rgb *= 0.9 + 0.1 * smoothstep(-1.0, 0.6, up);
      rgb *= 1.0 - 0.18 * smoothstep(-0.55, -0.95, up);
    }
  }
  fragColor = vec4(rgb, vColor.a * alpha);
})";

// Returns the shader's name even when compiling fails, so `error` is the sign of failure; it is
// left untouched on success.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    // The log is cut to fit, its terminating zero included.
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader: ") + log.data();
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader deleted while attached is only marked, and goes when the program does, so nothing
  // else has to keep these names.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // A failed compile makes the link fail too; the test for an empty string keeps the compiler's
  // more telling log.
  if (ok == 0 && error.empty()) error = "shader program did not link";
  return program;
}

}  // namespace

uint32_t BuildSceneProgram(std::string& error) { return Link(kSceneVertex, kSceneFragment, error); }

uint32_t BuildUiProgram(std::string& error) { return Link(kUiVertex, kUiFragment, error); }

// The minifying filter reads between levels, so a texture needs its full chain down to 1 x 1 or it
// is incomplete and samples as black.
void SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

#ifndef __EMSCRIPTEN__
namespace {

// GL ES leaves a texture given no pixels undefined: its levels from `clearFrom` down get zeros, as
// WebGL's do; those above are left for their pixels to come. The levels are made at once, so that
// the driver need not copy them into one texture when it is first drawn with.
void ClearLevels(int width, int height, uint32_t internalFormat, uint32_t format, int channels, int clearFrom) {
  // Counts the levels down to 1 x 1: 2048 x 2048 gives 12.
  int levels = 1;
  while ((std::max(width, height) >> levels) > 0) ++levels;
  // Storage made this way is immutable: later pixels must come through glTexSubImage2D, as
  // glTexImage2D on this texture is an error.
  glTexStorage2D(GL_TEXTURE_2D, levels, internalFormat, width, height);
  width = std::max(1, width >> clearFrom);
  height = std::max(1, height >> clearFrom);
  // Sized for the largest level to be cleared and reused for the smaller ones. With 2048 x 2048
  // and clearFrom 3 that is 256 x 256 pixels.
  const std::vector<uint8_t> zeros(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                   static_cast<size_t>(channels));
  for (int k = clearFrom; k < levels; ++k) {
    glTexSubImage2D(GL_TEXTURE_2D, k, 0, 0, width, height, format, GL_UNSIGNED_BYTE, zeros.data());
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
}

bool PowersOfTwo(int width, int height) {
  // A power of two shares no bit with the number below it: 256 & 255 is 0, but 6 & 5 is 4. Zero
  // would pass that test, hence the checks for positive sides.
  return width > 0 && height > 0 && (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

}  // namespace

// A software rasteriser makes the smaller copies by drawing them, with a shader it compiles for each
// format before the first frame can show; halved here they cost a few milliseconds.
std::vector<std::vector<uint8_t>> MakeLevels(const uint8_t* pixels, int width, int height, int channels) {
  std::vector<std::vector<uint8_t>> below;
  if (pixels == nullptr || !PowersOfTwo(width, height)) return below;
  // `above` points into the level just made; growing the outer vector moves the inner ones without
  // moving their pixels. An 8 x 2 picture yields 4 x 1, 2 x 1 and 1 x 1.
  for (const uint8_t* above = pixels; width > 1 || height > 1; above = below.back().data()) {
    below.push_back(HalveLevel(above, width, height, channels));
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  return below;
}

std::vector<uint8_t> HalveLevel(const uint8_t* pixels, int width, int height, int channels) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                                            static_cast<size_t>(channels) +
                                        static_cast<size_t>(c)]);
  };
  uint8_t* to = out.data();
  for (int y = 0; y < h; ++y) {
    // The clamp lets a side of one pixel pair with itself, so a 4 x 1 level still halves along its
    // width.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < channels; ++c) {
        // Rounding at each step can differ from the mean rounded once: 10 and 11 over 20 and 20
        // give 11 and 20, then 16, though the plain mean is 15.25.
        const unsigned lower = (at(x0, y0, c) + at(x1, y0, c) + 1) >> 1;
        const unsigned upper = (at(x0, y1, c) + at(x1, y1, c) + 1) >> 1;
        *to++ = static_cast<uint8_t>((lower + upper + 1) >> 1);
      }
    }
  }
  return out;
}
#endif

void UploadLevels(int width, int height, uint32_t internalFormat, uint32_t format, int channels, const uint8_t* pixels,
                  int clearFrom) {
#ifdef __EMSCRIPTEN__
  // WebGL clears a texture given no pixels.
  (void)channels;
  (void)clearFrom;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
#else
  // Missing pixels with other sizes fall through: MakeLevels returns nothing for them, and the
  // driver allocates the levels.
  if (pixels == nullptr && PowersOfTwo(width, height)) {
    ClearLevels(width, height, internalFormat, format, channels, clearFrom);
    return;
  }
  UploadLevels(width, height, internalFormat, format, pixels, MakeLevels(pixels, width, height, channels));
#endif
}

#ifndef __EMSCRIPTEN__
// `below` must follow the same halving as the sizes here, down to 1 x 1, since its buffers are
// read without a check on their length.
void UploadLevels(int width, int height, uint32_t internalFormat, uint32_t format, const uint8_t* pixels,
                  const std::vector<std::vector<uint8_t>>& below) {
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  if (below.empty()) glGenerateMipmap(GL_TEXTURE_2D);
  for (size_t k = 0; k < below.size(); ++k) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(k + 1), static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, below[k].data());
  }
}
#endif

// The new texture stays bound on return, and the caller owns its name.
uint32_t UploadTexture(int width, int height, const uint8_t* rgba, int clearFrom) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  UploadLevels(width, height, GL_RGBA8, GL_RGBA, 4, rgba, clearFrom);
  SetSampling();
  return id;
}

}  // namespace hive::gl
