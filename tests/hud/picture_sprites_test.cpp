// The pictures images show are painted only when a renderer first reads them: each must then be the
// picture its painter makes at that size, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "hud/avatar_pictures.hpp"
#include "hud/ui_pictures.hpp"
#include "hud/wheel_picture.hpp"

namespace stackhive {
namespace {

// The size at which the shared sprites must have been painted; a painter run at another size would
// give another width and height.
constexpr int kSpriteSize = 248;

TEST(PictureSprites, EachShowsWhatItsPainterMakesAndIsOneObjectForEveryCaller) {
  struct Case {
    std::function<std::shared_ptr<const hive::SpriteData>()> sprite;
    std::function<hive::SpriteData()> paint;
  };
  std::vector<Case> cases;
  for (const UiPicture p : {UiPicture::Coin, UiPicture::Cash, UiPicture::Hive, UiPicture::Lock, UiPicture::Play,
                            UiPicture::Hand, UiPicture::Diamond, UiPicture::Star, UiPicture::Gift, UiPicture::Needle}) {
    // The lambda captures by value because it runs only after this loop has ended, when a
    // reference to the loop variable would dangle.
    cases.push_back({[p] { return UiSprite(p); }, [p] { return PaintUiPicture(p, kSpriteSize); }});
  }
  for (int a = 0; a < kAvatarCount; ++a) {
    cases.push_back({[a] { return AvatarSprite(a); }, [a] { return PaintAvatarPicture(a, kSpriteSize); }});
  }
  cases.push_back({AvatarOutlineSprite, [] { return PaintAvatarOutline(kSpriteSize); }});
  cases.push_back({WheelSprite, [] { return PaintWheel(kSpriteSize); }});
  for (const Case& c : cases) {
    const std::shared_ptr<const hive::SpriteData> sprite = c.sprite();
    ASSERT_NE(sprite, nullptr);
    SCOPED_TRACE(sprite->name);
    // The pointers are compared, not the pictures: a second call that built an equal copy would
    // fail here.
    EXPECT_EQ(c.sprite(), sprite);
    const hive::SpriteData painted = c.paint();
    EXPECT_EQ(sprite->name, painted.name);
    EXPECT_EQ(sprite->width, painted.width);
    EXPECT_EQ(sprite->height, painted.height);
    // At 248 by 248 pixels this compares 246,016 bytes. A failure tells only that they differ; the
    // trace above names the picture.
    EXPECT_TRUE(sprite->rgba() == painted.rgba());
  }
}

}  // namespace
}  // namespace stackhive
