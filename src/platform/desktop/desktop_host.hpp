#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/world.hpp"
#include "platform/desktop/app_presence.hpp"
#include "platform/gl/gl_renderer.hpp"

struct GLFWwindow;

namespace hive {

struct DesktopHostConfig {
  int width = 540;
  int height = 960;
  const char* title = "";
  // The labels' font; without one, labels are not drawn.
  std::string fontPath;
  // Hidden windows still draw; used by tests that only want pictures.
  bool visible = true;
};

// A resizable, high-DPI aware window with an OpenGL ES 3.0 context, feeding the pointer and the keys
// to a world and drawing it after every frame. Minimising the window or leaving it for another one
// is the app going to the background; restoring it or coming back to it brings it to the foreground. Always waits for
// the display's refresh, whatever the game asks for. It opens no larger than the primary monitor's work area.
class DesktopHost {
 public:
  // Null with `error` set when there is no display or no suitable context (with GLFW's reason).
  static std::unique_ptr<DesktopHost> Open(const DesktopHostConfig& config, std::string& error);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Plays `world` in real time until the window closes.
  void Run(World& world);
  // Before a frame: takes window events and sets the world's screen to the framebuffer size.
  void BeginFrame(World& world);
  // After a frame: draws the world and shows it. A frame that would look exactly like the one on
  // screen is not drawn again (false), so a still game leaves the processor and the GPU idle.
  bool Present(World& world);
  // Draws the world and writes the picture to a PNG; empty on success, else the problem.
  std::string Screenshot(World& world, const std::string& path);
  bool shouldClose() const;
  int drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }
  gl::GlRenderer& renderer() { return *renderer_; }
  // Samples per pixel of the window's framebuffer (0: not multisampled).
  int samples() const;
  // The framebuffer's size in pixels, as of the last frame.
  int framebufferWidth() const { return framebufferWidth_; }
  int framebufferHeight() const { return framebufferHeight_; }
  // Where the game's picture sits in it, centred: at most 9:16 wide and at most 9:20 tall, in pixels
  // from the framebuffer's bottom left corner.
  int viewportX() const { return viewportX_; }
  int viewportY() const { return viewportY_; }
  int viewportWidth() const { return viewportWidth_; }
  int viewportHeight() const { return viewportHeight_; }
  // Where a pointer at window coordinates (origin top left) lands in the game's picture, in its pixels
  // with the origin at the bottom left; outside the picture over the bands of sky.
  Vector2 ToPicture(double x, double y) const;
  // Off while a script drives the game, so that a stray mouse, or the window losing focus, cannot
  // disturb it.
  bool forwardInput = true;

 private:
  DesktopHost() = default;
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursor(GLFWwindow* window, double x, double y);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnChar(GLFWwindow* window, unsigned int codepoint);
  static void OnRefresh(GLFWwindow* window);
  static void OnResize(GLFWwindow* window, int width, int height);
  static void OnIconify(GLFWwindow* window, int iconified);
  static void OnFocus(GLFWwindow* window, int focused);
  // Tells the world and its ad network that the app went to the background (true) or came back.
  void ReportPresence(std::optional<bool> background);
  // Reads the framebuffer's size and places the game's picture in it; false while it has no area.
  bool Measure();
  void Draw(World& world);

  GLFWwindow* window_ = nullptr;
  World* world_ = nullptr;
  std::unique_ptr<gl::GlRenderer> renderer_;
  int framebufferWidth_ = 0;
  int framebufferHeight_ = 0;
  int viewportX_ = 0;
  int viewportY_ = 0;
  int viewportWidth_ = 0;
  int viewportHeight_ = 0;
  // What is on screen, and whether the window system has lost it (exposed, resized).
  uint64_t shownKey_ = 0;
  bool damaged_ = true;
  AppPresence presence_;
};

}  // namespace hive
