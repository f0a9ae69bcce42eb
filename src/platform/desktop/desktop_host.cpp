#include "platform/desktop/desktop_host.hpp"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/input.hpp"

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

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::Open(const DesktopHostConfig& config, std::string& error) {
  if (glfwInit() == GLFW_FALSE) {
    error = "no display found";
    return nullptr;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_SAMPLES, 4);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, config.visible ? GLFW_TRUE : GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(config.width, config.height, config.title, nullptr, nullptr);
  if (window == nullptr) {
    glfwTerminate();
    error = "no window could be opened on this display";
    return nullptr;
  }
  auto host = std::unique_ptr<DesktopHost>(new DesktopHost());
  host->window_ = window;
  glfwMakeContextCurrent(window);
  // A phone never draws faster than its display, so neither does the window.
  glfwSwapInterval(1);
  glfwSetWindowUserPointer(window, host.get());
  glfwSetMouseButtonCallback(window, &DesktopHost::OnMouseButton);
  glfwSetCursorPosCallback(window, &DesktopHost::OnCursor);
  glfwSetKeyCallback(window, &DesktopHost::OnKey);
  glfwSetWindowRefreshCallback(window, &DesktopHost::OnRefresh);
  glfwSetFramebufferSizeCallback(window, &DesktopHost::OnResize);
  host->renderer_ = std::make_unique<gl::GlRenderer>();
  if (!host->renderer_->Init(config.fontPath, error)) return nullptr;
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

bool DesktopHost::shouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }

Vector2 DesktopHost::ToFramebuffer(double x, double y) const {
  int windowWidth = 1, windowHeight = 1;
  glfwGetWindowSize(window_, &windowWidth, &windowHeight);
  const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth_) / windowWidth : 1.0;
  const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight_) / windowHeight : 1.0;
  return {static_cast<float>(x * sx) - static_cast<float>(viewportX_), static_cast<float>(framebufferHeight_ - y * sy)};
}

// A window wider than a phone held upright shows the game at a phone's shape, between bands of sky;
// the board and the panels are laid out for portrait and would crowd together otherwise.
bool DesktopHost::Measure() {
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
  if (framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return false;
  viewportWidth_ = std::min(framebufferWidth_, std::max(1, framebufferHeight_ * 9 / 16));
  viewportX_ = (framebufferWidth_ - viewportWidth_) / 2;
  return true;
}

void DesktopHost::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  const Vector2 at = host->ToFramebuffer(x, y);
  if (action == GLFW_PRESS) host->world_->input().PressPointer(at);
  if (action == GLFW_RELEASE) host->world_->input().ReleasePointer(at);
}

void DesktopHost::OnCursor(GLFWwindow* window, double x, double y) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput) return;
  host->world_->input().MovePointer(host->ToFramebuffer(x, y));
}

void DesktopHost::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  auto* host = static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
  const KeyCode code = KeyFor(key);
  if (host == nullptr || host->world_ == nullptr || !host->forwardInput || code == KeyCode::None) return;
  if (action == GLFW_PRESS) host->world_->input().PressKey(code);
  if (action == GLFW_RELEASE) host->world_->input().ReleaseKey(code);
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
    world.screen().height = framebufferHeight_;
  }
}

void DesktopHost::Draw(World& world) {
  if (Measure()) renderer_->Render(world, viewportWidth_, framebufferHeight_, viewportX_);
}

bool DesktopHost::Present(World& world) {
  if (!Measure()) return false;
  renderer_->Record(world, viewportWidth_, framebufferHeight_);
  if (!damaged_ && renderer_->frameKey() == shownKey_) return false;
  renderer_->Submit(world, viewportWidth_, framebufferHeight_, viewportX_);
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

std::string DesktopHost::Screenshot(World& world, const std::string& path) {
  Draw(world);
  const std::vector<uint8_t> pixels = renderer_->ReadPixels(framebufferWidth_, framebufferHeight_);
  if (stbi_write_png(path.c_str(), framebufferWidth_, framebufferHeight_, 4, pixels.data(), framebufferWidth_ * 4) ==
      0) {
    return "cannot write '" + path + "'";
  }
  glfwSwapBuffers(window_);
  damaged_ = true;
  return {};
}

void DesktopHost::Run(World& world) {
  double last = glfwGetTime();
  while (!shouldClose()) {
    BeginFrame(world);
    const double now = glfwGetTime();
    const double dt = std::clamp(now - last, 0.0, kLongestFrame);
    last = now;
    world.Step(static_cast<float>(dt), dt);
    Present(world);
    const double spent = glfwGetTime() - now;
    if (spent < kShortestFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - spent));
  }
}

}  // namespace hive
