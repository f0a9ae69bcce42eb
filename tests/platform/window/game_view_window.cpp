// The play scene in a real (hidden) window: run under xvfb-run. Every top tile of a full board shows
// its kind's colour where the game camera shows it, and every label on the screen reads against what
// is drawn behind it, measured in the picture itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "board/hexagon_controller.hpp"
#include "board/tile_palette.hpp"
#include "engine/camera/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text3d.hpp"
#include "game/camera_manager.hpp"
#include "game/gameplay_fixture.hpp"
#include "hud/score_popups.hpp"
#include "hud/tutorial.hpp"
#include "hud/ui_manager.hpp"
#include "hud/ui_pictures.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/data.hpp"
#include "meta/main_menu_manager.hpp"
#include "meta/rate_us_screen.hpp"
#include "persist/pref_keys.hpp"
#include "persist/save_data.hpp"
#include "persist/save_system.hpp"
#include "platform/desktop/desktop_host.hpp"

namespace stackhive::test {
namespace {

using hive::Color;
using hive::Vector3;

// A picture read back from the window, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The colour at screen pixel (x, y), origin at the bottom left.
  Color At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
  }
};

// Relative luminance of a colour in sRGB.
float Luminance(Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// How alike two colours are in hue and saturation, whatever their brightness: 1 for the same.
float Likeness(Color a, Color b) {
  const float dot = a.r * b.r + a.g * b.g + a.b * b.b;
  const float norms = std::sqrt((a.r * a.r + a.g * a.g + a.b * a.b) * (b.r * b.r + b.g * b.g + b.b * b.b));
  return norms > 0 ? dot / norms : 0;
}

// The kind whose tile top a pixel looks like, lit and glossed as it may be; None for anything else
// (a cell, the sky, a white mark).
TextureEnum KindLike(Color pixel) {
  TextureEnum best = TextureEnum::None;
  float bestLikeness = 0.97f;
  for (const TilePaletteEntry& entry : kTilePalette) {
    const float likeness = Likeness(pixel, entry.look.base);
    if (likeness > bestLikeness) {
      bestLikeness = likeness;
      best = entry.kind;
    }
  }
  return best;
}

class GameViewWindowTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    std::string error;
    hive::DesktopHostConfig config;
    config.fontPath = DefaultFontFile();
    config.visible = false;
    const auto [width, height] = WindowSize();
    config.width = width;
    config.height = height;
    window_ = hive::DesktopHost::Open(config, error);
    ASSERT_NE(window_, nullptr) << error;
    window_->BeginFrame(world());
  }

  virtual std::pair<int, int> WindowSize() const { return {540, 960}; }

  // Loads a scene of the build by its name and runs its first frame.
  void LoadNamed(const char* name) {
    world().scenes().SetBuildList(BuildList(values));
    world().scenes().LoadNow(world().scenes().IndexOf(name));
    Frames(1);
  }
  // A player who has named themselves, claimed today's reward and come to `stage`.
  static void Returning(int stage) {
    SaveData::Instance().firstPlay = false;
    SaveData::Instance().userName = "Robin";
    SaveSystem::SaveProgress();
    // The run's profile holder read the file when the run began.
    if (Data::instance) {
      Data::instance->firstPlay = false;
      Data::instance->userName = "Robin";
    }
    WritePref(PrefKeys::CumulativeStages, stage);
    WritePrefLong(DailyRewardTimer::kNextClaimKey, DailyRewardTimer::kLatestStored);
  }
  static StartInfo AdLock(int x, int y) {
    StartInfo s = Stone(x, y);
    s.unlockWithAd = true;
    return s;
  }

  Picture Capture() {
    Picture p{window_->framebufferWidth(), window_->framebufferHeight(), {}};
    p.rgba = window_->renderer().Capture(world(), p.width, p.height);
    return p;
  }

  // The whole board in stacks of one kind each, no two neighbours alike so that nothing moves, of the
  // height `height` gives each cell.
  void FillBoard(const std::function<int(int, int)>& height) {
    for (int x = 0; x < values._gridSizeX; ++x) {
      for (int y = 0; y < values._gridSizeY; ++y) Place(x, y, Kinds(static_cast<size_t>(height(x, y)), KindAt(x, y)));
    }
    Settle();
  }
  static TextureEnum KindAt(int x, int y) { return static_cast<TextureEnum>(1 + (x + 2 * y) % kTileKindCount); }

  // The pixels one label covers, found by drawing it white and then black over the rest of the picture:
  // where the two differ by more than `share` of the whole range, its letters cover the pixel that much.
  std::vector<std::pair<int, int>> Covered(Color* color, float share, Picture* white = nullptr) {
    const Color own = *color;
    *color = Color(1, 1, 1, own.a);
    Picture w = Capture();
    *color = Color(0, 0, 0, own.a);
    const Picture b = Capture();
    *color = own;
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        const Color cw = w.At(x, y), cb = b.At(x, y);
        if ((cw.r - cb.r) + (cw.g - cb.g) + (cw.b - cb.b) > 3 * share) pixels.emplace_back(x, y);
      }
    }
    if (white != nullptr) *white = std::move(w);
    return pixels;
  }

  // Every label drawn at this moment must be at least 12 pixels tall, measured on its capital letters as
  // drawn, and stand out 4.5 : 1 from what is behind it. A label its letters cover nowhere wholly is under
  // something else (a dimmed backdrop, a card) and not read.
  void ExpectLabelsReadable(const std::string& screen) {
    SCOPED_TRACE(screen);
    struct Label {
      std::string name;
      hive::Text* text;
      Color* color;
      Color drawn;
    };
    std::vector<Label> labels;
    for (hive::Text* text : world().FindObjectsOfType<hive::Text>()) {
      if (!text->enabled() || text->text.empty() || text->drawColor().a < 0.01f) continue;
      labels.push_back({text->gameObject().name + " \"" + text->text + "\"", text, &text->color, text->drawColor()});
    }
    const hive::Camera* camera = hive::Camera::main();
    for (hive::Text3D* text : world().FindObjectsOfType<hive::Text3D>()) {
      if (!text->enabled() || text->text.empty() || text->color.a < 0.01f || camera == nullptr) continue;
      labels.push_back({text->gameObject().name + " \"" + text->text + "\"", nullptr, &text->color, text->color});
    }
    ASSERT_FALSE(labels.empty());
    int read = 0;
    for (Label& label : labels) {
      const Color own = *label.color;
      const std::vector<std::pair<int, int>> letters = Covered(label.color, 0.8f);
      if (letters.empty()) continue;
      ++read;
      *label.color = Color(own.r, own.g, own.b, 0);
      const Picture behind = Capture();
      *label.color = own;
      std::vector<float> ratios;
      for (const auto& [x, y] : letters) {
        const Color back = behind.At(x, y);
        const float a = label.drawn.a;
        const Color ink{back.r + (label.drawn.r - back.r) * a, back.g + (label.drawn.g - back.g) * a,
                        back.b + (label.drawn.b - back.b) * a};
        ratios.push_back(Contrast(ink, back));
      }
      // Nine in ten of its letters' pixels, so that a stray pixel of the board does not decide.
      std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10), ratios.end());
      const float ratio = ratios[ratios.size() / 10];
      EXPECT_GE(ratio, 4.5f) << label.name << " stands out only " << ratio << " : 1";
      if (label.text == nullptr) continue;
      // The height of a capital at the label's size, as drawn: the rows an "H" in its place covers.
      const std::string words = label.text->text;
      label.text->text = "H";
      const std::vector<std::pair<int, int>> capital = Covered(label.color, 0.5f);
      label.text->text = words;
      int top = -1, bottom = 1 << 20;
      for (const auto& [x, y] : capital) {
        top = std::max(top, y);
        bottom = std::min(bottom, y);
      }
      const int height = capital.empty() ? 0 : top - bottom + 1;
      EXPECT_GE(height, 12) << label.name << " is " << height << " pixels tall";
    }
    EXPECT_GT(read, 0) << "no label read";
  }

  std::unique_ptr<hive::DesktopHost> window_;
};

