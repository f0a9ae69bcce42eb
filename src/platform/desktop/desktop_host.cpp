#include "platform/desktop/desktop_host.hpp"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "engine/input.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "platform/gl/picture_box.hpp"

namespace hive {

namespace {

// Real frames longer than this (a stall, a dragged window) play as this long.
constexpr double kLongestFrame = 1.0 / 20.0;
// Displays without a refresh to wait for (virtual ones) would let the loop spin; no frame is shorter.
constexpr double kShortestFrame = 1.0 / 60.0;

KeyCode KeyFor(int key) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - GLFW_KEY_A));
  }
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - GLFW_KEY_0));
  }
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - GLFW_KEY_F1));
  }
  constexpr std::array<std::pair<int, KeyCode>, 10> kNamed = {{{GLFW_KEY_ESCAPE, KeyCode::Escape},
                                                               {GLFW_KEY_SPACE, KeyCode::Space},
                                                               {GLFW_KEY_ENTER, KeyCode::Return},
                                                               {GLFW_KEY_BACKSPACE, KeyCode::Backspace},
                                                               {GLFW_KEY_TAB, KeyCode::Tab},
                                                               {GLFW_KEY_DELETE, KeyCode::Delete},
                                                               {GLFW_KEY_LEFT, KeyCode::LeftArrow},
                                                               {GLFW_KEY_RIGHT, KeyCode::RightArrow},
                                                               {GLFW_KEY_UP, KeyCode::UpArrow},
                                                               {GLFW_KEY_DOWN, KeyCode::DownArrow}}};
  for (const auto& [glfwKey, code] : kNamed) {
    if (glfwKey == key) return code;
  }
  return KeyCode::None;
}

// One code point as UTF-8; empty for a value that is not one (a surrogate, or past U+10FFFF).
std::string EncodeUtf8(unsigned int c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return {};
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

// GLFW reports why a call failed only through this callback; the text is kept for the error message.
std::string& LastGlfwError() {
  static std::string text;
  return text;
}

void KeepGlfwError(int /*code*/, const char* description) {
  LastGlfwError() = description != nullptr ? description : "";
}

struct ContextChoice {
  int api;
  int samples;
};

// EGL first; some drivers offer OpenGL ES only through the native API, and some no multisampling.
constexpr std::array<ContextChoice, 4> kContextChoices = {
    {{GLFW_EGL_CONTEXT_API, 4}, {GLFW_NATIVE_CONTEXT_API, 4}, {GLFW_EGL_CONTEXT_API, 0}, {GLFW_NATIVE_CONTEXT_API, 0}}};

GLFWwindow* CreateWindow(const DesktopHostConfig& config, bool multisampled) {
  for (const ContextChoice& choice : kContextChoices) {
    if (choice.samples > 0 && !multisampled) continue;
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, choice.api);
    glfwWindowHint(GLFW_SAMPLES, choice.samples);
    GLFWwindow* window = glfwCreateWindow(config.width, config.height, config.title, nullptr, nullptr);
    if (window != nullptr) return window;
  }
  return nullptr;
}

// A renderer that draws on the processor cannot keep a chain at 60 frames a second with four samples
// a pixel, nor at a high-density monitor's scale: such a window is opened again without either, so
// edges show their steps and the picture has the window's own pixel count.
GLFWwindow* CreateWindowForRenderer(const DesktopHostConfig& config) {
  GLFWwindow* window = CreateWindow(config, true);
  if (window == nullptr) return nullptr;
  glfwMakeContextCurrent(window);
  if (!gl::GlRenderer::IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return window;
  glfwMakeContextCurrent(nullptr);
  glfwDestroyWindow(window);
#if GLFW_VERSION_MINOR >= 3
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_FALSE);
#endif
  return CreateWindow(config, false);
}

