/*
 * Builds the gameplay scene from a set of values: it creates the objects, adds their components
 * and hands them references to each other. BuildGameplayScene names the layers first, then builds
 * the managers, cameras, board, offer and interface, and ends with the loading screen. The board,
 * the offer row and the cameras work out their places from the same grid size and cell offsets, so
 * they move together when the grid changes. The interface is gathered in a HudParts while its
 * areas are built, and BuildHudManagers then passes those parts to the components that use them.
 */
#include "scenes/gameplay_scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/grid_info_assigner.hpp"
#include "board/grid_manager.hpp"
#include "board/hammer_mesh.hpp"
#include "board/info_manager.hpp"
#include "board/tile_palette.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/light.hpp"
#include "engine/services/particle_system.hpp"
#include "engine/ui/ui.hpp"
#include "game/camera_manager.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"
#include "game/game_starter.hpp"
#include "hud/coins_manager.hpp"
#include "hud/economy_system.hpp"
#include "hud/ui_manager.hpp"
#include "hud/ui_pictures.hpp"
#include "scenes/cash_fly_out.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/pause_panel.hpp"
#include "scenes/play_guides.hpp"
#include "scenes/run_objects.hpp"
#include "scenes/templates.hpp"
#include "scenes/ui_kit.hpp"
#include "services/analytics_manager.hpp"
#include "services/zorvik_analytics.hpp"
#include "stacks/drop_preview.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/stack_spawner.hpp"
#include "stacks/touch_surface.hpp"
#include "stacks/unique_sequence_generator.hpp"