// A small phone held upright: the size every label must still read at.
class SmallPhoneWindowTest : public GameViewWindowTest {
 protected:
  std::pair<int, int> WindowSize() const override { return {360, 640}; }
};

// However tall the stacks round it, the game camera shows each stack's top tile: with every stack
// nine high all of every top, and a stack of four among stacks of nine in front at least a third.
TEST_F(GameViewWindowTest, TheGameCameraShowsTheTopTileOfEveryStack) {
  struct Case {
    const char* name;
    std::function<int(int, int)> height;
    int shownAtLeast;  // of the samples on each top tile
  };
  const Case kCases[] = {
      {"nine high everywhere", [](int, int) { return 9; }, 12},
      {"rows of four behind rows of nine", [](int, int y) { return y % 2 == 1 ? 9 : 4; }, 4},
  };
  values._gridSizeX = 5;
  values._gridSizeY = 7;
  values.BlastObjectiveAmount = 1000;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Load();
    FillBoard(c.height);
    CameraManager::instance->SetCam(CameraManager::CamType::Game);
    Advance(values.cameraBlend + 0.1);
    const Picture picture = Capture();
    const hive::Camera& camera = *hive::Camera::main();
    for (int x = 0; x < values._gridSizeX; ++x) {
      for (int y = 0; y < values._gridSizeY; ++y) {
        // A ring round the mark in the middle of the top face.
        const hive::Transform& body = *Cell(x, y).hexagons.back()->transform().Find("Body");
        int shown = 0;
        std::ostringstream seen;
        for (int i = 0; i < 12; ++i) {
          const float angle = static_cast<float>(i) * 30.0f * hive::Mathf::Deg2Rad;
          const Vector3 s =
              camera.WorldToScreenPoint(body.TransformPoint({0.35f * std::cos(angle), 0.5f, 0.35f * std::sin(angle)}));
          const TextureEnum kind = KindLike(picture.At(static_cast<int>(s.x), static_cast<int>(s.y)));
          shown += kind == KindAt(x, y);
          seen << " " << ToString(kind);
        }
        EXPECT_GE(shown, c.shownAtLeast) << "the " << ToString(KindAt(x, y)) << " top on (" << x << ", " << y
                                         << ") shows as" << seen.str();
      }
    }
  }
}