// Scaled to a high-density monitor, the window can come out taller than the screen; it shrinks to
// the primary monitor's work area, keeping its shape.
void FitToWorkArea(GLFWwindow* window) {
#if GLFW_VERSION_MINOR < 3
  // GLFW 3.2 (the browser's) has no work area, and the page sizes its canvas.
  (void)window;
#else
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  if (monitor == nullptr) return;
  int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
  glfwGetMonitorWorkarea(monitor, &areaX, &areaY, &areaWidth, &areaHeight);
  int left = 0, top = 0, right = 0, bottom = 0;
  glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
  const int roomWidth = areaWidth - left - right, roomHeight = areaHeight - top - bottom;
  int width = 0, height = 0;
  glfwGetWindowSize(window, &width, &height);
  if (roomWidth <= 0 || roomHeight <= 0 || width <= 0 || height <= 0) return;
  if (width <= roomWidth && height <= roomHeight) return;
  const double scale = std::min(static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height);
  glfwSetWindowSize(window, std::max(1, static_cast<int>(width * scale)),
                    std::max(1, static_cast<int>(height * scale)));
#endif
}

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::Open(const DesktopHostConfig& config, std::string& error) {
  // The labels' font is baked on the side while the display opens the window and its context, which
  // takes it a tenth of a second; every way out below waits for it first.
  std::future<gl::GlRenderer::PreparedFont> font =
      std::async(std::launch::async, &gl::GlRenderer::PrepareFont, config.fontPath);
  glfwSetErrorCallback(&KeepGlfwError);
  if (glfwInit() == GLFW_FALSE) {
    error = "no display found";
    return nullptr;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#if GLFW_VERSION_MINOR >= 3
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
  // Hidden until it fits the screen, so that the window manager places it at its final size.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = CreateWindowForRenderer(config);
  if (window == nullptr) {
    error = "no window could be opened on this display: " + LastGlfwError();
    glfwTerminate();
    return nullptr;
  }
  FitToWorkArea(window);
  if (config.visible) glfwShowWindow(window);
  auto host = std::unique_ptr<DesktopHost>(new DesktopHost());
  host->window_ = window;
  glfwMakeContextCurrent(window);
  // A phone never draws faster than its display, so neither does the window.
  glfwSwapInterval(1);
  glfwSetWindowUserPointer(window, host.get());
  glfwSetMouseButtonCallback(window, &DesktopHost::OnMouseButton);
  glfwSetCursorPosCallback(window, &DesktopHost::OnCursor);
  glfwSetKeyCallback(window, &DesktopHost::OnKey);
  glfwSetCharCallback(window, &DesktopHost::OnChar);
  glfwSetWindowRefreshCallback(window, &DesktopHost::OnRefresh);
  glfwSetFramebufferSizeCallback(window, &DesktopHost::OnResize);
  glfwSetWindowIconifyCallback(window, &DesktopHost::OnIconify);
  glfwSetWindowFocusCallback(window, &DesktopHost::OnFocus);
  host->renderer_ = std::make_unique<gl::GlRenderer>();
  const bool drawing = host->renderer_->InitDrawing(error);
  gl::GlRenderer::PreparedFont prepared = font.get();
  if (!drawing) return nullptr;
  host->renderer_->BakeFont(std::move(prepared));
  // Enough pixels for a chain at 60 frames a second on a processor: a quarter of a 540 x 960 window.
  if (host->renderer_->software()) host->renderer_->SetPixelBudget(540 * 960 / 4);
  return host;
}

DesktopHost::~DesktopHost() {
  if (window_ == nullptr) return;
  glfwMakeContextCurrent(window_);
  // The renderer's objects go while the context still exists.
  renderer_.reset();
  glfwDestroyWindow(window_);
  glfwTerminate();
}

int DesktopHost::samples() const {
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  return samples;
}

bool DesktopHost::shouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }

Vector2 DesktopHost::ToPicture(double x, double y) const {
  int windowWidth = 1, windowHeight = 1;
  glfwGetWindowSize(window_, &windowWidth, &windowHeight);
  const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth_) / windowWidth : 1.0;
  const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight_) / windowHeight : 1.0;
  // Window rows count down from the top, the picture's up from its bottom edge.
  return {static_cast<float>(x * sx - viewportX_), static_cast<float>(framebufferHeight_ - y * sy - viewportY_)};
}

bool DesktopHost::Measure() {
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
  if (framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return false;
  const gl::PictureBox box = gl::PlacePicture(framebufferWidth_, framebufferHeight_);
  viewportX_ = box.x;
  viewportY_ = box.y;
  viewportWidth_ = box.width;
  viewportHeight_ = box.height;
  return true;
}

void DesktopHost::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  const Vector2 at = host->ToPicture(x, y);
  if (action == GLFW_PRESS) host->world_->input().PressPointer(at);
  if (action == GLFW_RELEASE) host->world_->input().ReleasePointer(at);
}

