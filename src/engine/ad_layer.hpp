#pragma once
#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/services/ad_network.hpp"

namespace hive {

class World;

// Where the parts of a full-screen ad card sit on a screen of `width` x `height` pixels (origin at the
// bottom left), laid out in 1080-wide units. Whoever draws the card and whoever hands it the pointer
// read the same places.
struct AdCardLayout {
  float unit = 1;  // pixels per 1080-wide unit
  Rect screen;
  Rect close;      // the close button, top right
  Rect mark;       // the "Test ad" mark, top left
  Rect panel;      // the card's face
  Rect picture;    // its picture, in the top of the face
  Rect message;    // its message, under the picture
  Rect countdown;  // the line under the face: the reward's countdown, or that it is earned
  Rect progress;   // the bar that fills towards the reward
};
AdCardLayout LayoutAdCard(float width, float height);

// Where a banner of `size` stands at `position` on a screen of `width` x `height` pixels. Its size is in
// 1080-wide units; an adaptive one spans the width.
Rect BannerRect(AdSize size, AdPosition position, float width, float height);

// Hands the pointer to the ad layer while a full-screen card is up, so none of it reaches the game: a
// press and a release on the close button close the card once its close is active, and anything else
// on the card does nothing. Every host feeds its pointer through the world's input, so one of these,
// kept by the world, serves them all.
class AdLayerPointer final : public PointerCapture {
 public:
  explicit AdLayerPointer(World& world) : world_(world) {}
  bool TakesPointer() const override;
  void Press(Vector2 screen) override;
  void Move(Vector2 /*screen*/) override {}
  void Release(Vector2 screen) override;

 private:
  Rect CloseButton() const;

  World& world_;
  bool pressedClose_ = false;
};

}  // namespace hive