// Every screen the game shows, each label of it read on a small phone (360 x 640) as a player would.
TEST_F(SmallPhoneWindowTest, EveryLabelOfEveryScreenIsTallEnoughAndStandsOutFromWhatIsBehindIt) {
  values._gridSizeX = 5;
  values._gridSizeY = 7;
  values.BlastObjectiveAmount = 3;
  // A score lock and a cell a video opens, so that both signs show.
  values.layouts = {LayoutData{30, "", {ScoreLock(4, 0, 500), AdLock(0, 6)}}};
  const auto menu = [&](int stage) {
    Returning(stage);
    LoadNamed("MainMenu");
    Advance(1.2);
  };
  const auto win = [&](int stage) {
    WritePref(PrefKeys::OwedHammers, 0);
    WritePref(PrefKeys::CumulativeStages, stage);
    Load();
    Advance(1);
    StartLevel();
    Place(0, 0, {R, R, R, R});
    Place(4, 6, {B, B, B, B});
    Place(2, 0, {Y, Y, Y, Y});
    Settle(3);
    ASSERT_TRUE(game().isLevelSuccessful);
  };
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  const Screen kScreens[] = {
      {"the splash",
       [&] {
         LoadNamed("Splash");
         Advance(2.2);
       }},
      {"the profile on a first run",
       [&] {
         LoadNamed("MainMenu");
         Advance(1.2);
         ASSERT_TRUE(MainMenuManager::instance->profilePanel->activeSelf());
       }},
      {"the daily rewards, ready",
       [&] {
         SaveData::Instance().firstPlay = false;
         SaveSystem::SaveProgress();
         LoadNamed("MainMenu");
         Advance(1.2);
         ASSERT_TRUE(DailyRewardTimer::instance->dailyPanel->activeSelf());
       }},
      {"the daily rewards, waiting",
       [&] {
         DailyRewardTimer::instance->Claim();
         Advance(1.5);
       }},
      {"the menu with its level path", [&] { menu(9); }},
      {"the settings, music off",
       [&] {
         WritePref(PrefKeys::MusicState, 0);
         menu(3);
         MainMenuManager::instance->OnClickSettings();
         Frames(2);
       }},
      {"the rating prompt",
       [&] {
         RateUsScreen::instance->ShowRateUs();
         RateUsScreen::instance->RateStar(3);
         Frames(2);
       }},
      {"the rating's thanks",
       [&] {
         RateUsScreen::instance->HidePanel();
         Frames(2);
       }},
      {"the wheel",
       [&] {
         menu(3);
         MainMenuManager::instance->OnClickSpin();
         Frames(2);
       }},
      {"the loading screen",
       [&] {
         menu(3);
         MainMenuManager::instance->OnClickPlay();
         Advance(1);
       }},
      {"the start of level 1",
       [&] {
         WritePref(PrefKeys::CumulativeStages, 1);
         Load();
         Advance(2);
       }},
      {"the game with its signs, the score and the first lesson",
       [&] {
         StartLevel();
         Place(2, 3, {R, B, G});
         Place(1, 1, {G, G});
         Settle(0.4);
         // The first lesson's hand passes over the board, covering for a moment whatever it crosses.
         Named("Hand").SetActive(false);
       }},
      {"a blast's score rising",
       [&] {
         Place(0, 0, {R, R, R, R});
         Advance(1.2);
       }},
      {"hammer mode, with a combo and a strike kept",
       [&] {
         // Hammer mode's line over the dimmed board, a combo's callout, and a strike kept on the button, once
         // the blast's score has risen away.
         Advance(2);
         WritePref(PrefKeys::OwedHammers, 2);
         UiManager::instance->HammerRewarded();
         const uint64_t drop = CellController::NewChain();
         ScorePopups::instance->CountBlast(drop);
         ScorePopups::instance->CountBlast(drop);
         Advance(0.3);
       }},
      {"the win card", [&] { win(4); }},
      {"the win card opening a chest",
       [&] {
         win(10);
         Advance(1);
       }},
      {"the fail card",
       [&] {
         values.BlastObjectiveAmount = 1000;
         Load();
         StartLevel();
         FillBoard([](int, int) { return 2; });
         Advance(2);
         values.BlastObjectiveAmount = 3;
         ASSERT_FALSE(game().isLevelActive);
       }},
      {"no video for the hammer",
       [&] {
         Load();
         Advance(1);
         StartLevel();
         // What a tap that finds no video shows, over the game.
         Named("NoVideoNote").SetActive(true);
         Frames(2);
       }},
      {"the pause panel",
       [&] {
         Load();
         Advance(3);
         StartLevel();
         UiManager::instance->OnClickPause();
         Frames(2);
       }},
      // Resuming asks for an interstitial, which a note announces.
      {"an interstitial's note",
       [&] {
         UiManager::instance->OnClickResume();
         Frames(3);
       }},
  };
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    screen.open();
    if (HasFatalFailure()) return;
    ExpectLabelsReadable(screen.name);
  }
}

