/*
 * Builds two messages on canvases of their own and lets one small component put them away. Both
 * start inactive; AdsManager activates them, which runs OnEnable, and a coroutine deactivates the
 * object again after its wait.
 */
#include "services/ad_loading_overlay.hpp"

#include "engine/ui/ui.hpp"
#include "hud/ui_pictures.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

// Every activation starts a new countdown. AdsManager::ShowNoVideoNote counts on this when it
// switches the note off and on to restart its time.
void AdLoadingOverlay::OnEnable() { StartCoroutine(HideLater()); }

hive::Routine AdLoadingOverlay::HideLater() {
  // The length is read as the wait begins, so changing `seconds` later affects the next showing.
  co_await hive::WaitForSecondsRealtime(seconds);
  gameObject().SetActive(false);
}

namespace {

// Both anchors sit at the parent's centre, so positions are offsets from there, with positive y
// going up.
GameObject* Element(const char* name, GameObject& parent, hive::Vector2 position, hive::Vector2 size) {
  GameObject* go = hive::CreateGameObject(name, &parent.transform());
  auto* rect = go->AddComponent<hive::RectTransform>();
  rect->anchorMin = {0.5f, 0.5f};
  rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return go;
}

// A canvas of its own under `ads`, above every canvas of the game.
GameObject* AdCanvas(const char* name, GameObject& ads) {
  GameObject* root = hive::CreateGameObject(name, &ads.transform());
  auto* canvas = root->AddComponent<hive::Canvas>();
  canvas->sortingOrder = kAdOverlaySortingOrder;
  canvas->screenMatchMode = hive::Canvas::ScreenMatchMode::Expand;
  root->AddComponent<hive::RectTransform>();
  return root;
}

}  // namespace

GameObject* BuildAdLoadingOverlay(GameObject& ads) {
  GameObject* overlay = AdCanvas("adLoadingBG", ads);
  // The overlay only tells the player what comes; it takes no pointer. The card that follows it does.
  GameObject* dimObject = hive::CreateGameObject("Dim", &overlay->transform());
  dimObject->AddComponent<hive::RectTransform>()->FillParent();
  auto* dim = dimObject->AddComponent<hive::Image>();
  dim->color = Color::FromHex(0x1B2A41, 0.82f);
  dim->raycastTarget = false;

  GameObject* card = Element("Card", *dimObject, {0, 0}, {860, 420});
  auto* back = card->AddComponent<hive::Image>();
  back->color = Color::FromHex(0xF7F9FC);
  back->cornerRadius = 64;
  back->raycastTarget = false;
  auto* play = Element("Picture", *card, {0, 90}, {150, 150})->AddComponent<hive::Image>();
  play->sprite = UiSprite(UiPicture::Play);
  play->color = Color::FromHex(0x1672B0);
  play->raycastTarget = false;

  // Left without words: AdsManager looks up this text among the overlay's children and writes each
  // message into it. A second text added before it could be found in its place.
  auto* text = Element("Text", *card, {0, -90}, {800, 120})->AddComponent<hive::Text>();
  text->fontSize = 56;
  text->color = Color::FromHex(0x2B2D42);

  // Keeps the default of 3 s, which outlasts the 2 s that ShowInterstitialRoutine waits, so the
  // overlay is still up when the ad is asked for.
  overlay->AddComponent<AdLoadingOverlay>();
  // BuildAdsObject activates `ads` at its end; the overlay's own inactive state keeps it hidden
  // then.
  overlay->SetActive(false);
  return overlay;
}

// The pill's lower edge is at 265 (330 - 65) and the waiting card's upper edge at 210, so 55 units
// stay free between them.
GameObject* BuildNoVideoNote(GameObject& ads) {
  GameObject* note = AdCanvas("NoVideoNote", ads);
  // Above the middle, clear of the buttons that ask for videos and of the waiting overlay's card.
  GameObject* pill = Element("NoVideoPill", *note, {0, 330}, {860, 130});
  auto* back = pill->AddComponent<hive::Image>();
  back->color = Color::FromHex(0x1B2A41, 0.92f);
  back->cornerRadius = 65;
  back->raycastTarget = false;
  auto* text = Element("NoVideoText", *pill, {0, 0}, {800, 100})->AddComponent<hive::Text>();
  text->text = kNoVideoText;
  text->fontSize = 54;
  text->color = Color::FromHex(0xF7F9FC);
  note->AddComponent<AdLoadingOverlay>()->seconds = 2;
  note->SetActive(false);
  return note;
}

}  // namespace stackhive
