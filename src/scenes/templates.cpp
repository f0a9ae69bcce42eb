/*
 * Describes the board's and the HUD's objects as templates: a name and a function that fills an
 * empty root with components and children. Meshes and materials needed by a cell or a tile are
 * made once, outside that function, and captured, so the objects built from one template share
 * them. TileTextures is the exception: it builds a table from the palette instead of a template.
 */
#include "scenes/templates.hpp"

#include <utility>

#include "board/hexagon_controller.hpp"
#include "board/tile_painter.hpp"
#include "board/tile_palette.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/cylinder_collider.hpp"
#include "engine/physics/hex_prism_collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/services/particle_system.hpp"
#include "engine/ui/ui.hpp"
#include "hud/board_signs.hpp"
#include "hud/ui_pictures.hpp"
#include "merge/cell_controller.hpp"
#include "scenes/ui_kit.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"

namespace stackhive {

namespace {

using hive::Color;
using hive::GameObject;

// Takes the pointer away from the picture, so signs made of these do not swallow taps meant for
// what lies beneath.
hive::Image* ImageIn(GameObject* object, Color color, float cornerRadius) {
  auto* image = object->AddComponent<hive::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->raycastTarget = false;
  return image;
}

// A sign's square root with its dark rounded back.
SignParts* SignBase(GameObject& root, hive::Vector2 size, float cornerRadius) {
  // The back has no size of its own: it fills the root, so this size is also the size of the dark
  // shape. SignBase sets `back` alone; the two sign templates fill in the other parts that they
  // use.
  root.AddComponent<hive::RectTransform>()->sizeDelta = size;
  auto* parts = root.AddComponent<SignParts>();
  parts->back = ImageIn(FullScreen("Back", &root), kInk, cornerRadius);
  return parts;
}

}  // namespace

// Only the step is copied out of `values`, so the template can outlive the values it was made
// from. The material is held by shared pointer for the same reason.
hive::Template CellTemplate(const GameplayValues& values, const std::shared_ptr<hive::Material>& cellMat) {
  auto plate = SharedMesh(hive::MeshPrimitive::HexPrism, "cell_plate");
  auto clearMat = MakeMaterial("CellClear", Color(1, 1, 1, 0.25f));
  const float step = values.VERTICAL_PLACEMENT_OFFSET;
  return {"Cell", [plate, clearMat, cellMat, step](GameObject& root) {
            auto* cell = root.AddComponent<CellController>();
            // Taps on the cell; an ad unlock removes it.
            auto* tapBox = root.AddComponent<hive::BoxCollider>();
            tapBox->size = {0.8f, 0.3f, 0.8f};
            // The plates' top meets the foot of the first tile, half a step above the cell.
            GameObject* visual = hive::CreateGameObject("Visual", &root.transform());
            // The 0.05 is half the plate's height of 0.1. With a step of 0.2, say, the plate's
            // centre lies at 0.05 and its top at 0.1, which is the foot of a tile 0.2 high centred
            // on the stack's origin at 0.2. Change the plate's height and this offset must change
            // too.
            visual->transform().localPosition = {0, step * 0.5f - 0.05f, 0};
            GameObject* solid = MeshObject("Solid", &visual->transform(), plate, cellMat);
            solid->transform().localScale = {0.92f, 0.1f, 0.92f};
            // The layer goes on the solid plate, not on the root with its tap box, so that a
            // search for cells by layer meets the plate's prism.
            solid->layer = kCellLayer;
            solid->GetComponent<hive::MeshRenderer>()->receiveShadows = true;
            auto* dropTarget = solid->AddComponent<hive::HexPrismCollider>();
            dropTarget->radius = 0.5f;
            dropTarget->height = 1.0f;
            GameObject* clear = MeshObject("Clear", &visual->transform(), plate, clearMat);
            clear->transform().localScale = {0.92f, 0.1f, 0.92f};
            // Both plates have the same place and size, so just the solid one starts visible.
            clear->SetActive(false);
            GameObject* stack = hive::CreateGameObject("Stack", &root.transform());
            stack->transform().localPosition = {0, step, 0};
            // Which lock holds the cell, and the score that opens it; the board's signs on the canvas
            // show them (a padlock with the number, a video to watch), so the number is not drawn here.
            GameObject* scoreSign = hive::CreateGameObject("ScoreLock", &root.transform());
            scoreSign->transform().localPosition = {0, 0.15f, 0};
            GameObject* number = hive::CreateGameObject("Label", &scoreSign->transform());
            auto* text = number->AddComponent<hive::Text3D>();
            text->fontSize = 0.35f;
            // Switching the component off, rather than leaving it out, still gives `scoreTxt` a
            // text to hold the score.
            text->SetEnabled(false);
            scoreSign->SetActive(false);
            GameObject* adSign = hive::CreateGameObject("AdLock", &root.transform());
            adSign->SetActive(false);

            // These pointers are set once the children exist, well after the controller was added,
            // so code that runs while the controller is being added cannot rely on them.
            cell->HexStackParent = &stack->transform();
            cell->opaqueMesh = solid;
            cell->transparentMesh = clear;
            cell->scoreUnlock = scoreSign;
            cell->adUnlock = adSign;
            cell->scoreTxt = text;
            cell->hammerOffset = {0, 0.9f, -0.95f};
          }};
}

// A tile is one stacking step high, so a stack's tiles meet at their bevels.
hive::Template TileTemplate(float height) {
  auto prism = SharedMesh(hive::MeshPrimitive::HexPrism, "tile");
  return {"Hexagon", [prism, height](GameObject& root) {
            root.AddComponent<HexagonController>();
            GameObject* body = hive::CreateGameObject("Body", &root.transform());
            // Narrower than the cell's 0.92, so the plate shows around the tile. The scale sits on
            // the body and not on the root, which keeps the puff from being squashed with it.
            body->transform().localScale = {0.86f, height, 0.86f};
            body->AddComponent<hive::MeshFilter>()->mesh = prism;
            body->AddComponent<hive::MeshRenderer>()->castShadows = true;
            // The little puff where the tile breaks.
            auto* puff = hive::CreateGameObject("Puff", &root.transform())->AddComponent<hive::ParticleSystem>();
            // Otherwise the puff would play as soon as the tile appears, not when it breaks.
            puff->playOnAwake = false;
            puff->duration = 0.35f;
          }};
}

hive::Template CoinTemplate() {
  return {"Coin", [](GameObject& root) {
            auto* rect = root.AddComponent<hive::RectTransform>();
            rect->sizeDelta = {72, 72};
            auto* image = root.AddComponent<hive::Image>();
            image->sprite = UiSprite(UiPicture::Coin);
            image->color = Color::FromHex(0xFFC93C);
            image->cornerRadius = 36;
            // A coin in flight passes over other elements and must not take their taps.
            image->raycastTarget = false;
          }};
}

hive::Template RunSignTemplate() {
  return {"RunSign", [](GameObject& root) {
            // Half of 88 makes the back a disc. The count's box reaches down to 20 below the
            // centre (10 - 30) and the track starts at 21 below (-26 + 5), so the two do not
            // overlap; the track's lower corners, 29 across and 31 down, still lie inside the
            // radius of 44.
            SignParts* parts = SignBase(root, {88, 88}, 44);
            parts->label = Label("Count", &root, {0.5f, 0.5f}, {0, 10}, {88, 60}, "", 54);
            GameObject* track = UiObject("Track", &root, {0.5f, 0.5f}, {0, -26}, {58, 10});
            parts->track = ImageIn(track, kInk, 5);
            parts->fill = ImageIn(FullScreen("Fill", track), Color::white(), 5);
            // The fill's rectangle spans the whole track, and the share of it that is drawn shows
            // the progress, so nothing has to be resized.
            parts->fill->fillMethod = hive::FillMethod::Horizontal;
          }};
}

hive::Template LockSignTemplate() {
  return {"LockSign", [](GameObject& root) {
            // Wide enough for "WATCH".
            SignParts* parts = SignBase(root, {204, 132}, 30);
            // The picture spans from 1 below the centre to 57 above it, the number from 61 below
            // to 1 above, so both stay within the sign's half height of 66.
            parts->picture = ImageIn(UiObject("Picture", &root, {0.5f, 0.5f}, {0, 28}, {58, 58}), Color::white(), 0);
            parts->picture->sprite = UiSprite(UiPicture::Lock);
            parts->label = Label("Number", &root, {0.5f, 0.5f}, {0, -30}, {196, 62}, "", 54);
          }};
}

hive::Template ScorePopupTemplate() {
  return {"ScorePopup", [](GameObject& root) {
            auto* rect = root.AddComponent<hive::RectTransform>();
            rect->sizeDelta = {180, 88};
            auto* group = root.AddComponent<hive::CanvasGroup>();
            // Label leaves its text's own pointer setting alone, so the group turns the pointer
            // off for the whole popup.
            group->blocksRaycasts = false;
            group->interactable = false;
            ImageIn(FullScreen("Back", &root), kInk, 44);
            Label("Amount", &root, {0.5f, 0.5f}, {0, 0}, {170, 80}, "", 58, Color::FromHex(0xFFC93C));
          }};
}

hive::Template StackTemplate() {
  return {"Stack", [](GameObject& root) {
            // The follower moves the stack before the stack looks down for a cell.
            root.AddComponent<StackFollower>();
            auto* stack = root.AddComponent<PickableStack>();
            // The mask is found by name, while the plates are put on their layer by number,
            // kCellLayer. The name "Cell" has to stand for that same number, or the stack finds no
            // cell below it.
            stack->cellLayer = hive::LayerMask::GetMask("Cell");
            root.layer = kPickableLayer;
            auto* grip = root.AddComponent<hive::CylinderCollider>();
            grip->radius = 0.5f;
            grip->height = 1.0f;
            // Centred at 0.35 with a height of 1, the grip reaches from 0.15 below the stack's
            // origin to 0.85 above it. The template fixes this size whatever the number of tiles.
            grip->center = {0, 0.35f, 0};
          }};
}

TexturePack TileTextures() {
  TexturePack pack;
  for (const TilePaletteEntry& entry : kTilePalette) {
    // One row for each palette entry, in the palette's order. The row is filled by position, so
    // kind, picture and material must keep the order the row type expects.
    pack.HexagonTextureInfo.push_back({entry.kind, TileArt(entry.kind), MakeMaterial(entry.artName, entry.look.base)});
  }
  return pack;
}

}  // namespace stackhive