namespace stackhive {

namespace {

// How much bigger than its mesh the hammer is drawn, so that it reads at the camera's distance.
constexpr float kHammerModelScale = 1.8f;

using hive::Color;
using hive::GameObject;
using hive::Vector3;

// Sets up the grid's size, materials and templates, then the level layouts. Nothing is placed cell
// by cell here; the grid gets the templates and sizes to work from.
void BuildBoard(const GameplayValues& values) {
  // Made once and given to both the grid and the cell template, so that the two start from the
  // same material.
  auto cellMat = MakeMaterial("Cell", Color::FromHex(0xDDE3EE));
  GameObject* gridObject = hive::CreateGameObject("Grid");
  auto* grid = gridObject->AddComponent<GridManager>();
  grid->_gridSizeX = values._gridSizeX;
  grid->_gridSizeY = values._gridSizeY;
  grid->VERTICAL_PLACEMENT_OFFSET = values.VERTICAL_PLACEMENT_OFFSET;
  grid->BlockMaterial = MakeMaterial("Tile", Color::white());
  grid->lockedMaterial = MakeMaterial("CellLocked", Color::FromHex(0x8D99AE));
  grid->cellMat = cellMat;
  grid->CellPrefab = CellTemplate(values, cellMat);
  // The offer makes its tile template from this same offset. Keep the two calls alike, or the
  // tiles offered and the tiles on the board would be built differently.
  grid->hexagonBlockPrefab = TileTemplate(values.VERTICAL_PLACEMENT_OFFSET);
  grid->texturePack = TileTextures();

  GameObject* infoObject = hive::CreateGameObject("InfoManager");
  auto* info = infoObject->AddComponent<InfoManager>();
  // One child object per layout, added in the order of the values, so entry i of currentGridInfo
  // is layouts[i]. Without layouts the list stays empty.
  for (size_t i = 0; i < values.layouts.size(); ++i) {
    GameObject* layoutObject = hive::CreateGameObject("Layout " + std::to_string(i), &infoObject->transform());
    auto* layout = layoutObject->AddComponent<GridInfoAssigner>();
    layout->startInfos = values.layouts[i].startInfos;
    layout->scoreToWin = values.layouts[i].scoreToWin;
    layout->levelKey = values.layouts[i].levelKey;
    info->currentGridInfo.emplace_back(layout);
  }
}

// Where the offer's slots sit: a row below the board, nearer the player.
void BuildOffer(const GameplayValues& values) {
  GameObject* input = hive::CreateGameObject("InputManager");
  // The mask is looked up by the layer's name, so the name has to be defined before this runs;
  // BuildGameplayScene does that first.
  input->AddComponent<InputManager>()->PickibleLayer = hive::LayerMask::GetMask("Pickable");
  hive::CreateGameObject("UniqueSequenceGenerator")->AddComponent<UniqueSequenceGenerator>();
  hive::CreateGameObject("DropPreview")->AddComponent<DropPreview>();

  // A row of n cells has n - 1 steps between centres: 5 columns span 4 offsets. A size of 0 counts
  // as no steps instead of a negative width.
  const float width = static_cast<float>(std::max(0, values._gridSizeX - 1)) * GridManager::CELL_HORIZONTAL_OFFSET;
  // Rows run from z = 0 towards negative z, which is towards the player, so the sum is negated.
  // With 5 rows this is 4 vertical offsets plus 0.475 plus the gap. BoardCentre uses the same
  // depth without the gap.
  const float rowZ = -(static_cast<float>(std::max(0, values._gridSizeY - 1)) * GridManager::CELL_VERTICAL_OFFSET +
                       0.475f + values.offerRowGap);
  GameObject* spawner = hive::CreateGameObject("StackSpawner");
  spawner->transform().SetPosition({width * 0.5f, 0, rowZ});
  for (int i = 0; i < StackSpawner::_count; ++i) {
    GameObject* slot = hive::CreateGameObject("Slot " + std::to_string(i + 1), &spawner->transform());
    // Slot 1 sits in the middle, 0 and 2 one step to either side. The step grows with the board
    // but never goes under 1.2: a width of 4 gives 1.44, while a width of 3 would give 1.08 and so
    // takes 1.2. The position is relative to the spawner, which stands at the board's middle.
    slot->transform().localPosition = {(static_cast<float>(i) - 1.0f) * std::max(1.2f, width * 0.36f), 0, 0};
  }
  // Added after the slots, so that they are already the spawner's children when the component is
  // created.
  auto* offer = spawner->AddComponent<StackSpawner>();
  offer->stackPrefab = StackTemplate();
  offer->hexagonPrefab = TileTemplate(values.VERTICAL_PLACEMENT_OFFSET);
  offer->scoreTresholds = values.scoreTresholds;
  GameObject* spawnPoint = hive::CreateGameObject("SpawnPoint");
  // Three units to the right of the last column and level with the offer row. It is not a child of
  // the spawner, so it does not count among the slots.
  spawnPoint->transform().SetPosition({width + 3.0f, 0, rowZ});
  offer->spawnPoint = spawnPoint;
}

// Centre of the board on the table, for framing the cameras.
Vector3 BoardCentre(const GameplayValues& values) {
  const float width = static_cast<float>(std::max(0, values._gridSizeX - 1)) * GridManager::CELL_HORIZONTAL_OFFSET;
  // The 0.475 matches the one in BuildOffer's row position; change both together, or the cameras
  // frame a different board from the one the offer sits under.
  const float depth =
      static_cast<float>(std::max(0, values._gridSizeY - 1)) * GridManager::CELL_VERTICAL_OFFSET + 0.475f;
  // The first cell is at the origin and the board reaches to +x and -z, hence the plus on x and
  // the minus on z.
  return {width * 0.5f, 0, -depth * 0.5f};
}

// Position and target are in world space, whatever the parent. They must differ, because the view
// direction is their difference.
hive::VirtualCamera* VirtualCam(const char* name, hive::Transform* parent, Vector3 position, Vector3 lookAt,
                                int priority, float fov) {
  GameObject* go = hive::CreateGameObject(name, parent);
  go->transform().SetPosition(position);
  go->transform().SetRotation(hive::Quaternion::LookRotation(lookAt - position));
  auto* cam = go->AddComponent<hive::VirtualCamera>();
  cam->Priority = priority;
  cam->fieldOfView = fov;
  return cam;
}

// Creates the real camera with its brain, the light, and the rig of four virtual cameras with the
// confetti. The menu, win and fail views use fixed offsets from the board, while the game view
// comes from the values.
void BuildCameras(const GameplayValues& values) {
  const Vector3 c = BoardCentre(values);
  // Frame the board with the offer row below it, nearer the player.
  const Vector3 look = c + Vector3(0, 0, -1.2f);
  GameObject* cameraObject = hive::CreateGameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<hive::Camera>();
  camera->fieldOfView = 42;
  camera->backgroundColor = Color::FromHex(0xBFD7EA);
  cameraObject->AddComponent<hive::CameraBrain>()->defaultBlend = values.cameraBlend;
  cameraObject->transform().SetPosition(look + Vector3(0, 13, -8));
  // The exact opposite of the offset in the line above, so the camera faces the look point. Change
  // one and the other has to follow.
  cameraObject->transform().SetRotation(hive::Quaternion::LookRotation(Vector3(0, -13, 8)));

  GameObject* lightObject = hive::CreateGameObject("Sun");
  lightObject->transform().SetRotation(hive::Quaternion::Euler(55, -30, 0));
  lightObject->AddComponent<hive::Light>();

  GameObject* rig = hive::CreateGameObject("CameraManager");
  auto* manager = rig->AddComponent<CameraManager>();
  // Starts at priority 20 against 10 for the other three, so the menu's view ranks first when the
  // scene opens.
  manager->menuCam = VirtualCam("MenuCam", &rig->transform(), look + Vector3(0, 15, -9.5f), look, 20, 42);
  const Vector3 gameLook = c + Vector3(0, 0, -values.cameraLookAhead);
  const float pitch = values.cameraPitch * hive::Mathf::Deg2Rad;
  // The sine and cosine make a direction of length 1, so the eye is exactly cameraDistance from
  // its target, raised by the pitch. At a pitch of 60 degrees and a distance of 10 it is 8.66 up
  // and 5 towards the player.
  const Vector3 gameEye = gameLook + Vector3(0, std::sin(pitch), -std::cos(pitch)) * values.cameraDistance;
  manager->gameCam = VirtualCam("GameCam", &rig->transform(), gameEye, gameLook, 10, values.cameraFieldOfView);
  manager->winCam =
      VirtualCam("WinCam", &rig->transform(), look + Vector3(0, 10, -9), look + Vector3(0, 0.5f, 0), 10, 40);
  manager->failCam = VirtualCam("FailCam", &rig->transform(), look + Vector3(0, 16, -4), look, 10, 44);
  GameObject* confetti = hive::CreateGameObject("Confetti", &rig->transform());
  confetti->transform().SetPosition(c + Vector3(0, 4, 0));
  auto* burst = confetti->AddComponent<hive::ParticleSystem>();
  burst->shape = hive::ParticleSystem::Shape::Shower;
  // The confetti takes the tiles' base colours, so a new palette entry joins it without a change
  // here.
  for (const TilePaletteEntry& entry : kTilePalette) burst->colors.push_back(entry.look.base);
  burst->colors.push_back(Color::white());
  // The burst waits to be started; CameraManager gets the reference to it below.
  burst->playOnAwake = false;
  burst->duration = 2.5f;
  manager->confetti = burst;
}

// The HUD's parts, handed to its managers once every area is built.
struct HudParts {
  hive::CanvasGroup* menu = nullptr;
  // The level on the start panel; hudLevelText is the one shown during play. CanvasManager gets
  // both.
  hive::Text* levelText = nullptr;
  hive::CanvasGroup* game = nullptr;
  hive::Slider* scoreBar = nullptr;
  hive::Text* scoreText = nullptr;
  // The coin at the end of the score bar, which CoinsManager takes as the target of its coins.
  GameObject* counter = nullptr;
  hive::Text* cashText = nullptr;
  // UiManager takes this as the target of its cash pictures.
  GameObject* cashIcon = nullptr;
  hive::Button* respawn = nullptr;
  hive::Button* hammerButton = nullptr;
  hive::Text* hudLevelText = nullptr;
  hive::CanvasGroup* success = nullptr;
  hive::CanvasGroup* fail = nullptr;
  hive::Button* continueButton = nullptr;
  hive::Button* restartButton = nullptr;
  // Parent of the cash pictures, and the rectangle CoinsManager works in.
  GameObject* coinLayer = nullptr;
  hive::Image* fader = nullptr;
};

// Labels over the sky are dark, those on buttons and the score bar white on a colour dark enough for them:
// every label stands out 4.5 : 1 from what is behind it.
constexpr Color kDeepBlue = Color::FromHex(0x1672B0);

// The start panel: the whole screen is the start surface.
void BuildStartPanel(GameObject* canvas, HudParts& hud) {
  hud.menu = Panel("MainMenuPanel", canvas);
  GameObject* surface = FullScreen("StartSurface", &hud.menu->gameObject());
  // Alpha 0 makes the image invisible, but it is still there to be hit: raycastTarget is left
  // alone here, unlike on the decorations.
  surface->AddComponent<hive::Image>()->color = Color(1, 1, 1, 0);
  surface->AddComponent<GameStarter>();
  hud.levelText = Label("LevelText", &hud.menu->gameObject(), {0.5f, 1}, {0, -260}, {900, 140}, "LEVEL 1", 96, kInk);
  Label("TapToPlay", &hud.menu->gameObject(), {0.5f, 0}, {0, 360}, {900, 120}, "TAP TO PLAY", 64, kInk);
}

// The top row of the game panel: the score bar with its coin, and the wallet.
void BuildTopRow(GameObject* game, HudParts& hud) {
  // Its coin sits at its left end, inside the screen's edge even while a score makes the bar pulse.
  hud.scoreBar =
      ProgressBar("ScoreBar", game, {0.5f, 1}, {-100, kTopRowY}, {520, 86}, Color::FromHex(0x2B2D42, 0.7f), kDeepBlue);
  // The score and the coin are children of the bar, so they follow it when it pulses.
  GameObject* bar = &hud.scoreBar->gameObject();
  // Empty until the HUD has read the level's target.
  hud.scoreText = Label("ScoreText", bar, {0.5f, 0.5f}, {20, 0}, {460, 86}, "", 54);
  hud.counter = UiObject("ScoreCounter", bar, {0, 0.5f}, {-30, 0}, {110, 110});
  auto* counterImage = hud.counter->AddComponent<hive::Image>();
  counterImage->sprite = UiSprite(UiPicture::Coin);
  counterImage->color = Color::FromHex(0xFFC93C);
  // Half of the 110 side, which rounds a square into a circle.
  counterImage->cornerRadius = 55;
  // The coin is decoration; if it took touches, it would keep them from the touch surface
  // underneath.
  counterImage->raycastTarget = false;
  // The score bar, the wallet and the pause button share the top row.
  GameObject* wallet = UiObject("Wallet", game, {1, 1}, {-250, kTopRowY}, {200, 80});
  hud.cashText = Label("CashText", wallet, {0.5f, 0.5f}, {25, 0}, {150, 80}, "0", 54, kInk);
  // The amount reads on from the icon, whatever its width.
  hud.cashText->alignment = hive::TextAlignment::MiddleLeft;
  hud.cashIcon = UiObject("CashIcon", wallet, {0, 0.5f}, {0, 0}, {70, 70});
  auto* cashImage = hud.cashIcon->AddComponent<hive::Image>();
  cashImage->sprite = UiSprite(UiPicture::Cash);
  cashImage->color = Color::FromHex(0x4CB944);
  cashImage->cornerRadius = 14;
  cashImage->raycastTarget = false;
}

// The bottom row: the buttons a video pays for and the level on the board; then the guides over the board.
void BuildBottomRow(GameObject* game, HudParts& hud) {
  // The row spans -520 to 520: the hammer button covers -520 to -230, this one -210 to 190, and
  // the level 250 to 520. A wider button has to take its room from these gaps of 20 and 60.
  hud.respawn = RoundButton("RespawnButton", game, {-10, -860}, "NEW STACKS", kDeepBlue, {400, 100}, 54);
  hud.hammerButton =
      RoundButton("HammerButton", game, {-375, -860}, "HAMMER", Color::FromHex(0xB04A12), {290, 100}, 54);
  // The level on the board, in the bottom row's free corner.
  hud.hudLevelText = Label("HudLevelText", game, {0.5f, 0.5f}, {385, -860}, {270, 100}, "LEVEL 1", 54, kInk);
  AddTutorial(game);
  // Needs the hammer button, so it comes after it. The head's height is multiplied by the model's
  // scale because BuildManagers draws the hammer that much bigger than its mesh.
  AddHammerShow(game, &hud.hammerButton->gameObject(), kHammerHeadHeight * kHammerModelScale);
  AddComboCallout(game);
}

// The cards a level ends on.
void BuildEndCards(GameObject* canvas, HudParts& hud) {
  // Each ending is a panel with a card inside. CanvasManager gets the panel's group, while the
  // title, the button and the extra lines go on the card.
  hud.success = Panel("SuccessPanel", canvas);
  hive::CanvasGroup* successCard = EndCard(hud.success, "SuccessCard", UiPicture::Coin, Color::FromHex(0xFFC93C));
  // Room for "LEVEL 999 COMPLETE!".
  Label("Title", &successCard->gameObject(), {0.5f, 0.5f}, {0, 420}, {860, 160}, "LEVEL COMPLETE!", 72, kInk);
  hud.continueButton = RoundButton("ContinueButton", &successCard->gameObject(), {0, -380}, "CONTINUE", kButtonGreen);
  hud.fail = Panel("FailPanel", canvas);
  hive::CanvasGroup* failCard = EndCard(hud.fail, "FailCard", UiPicture::Hive, Color::FromHex(0x9AA5B8));
  Label("Title", &failCard->gameObject(), {0.5f, 0.5f}, {0, 420}, {860, 160}, "OUT OF SPACE", 84, kInk);
  hud.restartButton =
      RoundButton("TryAgainButton", &failCard->gameObject(), {0, -380}, "TRY AGAIN", Color::FromHex(0xC62F3B));
  AddCardLines(successCard, failCard);
}

// The managers that run the HUD, each handed its parts.
void BuildHudManagers(const GameplayValues& values, GameObject* canvas, const HudParts& hud) {
  // Reads the parts without null checks, so every area has to be built before this is called.
  GameObject* panels = hive::CreateGameObject("CanvasManager");
  auto* canvasManager = panels->AddComponent<CanvasManager>();
  canvasManager->mainMenuCanvasGroup = hud.menu;
  canvasManager->gameCanvasGroup = hud.game;
  canvasManager->successCanvasGroup = hud.success;
  canvasManager->failCanvasGroup = hud.fail;
  canvasManager->screenFader = hud.fader;
  canvasManager->levelText = hud.levelText;
  canvasManager->hudLevelText = hud.hudLevelText;
  hud.continueButton->onClick.Add(canvasManager, &CanvasManager::OnTapContinue);
  hud.restartButton->onClick.Add(canvasManager, &CanvasManager::OnTapRestart);

  GameObject* hudObject = hive::CreateGameObject("UiManager");
  auto* ui = hudObject->AddComponent<UiManager>();
  // The same object as the slider on the next line, passed once as an object and once as its
  // component.
  ui->sliderParent = &hud.scoreBar->gameObject();
  ui->lvlBarSlider = hud.scoreBar;
  ui->scoreTxt = hud.scoreText;
  ui->cashTarget = hud.cashIcon;
  ui->cashObjects = CashPictures(hud.coinLayer);
  ui->respawnBtn = hud.respawn;
  ui->hammerBtn = hud.hammerButton;
  AddPauseControls(&hud.game->gameObject(), canvas, ui);
  hud.hammerButton->onClick.Add(ui, &UiManager::ActivateHammer);
  // The spawner is looked up at the press, so a press while there is none does nothing.
  hud.respawn->onClick.Add(ui, [] {
    if (StackSpawner::instance) StackSpawner::instance->RespawnStack();
  });

  GameObject* coins = hive::CreateGameObject("CoinsManager");
  auto* coinsManager = coins->AddComponent<CoinsManager>();
  coinsManager->animatedCoinPrefab = CoinTemplate();
  coinsManager->target = hud.counter;
  // The coin layer fills the screen, so coins are placed against the whole canvas and not against
  // the game panel.
  coinsManager->canvasRect = hud.coinLayer->GetComponent<hive::RectTransform>();
  coinsManager->maxCoins = values.maxCoins;
  coinsManager->minAnimDuration = values.minAnimDuration;
  coinsManager->maxAnimDuration = values.maxAnimDuration;
  coinsManager->spread = values.spread;
  coinsManager->easeType = hive::Ease::InOutQuad;

  GameObject* walletObject = hive::CreateGameObject("EconomySystem");
  walletObject->AddComponent<EconomySystem>()->cashTexts.emplace_back(hud.cashText);
}

// Builds the screen from back to front: a later sibling lies over an earlier one, so the order of
// these calls decides what covers what and what gets a touch first.
void BuildInterface(const GameplayValues& values) {
  GameObject* canvas = ScreenCanvas();
  HudParts hud;
  BuildStartPanel(canvas, hud);
  // Game panel: the touch surface under everything, the signs, the top and bottom rows.
  hud.game = Panel("GamePanel", canvas);
  GameObject* game = &hud.game->gameObject();
  // First in the game panel, so that the buttons added later lie over it and take their own
  // presses.
  GameObject* touch = FullScreen("TouchSurface", game);
  touch->AddComponent<hive::Image>()->color = Color(1, 1, 1, 0);
  touch->AddComponent<TouchSurface>();
  AddBoardSigns(game);
  AddScorePopups(game);
  BuildTopRow(game, hud);
  BuildBottomRow(game, hud);
  BuildEndCards(canvas, hud);
  // Coins fly above the panels and below the fader.
  hud.coinLayer = FullScreen("CoinLayer", canvas);
  hud.fader = FullScreen("ScreenFader", canvas)->AddComponent<hive::Image>();
  hud.fader->color = Color::black();
  // The fader covers the whole screen, so if it took touches, it would block every button below,
  // even when faded out.
  hud.fader->raycastTarget = false;
  // Last, since it needs the finished set. The managers keep the pointers themselves, not the
  // HudParts, which ends with this function.
  BuildHudManagers(values, canvas, hud);
}

// Creates the game manager with its hammer, the analytics object, and the run objects, which get
// the ad values.
void BuildManagers(const GameplayValues& values) {
  GameObject* gm = hive::CreateGameObject("GameManager");
  auto* game = gm->AddComponent<GameManager>();
  game->BlastObjectiveAmount = values.BlastObjectiveAmount;
  GameObject* hammer = hive::CreateGameObject("Hammer");
  // The model sits in a child so that the swing's scale tweens on the hammer keep their values.
  GameObject* model = hive::CreateGameObject("Model");
  model->transform().SetParent(&hammer->transform(), false);
  model->transform().localScale = {kHammerModelScale, kHammerModelScale, kHammerModelScale};
  MeshObject("Handle", &model->transform(), std::make_shared<hive::Mesh>(HammerHandleMesh()),
             MakeMaterial("HammerHandle", Color::FromHex(0xB5651D)));
  MeshObject("Head", &model->transform(), std::make_shared<hive::Mesh>(HammerHeadMesh()),
             MakeMaterial("HammerHead", Color::FromHex(0x5C6370)));
  // The small starting size multiplies with the model's own: 0.1 * 1.8 draws the mesh at 0.18 of
  // its size, and a hammer scaled to 1 draws it at 1.8.
  hammer->transform().localScale = {0.1f, 0.1f, 0.1f};
  hammer->transform().SetRotation(hive::Quaternion::Euler(0, 90, -20));
  // Hidden until it is needed; GameManager holds it by reference, so it does not have to be
  // searched for while inactive.
  hammer->SetActive(false);
  game->hammer = hammer;

  GameObject* analytics = hive::CreateGameObject("Analytics");
  analytics->AddComponent<AnalyticsManager>();
  analytics->AddComponent<ZorvikAnalytics>();
  BuildRunObjects(values.ads);
}

}  // namespace

void BuildGameplayScene(hive::Scene&, const GameplayValues& values) {
  // Both names come before any building, because BuildOffer turns "Pickable" into a mask by name.
  hive::Layers::Define(kCellLayer, "Cell");
  hive::Layers::Define(kPickableLayer, "Pickable");
  BuildManagers(values);
  BuildCameras(values);
  BuildBoard(values);
  BuildOffer(values);
  BuildInterface(values);
  BuildLoadingScreen();
}

}  // namespace stackhive