void DesktopHost::OnCursor(GLFWwindow* window, double x, double y) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput) return;
  host->world_->input().MovePointer(host->ToPicture(x, y));
}

void DesktopHost::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  const KeyCode code = KeyFor(key);
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput || code == KeyCode::None) return;
  if (action == GLFW_PRESS) host->world_->input().PressKey(code);
  if (action == GLFW_RELEASE) host->world_->input().ReleaseKey(code);
  // A held Backspace goes on erasing, as a phone's keyboard does.
  if (action == GLFW_REPEAT && code == KeyCode::Backspace) {
    host->world_->input().ReleaseKey(code);
    host->world_->input().PressKey(code);
  }
}

// Typed characters, as the keyboard layout makes them, go to text fields as UTF-8.
void DesktopHost::OnChar(GLFWwindow* window, unsigned int codepoint) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput) return;
  const std::string typed = EncodeUtf8(codepoint);
  if (!typed.empty()) host->world_->input().TypeText(typed.c_str());
}

void DesktopHost::ReportPresence(std::optional<bool> background) {
  if (!background || world_ == nullptr) return;
  world_->ApplicationPause(*background);
  if (IAdNetwork* ads = world_->services().ads.get()) {
    ads->NotifyAppState(*background ? AppState::Background : AppState::Foreground);
  }
}

// A script runs on its own clock, whatever the window system does meanwhile.
void DesktopHost::OnIconify(GLFWwindow* window, int iconified) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host != nullptr && host->forwardInput) host->ReportPresence(host->presence_.Iconified(iconified == GLFW_TRUE));
}

void DesktopHost::OnFocus(GLFWwindow* window, int focused) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host != nullptr && host->forwardInput) host->ReportPresence(host->presence_.Focused(focused == GLFW_TRUE));
}

void DesktopHost::BeginFrame(World& world) {
  world_ = &world;
  // An iconified window shows nothing, so the game sleeps until something happens.
  if (glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_TRUE) {
    glfwWaitEvents();
  } else {
    glfwPollEvents();
  }
  if (Measure()) {
    world.screen().width = viewportWidth_;
    world.screen().height = viewportHeight_;
  }
}

void DesktopHost::Draw(World& world) {
  if (Measure()) renderer_->Render(world, viewportWidth_, viewportHeight_, viewportX_, viewportY_);
}

bool DesktopHost::Present(World& world) {
  if (!Measure()) return false;
  renderer_->Record(world, viewportWidth_, viewportHeight_);
  if (!damaged_ && renderer_->frameKey() == shownKey_) return false;
  renderer_->Submit(viewportX_, viewportY_);
  glfwSwapBuffers(window_);
  shownKey_ = renderer_->frameKey();
  damaged_ = false;
  return true;
}

void DesktopHost::OnRefresh(GLFWwindow* window) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host != nullptr) host->damaged_ = true;
}

void DesktopHost::OnResize(GLFWwindow* window, int /*width*/, int /*height*/) { OnRefresh(window); }

// The game's picture alone (no bands beside it), drawn offscreen so its edges come out smooth.
std::string DesktopHost::Screenshot(World& world, const std::string& path) {
  if (!Measure()) return "the window has no area to draw in";
  const std::vector<uint8_t> pixels = renderer_->Capture(world, viewportWidth_, viewportHeight_);
  if (pixels.empty()) return "the picture could not be drawn offscreen at this size";
  // The window still shows the frame before; the next one is drawn whatever it holds.
  damaged_ = true;
  if (stbi_write_png(path.c_str(), viewportWidth_, viewportHeight_, 4, pixels.data(), viewportWidth_ * 4) == 0) {
    return "cannot write '" + path + "'";
  }
  return {};
}

void DesktopHost::Run(World& world) {
  double last = glfwGetTime();
  while (!shouldClose()) {
    BeginFrame(world);
    const double now = glfwGetTime();
    const double dt = std::clamp(now - last, 0.0, kLongestFrame);
    last = now;
    world.Step(dt, dt);
    Present(world);
    const double spent = glfwGetTime() - now;
    if (spent < kShortestFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - spent));
  }
}

}  // namespace hive
