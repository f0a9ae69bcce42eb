#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/gl/gl_renderer.hpp"
#include "platform/gl/picture_box.hpp"

namespace hive {

class InputField;
struct SpriteData;

// Plays a world in the page's canvas: one game frame per animation frame, drawn through WebGL 2
// (the GL ES 3 renderer) at the device's pixel ratio. The first finger (or the mouse) is the
// pointer, the page being hidden or shown is the app going to the background or coming back, and a
// focused text field gets a real text box over it so that a phone shows its keyboard. Where the
// browser draws in software, or frames take too long, it draws fewer pixels and no multisampling.
class WebHost {
 public:
  // Null with `error` set when the page gives no WebGL 2 context. The renderer starts in StartRenderer and
  // bakes its font in BakeFont, which the page calls a frame later each, so that none holds the page for long.
  static std::unique_ptr<WebHost> Open(std::string& error);
  // False with `error` set when the renderer cannot start.
  bool StartRenderer(std::string& error);
  void BakeFont(const std::string& fontPath);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Shows `world` and takes the page's events to it, without playing it (a script plays it).
  void Attach(World& world);
  // Draws the attached world, at the size of the last frame or Attach, unless the picture on screen
  // already shows it (or `always`); whether it drew.
  bool Draw(bool always);
  // Hands the browser's frame loop to `world`; returns at once, the frames follow.
  void Run(World& world);
  // The browser's events, in CSS pixels from the canvas's top left.
  void Pointer(int kind, double x, double y);
  void Presence(bool hidden);
  // The page asks for the phone to be turned upright: the game waits, its clock stopped, until it is.
  void Wait(bool waiting);
  void Key(int which, bool down);
  void Type(const char* utf8);

  // Pictures to paint and place in the atlas before anything shows them, one in each animation frame that
  // leaves time for it, so that the frame which first shows them does not paint them all at once.
  void PaintAhead(std::vector<std::shared_ptr<const SpriteData>> pictures) { ahead_ = std::move(pictures); }

  // What one game frame cost on the processor, in milliseconds, averaged over recent frames.
  double frameMilliseconds() const { return frameMilliseconds_; }

 private:
  WebHost() = default;
  void Frame();
  void Measure();
  void PlaceTextBox();
  void AdaptQuality(double milliseconds);

  World* world_ = nullptr;
  // The world's text fields, found again every frame (kept to spare the allocation).
  std::vector<InputField*> fields_;
  // Pictures still to paint ahead, the next at the back.
  std::vector<std::shared_ptr<const SpriteData>> ahead_;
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
  bool waiting_ = false;
  // The last frame's step was long, and its draw comes in this frame instead.
  bool drawOwed_ = false;
};

}  // namespace hive
