#pragma once
#include <memory>
#include <string>

#include "engine/world.hpp"
#include "platform/gl/gl_renderer.hpp"
#include "platform/gl/picture_box.hpp"

namespace hive {

// Plays a world in the page's canvas: one game frame per animation frame, drawn through WebGL 2
// (the GL ES 3 renderer) at the device's pixel ratio. The first finger (or the mouse) is the
// pointer, the page being hidden or shown is the app going to the background or coming back, and a
// focused text field gets a real text box over it so that a phone shows its keyboard. Where the
// browser draws in software, or frames take too long, it draws fewer pixels and no multisampling.
class WebHost {
 public:
  // Null with `error` set when the page gives no WebGL 2 context or the renderer cannot start.
  static std::unique_ptr<WebHost> Open(const std::string& fontPath, std::string& error);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Shows `world` and takes the page's events to it, without playing it (a script plays it).
  void Attach(World& world);
  // Draws the attached world unless the picture on screen already shows it (or `always`); whether it drew.
  bool Draw(bool always);
  // Hands the browser's frame loop to `world`; returns at once, the frames follow.
  void Run(World& world);
  // The browser's events, in CSS pixels from the canvas's top left.
  void Pointer(int kind, double x, double y);
  void Presence(bool hidden);
  void Key(int which, bool down);
  void Type(const char* utf8);

  // What one game frame cost on the processor, in milliseconds, averaged over recent frames.
  double frameMilliseconds() const { return frameMilliseconds_; }

 private:
  WebHost() = default;
  void Frame();
  void Measure();
  void PlaceTextBox();
  void AdaptQuality(double milliseconds);

  World* world_ = nullptr;
  std::unique_ptr<gl::GlRenderer> renderer_;
  int context_ = 0;
  int framebufferWidth_ = 0;
  int framebufferHeight_ = 0;
  // Backing pixels per CSS pixel.
  double ratio_ = 1;
  // The most backing pixels per CSS pixel this host draws.
  double ratioCap_ = 3;
  gl::PictureBox picture_;
  double lastFrame_ = 0;
  double frameMilliseconds_ = 0;
  double frameGap_ = 0;
  int slowFrames_ = 0;
  uint64_t shownKey_ = 0;
  bool damaged_ = true;
  bool hidden_ = false;
};

}  // namespace hive