// The tutorial's hand in a frame drawn as the window draws it, after the menu and every picture of the
// game have been shown in the same window: it is the painted hand, outline and all, over the board, and
// not a plain shape for want of room for its picture.
TEST_F(GameViewWindowTest, TheTutorialHandDrawsItsPictureInALiveFrameAfterEveryOtherPicture) {
  world().scenes().SetBuildList(BuildList(values));
  world().scenes().LoadNow(1);
  Frames(1);
  ASSERT_NE(world().FindObjectOfType<hive::Canvas>(), nullptr) << "the menu";
  std::set<const hive::SpriteData*> seen;
  std::vector<std::shared_ptr<const hive::SpriteData>> pictures;
  for (const hive::Image* image : world().FindObjectsOfType<hive::Image>(true)) {
    if (image->sprite && seen.insert(image->sprite.get()).second) pictures.push_back(image->sprite);
  }
  for (int i = 0; i <= static_cast<int>(UiPicture::Needle); ++i) {
    const auto sprite = UiSprite(static_cast<UiPicture>(i));
    if (static_cast<UiPicture>(i) != UiPicture::Hand && seen.insert(sprite.get()).second) pictures.push_back(sprite);
  }
  hive::GameObject* wall = hive::CreateGameObject("Pictures", &world().FindObjectOfType<hive::Canvas>()->transform());
  for (size_t i = 0; i < pictures.size(); ++i) {
    hive::GameObject* cell = hive::CreateGameObject("Picture", &wall->transform());
    auto* rect = cell->AddComponent<hive::RectTransform>();
    rect->sizeDelta = {100, 100};
    rect->SetAnchoredPosition({static_cast<float>(i % 8) * 110 - 385, static_cast<float>(i / 8) * 110 - 300});
    cell->AddComponent<hive::Image>()->sprite = pictures[i];
  }
  Frames(1);
  const auto live = [&] {
    window_->renderer().Render(world(), window_->viewportWidth(), window_->viewportHeight(), window_->viewportX(),
                               window_->viewportY());
    Picture p{window_->framebufferWidth(), window_->framebufferHeight(), {}};
    p.rgba = window_->renderer().ReadPixels(p.width, p.height);
    return p;
  };
  live();

  // The screen clears and the offer settles before the first tap.
  Load();
  Advance(2);
  StartLevel();
  hive::Image& hand = *world().FindObjectOfType<Tutorial>()->hand;
  // Wholly shown: the game panel has come in and the hand is past its own fade.
  const auto whole = [&hand] {
    return hand.gameObject().activeInHierarchy() && hand.color.a >= 1 &&
           hive::CanvasGroup::AlphaFor(hand.gameObject()) >= 1;
  };
  for (int frame = 0; frame < 300 && !whole(); ++frame) Frames(1);
  ASSERT_TRUE(whole()) << "the hand shows";
  const Picture shown = live();
  hand.color.a = 0;
  const Picture behind = live();
  hand.color.a = 1;

  constexpr int kPainted = 96;
  const hive::SpriteData painted = PaintUiPicture(UiPicture::Hand, kPainted);
  const std::vector<uint8_t>& art = painted.rgba();
  const auto alphaAt = [&](int x, int y) {
    x = std::clamp(x, 0, kPainted - 1);
    y = std::clamp(y, 0, kPainted - 1);
    return art[(static_cast<size_t>(y) * kPainted + static_cast<size_t>(x)) * 4 + 3];
  };
  const auto lightAt = [&](int x, int y) {
    return art[(static_cast<size_t>(y) * kPainted + static_cast<size_t>(x)) * 4] / 255.0f;
  };
  const hive::Rect rect = hand.GetComponent<hive::RectTransform>()->GetScreenRect();
  int clear = 0, clearAsBehind = 0, inked = 0, inkedAsPainted = 0;
  constexpr int kSamples = 32;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const float u = (static_cast<float>(sx) + 0.5f) / kSamples, v = (static_cast<float>(sy) + 0.5f) / kSamples;
      const int px = static_cast<int>(u * kPainted), py = static_cast<int>(v * kPainted);
      // Only where the picture is the same all round, clear of its edges, which the window softens.
      bool allClear = true, allInked = true;
      for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
          const uint8_t a = alphaAt(px + dx, py + dy);
          allClear = allClear && a == 0;
          allInked = allInked && a == 255 &&
                     std::fabs(lightAt(std::clamp(px + dx, 0, kPainted - 1), std::clamp(py + dy, 0, kPainted - 1)) -
                               lightAt(px, py)) < 0.02f;
        }
      }
      if (!allClear && !allInked) continue;
      const int x = window_->viewportX() + static_cast<int>(rect.x + u * rect.width);
      const int y = window_->viewportY() + static_cast<int>(rect.y + v * rect.height);
      const Color drawn = shown.At(x, y);
      if (allClear) {
        const Color back = behind.At(x, y);
        ++clear;
        clearAsBehind +=
            std::fabs(drawn.r - back.r) + std::fabs(drawn.g - back.g) + std::fabs(drawn.b - back.b) < 0.12f;
      } else {
        const float light = lightAt(px, py);
        ++inked;
        inkedAsPainted += std::fabs(drawn.r - light) + std::fabs(drawn.g - light) + std::fabs(drawn.b - light) < 0.2f;
      }
    }
  }
  ASSERT_GT(clear, 0);
  ASSERT_GT(inked, 0);
  EXPECT_GE(clearAsBehind, clear * 97 / 100) << "round the hand the board shows through";
  EXPECT_GE(inkedAsPainted, inked * 97 / 100) << "the hand is drawn as painted";
}

}  // namespace
}  // namespace stackhive::test
