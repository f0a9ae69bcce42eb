#include "platform/web/web_host.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/input.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_data.hpp"
#include "platform/web/web_bridge.hpp"

namespace hive {

namespace {

// Real frames longer than this (a stall, a tab coming back) play as this long.
constexpr double kLongestFrame = 1.0 / 20.0;
// Backing pixels per CSS pixel in software: the device's ratio up to this.
constexpr double kSoftwareRatio = 1;
// Frames that keep coming this far apart (milliseconds, smoothed) draw at a lower ratio, down to one.
constexpr double kSlowFrameGap = 26;
constexpr int kSlowFramesBeforeDrop = 90;
// A step longer than this (milliseconds) leaves its draw to the next animation frame.
constexpr double kLongStep = 20;
// A frame that took less than this (milliseconds) paints one picture ahead.
constexpr double kQuickFrame = 6;

// The page's one host, for the browser's callbacks.
WebHost* theHost = nullptr;

}  // namespace

std::unique_ptr<WebHost> WebHost::Open(std::string& error) {
  auto host = std::unique_ptr<WebHost>(new WebHost());
  hive_web_install();
  const bool software = hive_web_software_renderer() != 0;
  if (software) host->ratioCap_ = kSoftwareRatio;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // Multisampling costs a software renderer more than the smooth edges are worth.
  attributes.antialias = software ? EM_FALSE : EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  host->context_ = emscripten_webgl_create_context("#canvas", &attributes);
  if (host->context_ <= 0) {
    error = "this browser gives no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(host->context_);
  theHost = host.get();
  return host;
}

bool WebHost::StartRenderer(std::string& error) {
  auto renderer = std::make_unique<gl::GlRenderer>();
  if (!renderer->InitDrawing(error)) return false;
  renderer_ = std::move(renderer);
  return true;
}

void WebHost::BakeFont(const std::string& fontPath) { renderer_->BakeFont(fontPath); }

WebHost::~WebHost() {
  if (theHost == this) theHost = nullptr;
  renderer_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebHost::Measure() {
  int width = 0, height = 0;
  hive_web_fit_canvas(ratioCap_, &width, &height, &ratio_);
  if (width != framebufferWidth_ || height != framebufferHeight_) damaged_ = true;
  framebufferWidth_ = width;
  framebufferHeight_ = height;
  picture_ = gl::PlacePicture(width, height);
}

void WebHost::Attach(World& world) {
  world_ = &world;
  Measure();
  world.screen().width = picture_.width;
  world.screen().height = picture_.height;
}

void WebHost::Run(World& world) {
  Attach(world);
  lastFrame_ = emscripten_get_now();
  emscripten_set_main_loop(
      [] {
        if (theHost != nullptr) theHost->Frame();
      },
      0, false);
}

void WebHost::Frame() {
  const double start = emscripten_get_now();
  // Hidden or waiting, the game stands still, as a minimised window's does, and its clock restarts after.
  if (hidden_ || waiting_) {
    lastFrame_ = start;
    return;
  }
  Measure();
  world_->screen().width = picture_.width;
  world_->screen().height = picture_.height;
  const double gap = start - lastFrame_;
  lastFrame_ = start;
  const double dt = std::clamp(gap / 1000.0, 0.0, kLongestFrame);
  // A long step (a scene built, pictures painted) and its draw go to two animation frames, so that the
  // page is never held for both at once.
  bool drawn = false;
  if (drawOwed_) {
    drawOwed_ = false;
    drawn = Draw(false);
  } else {
    world_->Step(dt, dt);
    drawOwed_ = emscripten_get_now() - start > kLongStep;
    if (!drawOwed_) drawn = Draw(false);
  }
  if (!ahead_.empty() && emscripten_get_now() - start < kQuickFrame) {
    renderer_->PlaceAhead(ahead_.back());
    ahead_.pop_back();
  }
  const double spent = emscripten_get_now() - start;
  frameMilliseconds_ = frameMilliseconds_ == 0 ? spent : frameMilliseconds_ * 0.9 + spent * 0.1;
  hive_web_frame_report(drawn ? 1 : 0, frameMilliseconds_, world_->clock().realtimeSinceStartup);
  AdaptQuality(gap);
}

bool WebHost::Draw(bool always) {
  if (world_ == nullptr) return false;
  PlaceTextBox();
  renderer_->Record(*world_, picture_.width, picture_.height);
  if (!always && !damaged_ && renderer_->frameKey() == shownKey_) return false;
  renderer_->Submit(picture_.x, picture_.y);
  shownKey_ = renderer_->frameKey();
  damaged_ = false;
  return true;
}

void WebHost::AdaptQuality(double gap) {
  if (gap <= 0) return;
  frameGap_ = frameGap_ == 0 ? gap : frameGap_ * 0.9 + gap * 0.1;
  slowFrames_ = frameGap_ > kSlowFrameGap ? slowFrames_ + 1 : 0;
  if (slowFrames_ < kSlowFramesBeforeDrop || ratioCap_ <= 1) return;
  ratioCap_ = std::max(1.0, std::min(ratioCap_, ratio_) * 0.75);
  slowFrames_ = 0;
  frameGap_ = 0;
}

// The focused field's text box sits over it; an unfocused field's place is kept too, so that a tap
// on it opens the keyboard at once, as a phone lets a page do only while handling the tap.
void WebHost::PlaceTextBox() {
  InputField* shown = nullptr;
  bool focused = false;
  world_->FindObjectsOfType(fields_);
  for (InputField* field : fields_) {
    if (!field->isActiveAndEnabled() || !field->interactable) continue;
    if (field->isFocused()) {
      shown = field;
      focused = true;
      break;
    }
    if (shown == nullptr) shown = field;
  }
  RectTransform* rect = shown != nullptr ? shown->gameObject().GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr) {
    hive_web_text_box(0, 0, 0, 0, 0);
    return;
  }
  const Rect box = rect->GetScreenRect();
  // Picture pixels from its bottom left to CSS pixels from the canvas's top left.
  const double left = (box.x + picture_.x) / ratio_;
  const double top = (framebufferHeight_ - (box.y + box.height + picture_.y)) / ratio_;
  hive_web_text_box(focused ? 2 : 1, left, top, box.width / ratio_, box.height / ratio_);
}

void WebHost::Pointer(int kind, double x, double y) {
  if (world_ == nullptr) return;
  const Vector2 at{static_cast<float>(x * ratio_ - picture_.x),
                   static_cast<float>(framebufferHeight_ - y * ratio_ - picture_.y)};
  if (kind == 0) world_->input().PressPointer(at);
  if (kind == 1) world_->input().MovePointer(at);
  if (kind == 2) world_->input().ReleasePointer(at);
}

void WebHost::Presence(bool hidden) {
  if (world_ == nullptr || hidden == hidden_) return;
  hidden_ = hidden;
  world_->ApplicationPause(hidden);
  if (IAdNetwork* ads = world_->services().ads.get()) {
    ads->NotifyAppState(hidden ? AppState::Background : AppState::Foreground);
  }
  // A page coming back gets a fresh clock, not the whole time away as one frame.
  lastFrame_ = emscripten_get_now();
  damaged_ = true;
}

void WebHost::Wait(bool waiting) {
  if (waiting == waiting_) return;
  waiting_ = waiting;
  lastFrame_ = emscripten_get_now();
  damaged_ = true;
}

void WebHost::Key(int which, bool down) {
  if (world_ == nullptr) return;
  const KeyCode code = which == 1   ? KeyCode::Backspace
                       : which == 2 ? KeyCode::Return
                       : which == 3 ? KeyCode::Escape
                                    : KeyCode::None;
  if (code == KeyCode::None) return;
  if (down) world_->input().PressKey(code);
  if (!down) world_->input().ReleaseKey(code);
}

void WebHost::Type(const char* utf8) {
  if (world_ != nullptr) world_->input().TypeText(utf8);
}

}  // namespace hive

// The browser's events, from web_library.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void hive_web_pointer(int kind, double x, double y) {
  if (hive::theHost != nullptr) hive::theHost->Pointer(kind, x, y);
}
EMSCRIPTEN_KEEPALIVE void hive_web_presence(int hidden) {
  if (hive::theHost != nullptr) hive::theHost->Presence(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void hive_web_wait(int waiting) {
  if (hive::theHost != nullptr) hive::theHost->Wait(waiting != 0);
}
EMSCRIPTEN_KEEPALIVE void hive_web_key(int which, int down) {
  if (hive::theHost != nullptr) hive::theHost->Key(which, down != 0);
}
EMSCRIPTEN_KEEPALIVE void hive_web_text(const char* utf8) {
  if (hive::theHost != nullptr) hive::theHost->Type(utf8);
}
}
