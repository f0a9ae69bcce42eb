/*
 * Places the ad card and the banner, and turns pointer events on the card into a close request.
 * The pointer is taken while the ad network reports something on screen. A press records whether
 * it began on the close button, and the release passes the request to the network only if it ends
 * there too.
 */
#include "engine/ad_layer.hpp"

#include <algorithm>
#include <utility>

#include "engine/services/services.hpp"
#include "engine/world.hpp"

namespace hive {

AdCardLayout LayoutAdCard(float width, float height) {
  AdCardLayout l;
  // A window may be shorter than a phone's 9:16; the card then keeps to its height.
  const float u = std::max(std::min(width / 1080.0f, height / 1920.0f), 1e-3f);
  // 1080 by 1920 gives 1, and 1080 by 960 gives 0.5. The floor keeps the unit above zero for a
  // window without size.
  l.unit = u;
  l.screen = {0, 0, width, height};
  const float margin = 40 * u, button = 120 * u;
  l.close = {width - margin - button, height - margin - button, button, button};
  l.mark = {margin, height - margin - 84 * u, 250 * u, 84 * u};
  const float panelWidth = 900 * u, panelHeight = 1000 * u;
  l.panel = {(width - panelWidth) * 0.5f, height * 0.54f - panelHeight * 0.5f, panelWidth, panelHeight};
  const float picture = 420 * u;
  l.picture = {(width - picture) * 0.5f, l.panel.y + l.panel.height - 90 * u - picture, picture, picture};
  // Runs from 70 units above the panel's foot to 40 below the picture, hence the 110.
  l.message = {l.panel.x + 60 * u, l.panel.y + 70 * u, panelWidth - 120 * u, l.picture.y - l.panel.y - 110 * u};
  l.countdown = {0, l.panel.y - 190 * u, width, 110 * u};
  l.progress = {l.panel.x + 90 * u, l.countdown.y - 50 * u, panelWidth - 180 * u, 26 * u};
  return l;
}

Rect BannerRect(AdSize size, AdPosition position, float width, float height) {
  // Scaled by width alone, unlike the card: a 320-wide banner on a 540-pixel screen is 160 pixels
  // wide and, centred, starts at 190.
  const float u = width / 1080.0f;
  const float w = size.adaptive ? width : static_cast<float>(size.width) * u;
  const float h = static_cast<float>(size.height) * u;
  const bool top = position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight;
  const bool left = position == AdPosition::TopLeft || position == AdPosition::BottomLeft;
  const bool right = position == AdPosition::TopRight || position == AdPosition::BottomRight;
  const float x = left ? 0 : (right ? width - w : (width - w) * 0.5f);
  return {x, top ? height - h : 0, w, h};
}

bool AdLayerPointer::TakesPointer() const {
  const IAdNetwork* ads = world_.services().ads.get();
  return ads != nullptr && ads->onScreen().has_value();
}

Rect AdLayerPointer::CloseButton() const {
  return LayoutAdCard(static_cast<float>(world_.screen().width), static_cast<float>(world_.screen().height)).close;
}

void AdLayerPointer::Press(Vector2 screen) { pressedClose_ = CloseButton().Contains(screen); }

void AdLayerPointer::Release(Vector2 screen) {
  // The exchange clears the flag whatever the outcome, so one press serves one release.
  const bool onClose = std::exchange(pressedClose_, false) && CloseButton().Contains(screen);
  if (onClose) world_.services().ads->PressClose();
}

}  // namespace hive
