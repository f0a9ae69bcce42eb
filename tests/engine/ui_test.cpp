/*
 * Builds small UI scenes in code, drives them with simulated pointer, text and key input, and
 * checks which component reacts and what it reports. UiTest loads an event system and a canvas,
 * then runs the test's own build step; the slider and input field fixtures put one widget on top
 * of that. Callbacks append to vectors held by the fixture, so a test can compare the exact
 * sequence of clicks, values or finished edits. Those vectors live as long as the fixture, so
 * tests that loop over cases or steps clear them before each one.
 */
#include "engine/ui/ui.hpp"

#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// Also the centre of a box placed at the default position: such a box is 200 by 200, so it covers
// x 440..640 and y 860..1060.
constexpr Vector2 kCentre{540, 960};
// Lies outside the boxes of the tests that use it, so a press here hits nothing.
constexpr Vector2 kEmptyCorner{10, 10};

// Records the pointer events it receives as "down:Name", "up:Name", "click:Name".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  // The log is not owned and has to stay alive while the probe can still receive events. Probes
  // may share one log, which then shows the order of events across objects.
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEventData&) override { log_->push_back("down:" + name()); }
  void OnPointerUp(const PointerEventData&) override { log_->push_back("up:" + name()); }
  void OnPointerClick(const PointerEventData&) override { log_->push_back("click:" + name()); }

 private:
  std::vector<std::string>* log_;
};

// A scene with an event system and one screen canvas (scale 1 on the default screen); canvas units
// are screen pixels from the centre.
class UiTest : public WorldFixture {
 protected:
  template <class Build>
  void LoadUi(Build build) {
    LoadScene([&](Scene&) {
      // The event system and the canvas must exist before build() runs, because the build steps
      // reach the canvas through the member. Both members are set again on each load, so a test
      // that loads several times works with the latest scene.
      events = CreateGameObject("EventSystem")->AddComponent<EventSystem>();
      canvas = MakeCanvas("Canvas", 0);
      build();
    });
    // One frame runs on the finished scene before the test touches it.
    Frames(1);
  }
  static Canvas* MakeCanvas(std::string name, int sortingOrder) {
    auto* c = CreateGameObject(std::move(name))->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // An element with an image that catches the pointer.
  static GameObject* Box(std::string name, Transform& parent, Vector2 position = {}, Vector2 size = {200, 200}) {
    GameObject* go = CreateGameObject(std::move(name), &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    go->AddComponent<Image>();
    return go;
  }
  // A button that counts its clicks in `clicks[name]`.
  Button* MakeButton(const std::string& name, Transform& parent, Vector2 position = {}) {
    auto* button = Box(name, parent, position)->AddComponent<Button>();
    // The name is captured by value because the parameter is a reference that may be gone by the
    // time of the click. The capture of this ties the callback to the fixture that holds the list.
    button->onClick.Add(button, [this, name] { clicks.push_back(name); });
    return button;
  }
  // A full-screen panel group on top of everything created before it.
  CanvasGroup* MakePanel(Transform& parent) {
    GameObject* panel = Box("Panel", parent);
    // Replaces the 200 by 200 size that Box gave it, so the panel covers its whole parent.
    panel->GetComponent<RectTransform>()->FillParent();
    return panel->AddComponent<CanvasGroup>();
  }

  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
  // Names of the clicked buttons in click order. Loading a new scene does not empty it.
  std::vector<std::string> clicks;
};

TEST_F(UiTest, PanelGroupBlocksThePointerUnlessItLetsItThrough) {
  struct Case {
    bool blocksRaycasts;
    float alpha;
    bool buttonClicked;
  };
  // Only blocksRaycasts decides who gets the tap. A panel faded to alpha 0 still blocks, and a
  // fully visible one lets the tap through when the flag is off.
  const Case cases[] = {{true, 1, false}, {true, 0, false}, {false, 1, true}, {false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("blocksRaycasts " + std::to_string(c.blocksRaycasts) + " alpha " + std::to_string(c.alpha));
    clicks.clear();
    CanvasGroup* panel = nullptr;
    LoadUi([&] {
      MakeButton("Play", canvas->transform());
      // The panel has to be made after the button: as the later sibling it lies on top, and
      // otherwise it could not block anything.
      panel = MakePanel(canvas->transform());
    });
    panel->blocksRaycasts = c.blocksRaycasts;
    panel->alpha = c.alpha;
    Tap(kCentre);
    EXPECT_EQ(clicks.size(), c.buttonClicked ? 1u : 0u);
    // Holds in all four cases, since the pointer is over either the panel or the button beneath
    // it.
    EXPECT_TRUE(events->IsPointerOverGameObject());
  }
}

// Alpha multiplies along the chain of groups, 0.5 * 0.5 = 0.25, and one ancestor that does not
// block raycasts is enough to take the button out of the pointer's reach.
TEST_F(UiTest, GroupsCombineDownTheHierarchy) {
  CanvasGroup *outer = nullptr, *inner = nullptr;
  Button* button = nullptr;
  LoadUi([&] {
    GameObject* holder = CreateGameObject("Holder", &canvas->transform());
    outer = holder->AddComponent<CanvasGroup>();
    GameObject* sub = CreateGameObject("Sub", &holder->transform());
    inner = sub->AddComponent<CanvasGroup>();
    button = MakeButton("Deep", sub->transform());
  });
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  EXPECT_FLOAT_EQ(button->GetComponent<Image>()->drawColor().a, 0.25f);
  // Only the outer group changes, so the missed tap below shows that the flag is inherited through
  // the inner group.
  outer->blocksRaycasts = false;
  Tap(kCentre);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(events->IsPointerOverGameObject());
  // A group that ignores its parents decides on its own.
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(button->GetComponent<Image>()->drawColor().a, 0.5f);
  // The outer group still lets the pointer through here, yet the button is hit again because the
  // inner group no longer asks it. The alpha above is likewise the inner 0.5 alone.
  Tap(kCentre);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Deep"}));
}

// A walk down the hierarchy carries the fade from parent to child; while it says it is exact it must
// be the upward combination's own value, to the bit.
TEST_F(UiTest, FadeCarriedDownIsTheGroupsCombinedUpwards) {
  struct Case {
    const char* name;
    float outer, middle, inner;
    bool middleIgnoresParents;
    bool exact;
  };
  // The fade stays exact while at most one group that counts is below 1. Out of range values are
  // clamped first: 2.0 reads as 1 and -0.5 as 0, which leaves one fading group. A group that
  // ignores its parents drops what was carried so far, so 0.3 above 0.6 leaves only 0.6.
  const Case cases[] = {
      {"no fading", 1, 1, 1, false, true},
      {"one fading at the top", 0.3f, 1, 1, false, true},
      {"one fading at the bottom", 1, 1, 0.7f, false, true},
      {"out of range reads as clamped", 2.0f, 1, -0.5f, false, true},
      {"two fading", 0.3f, 1, 0.7f, false, false},
      {"the one above a group that ignores it", 0.3f, 0.6f, 1, true, true},
      {"three fading", 0.3f, 0.6f, 0.7f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that chain[1] is the middle holder of this case and not one from
    // an earlier scene.
    std::vector<GameObject*> chain;
    LoadUi([&] {
      Transform* parent = &canvas->transform();
      for (const float alpha : {c.outer, c.middle, c.inner}) {
        GameObject* holder = CreateGameObject("Holder", parent);
        holder->AddComponent<CanvasGroup>()->alpha = alpha;
        chain.push_back(holder);
        parent = &holder->transform();
      }
      chain[1]->GetComponent<CanvasGroup>()->ignoreParentGroups = c.middleIgnoresParents;
    });
    // The walk starts at the canvas with a default fade and must then visit the holders from the
    // top down, as each step builds on its parent's result.
    CanvasGroup::Fade fade = CanvasGroup::FadeBelow(canvas->gameObject(), {});
    for (const GameObject* holder : chain) fade = CanvasGroup::FadeBelow(*holder, fade);
    EXPECT_EQ(fade.exact(), c.exact);
    if (fade.exact()) {
      // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ, because exact promises the same bits and
      // not just a close value.
      EXPECT_EQ(fade.alpha, CanvasGroup::AlphaFor(*chain.back()));
    }
  }
}

TEST_F(UiTest, PointerOverUiIsFalseOverEmptyScreenAndInactiveObjects) {
  Button* button = nullptr;
  LoadUi([&] { button = MakeButton("B", canvas->transform()); });
  world().input().MovePointer(kEmptyCorner);
  // No frame runs between moving the pointer and asking, so the answer has to follow the pointer's
  // position at once.
  EXPECT_FALSE(events->IsPointerOverGameObject());
  world().input().MovePointer(kCentre);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_EQ(events->pointerTarget(), &button->gameObject());
  button->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(events->IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(UiTest, TopMostTargetWinsBySortingOrderThenHierarchyOrder) {
  Canvas* front = nullptr;
  Button* first = nullptr;
  LoadUi([&] {
    // After the default canvas in the hierarchy, and first sorted above it.
    front = MakeCanvas("Front", 1);
    MakeButton("Front", front->transform());
    first = MakeButton("First", canvas->transform());
    MakeButton("Second", canvas->transform());
    // Sits right on top of First, and a child is drawn over its parent, so whenever First is the
    // top button the click goes to Child and First gets none.
    MakeButton("Child", first->transform(), {0, 0});
  });
  // The five taps in turn: Front wins by order 1; at -1 it drops behind and Second is the last
  // sibling; with First moved last, its Child is on top; at equal order the later canvas, Front,
  // wins; with the default canvas moved last, Child wins again.
  Tap(kCentre);
  front->sortingOrder = -1;
  Tap(kCentre);
  first->transform().SetAsLastSibling();
  Tap(kCentre);
  // Same order: the canvas later in the hierarchy is drawn on top.
  front->sortingOrder = 0;
  Tap(kCentre);
  canvas->transform().SetAsLastSibling();
  Tap(kCentre);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Second", "Child", "Front", "Child"}));
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
  std::vector<std::string> log;
  Button* button = nullptr;
  LoadUi([&] {
    button = MakeButton("Left", canvas->transform(), {-300, 0});
    Box("A", canvas->transform(), {300, 0})->AddComponent<PointerProbe>(&log);
    // Events reach a handler on a parent of the image that was hit.
    GameObject* surface = CreateGameObject("Surface", &canvas->transform());
    surface->AddComponent<PointerProbe>(&log);
    Box("Face", surface->transform(), {0, 600});
  });
  // Centres of the three boxes, found by adding each box's position to the screen centre: 540 -
  // 300 = 240, 540 + 300 = 840 and 960 + 600 = 1560.
  const Vector2 left{240, 960}, right{840, 960}, face{540, 1560};
  Press(left);
  EXPECT_TRUE(button->isPressed());
  Release(right);
  EXPECT_FALSE(button->isPressed());
  Press(right);
  // The release happens over the button, but the up event goes to A, which took the press. Neither
  // gets a click.
  Release(left);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"down:A", "up:A"}));
  // Sliding off and back before the release still clicks.
  Press(left);
  world().input().MovePointer(right);
  Frames(1);
  Release(left);
  // Face has no handler of its own, so its parent Surface receives the down, up and click.
  Tap(face);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
  EXPECT_EQ(log, (std::vector<std::string>{"down:A", "up:A", "down:Surface", "up:Surface", "click:Surface"}));
}

TEST_F(UiTest, NonInteractableButtonIgnoresThePointerButStillCatchesIt) {
  struct Case {
    const char* name;
    bool buttonInteractable, groupInteractable, enabled;
  };
  const Case cases[] = {
      {"interactable", true, true, true},
      {"button off", false, true, true},
      {"group off", true, false, true},
      {"component disabled", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    LoadUi([&] {
      // Lies under Front at the same place. If a dead Front let the pointer through, this button
      // would be clicked and its name would show up in the list.
      MakeButton("Behind", canvas->transform());
      GameObject* holder = CreateGameObject("Holder", &canvas->transform());
      group = holder->AddComponent<CanvasGroup>();
      button = MakeButton("Front", holder->transform());
    });
    button->interactable = c.buttonInteractable;
    group->interactable = c.groupInteractable;
    // Disabling the button component leaves the image on the same object in place, and that still
    // catches the pointer.
    button->SetEnabled(c.enabled);
    Press(kCentre);
    EXPECT_EQ(button->isPressed(), c.buttonInteractable && c.groupInteractable && c.enabled);
    Release(kCentre);
    const bool live = c.buttonInteractable && c.groupInteractable && c.enabled;
    EXPECT_EQ(clicks, live ? std::vector<std::string>{"Front"} : std::vector<std::string>{});
  }
}

// Switching the button off during a press cancels the click, and switching it on during a press
// does not bring one back. The last tap shows that neither attempt leaves the button stuck.
TEST_F(UiTest, ButtonMustBeInteractableAtPressAndAtRelease) {
  Button* button = nullptr;
  LoadUi([&] { button = MakeButton("B", canvas->transform()); });
  Press(kCentre);
  button->interactable = false;
  Release(kCentre);
  Press(kCentre);
  button->interactable = true;
  Release(kCentre);
  EXPECT_TRUE(clicks.empty());
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
}

class SliderTest : public UiTest {
 protected:
  void LoadSlider() {
    LoadUi([&] {
      GameObject* go = Box("Slider", canvas->transform(), {}, {800, 60});
      slider = go->AddComponent<Slider>();
      auto* fill = CreateGameObject("Fill", &go->transform())->AddComponent<RectTransform>();
      // With no size or offset of their own, the fill and the handle get their place along the
      // track from the slider, which the drag test measures.
      fill->sizeDelta = {0, 0};
      fill->SetAnchoredPosition({0, 0});
      auto* handle = CreateGameObject("Handle", &go->transform())->AddComponent<RectTransform>();
      handle->sizeDelta = {40, 40};
      handle->SetAnchoredPosition({0, 0});
      slider->fillRect = fill;
      slider->handleRect = handle;
      slider->onValueChanged.Add(caller, [this](float v) { changes.push_back(v); });
    });
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

// A value is clamped to the range and rounded if asked, and the callback fires only if the result
// differs from the stored value. From 10, an input of 15 clamps to 10 again and stays silent; with
// whole numbers 2.2 after 2 does the same.
TEST_F(SliderTest, SetValueClampsRoundsAndReportsOnlyChanges) {
  struct Step {
    float input, value;
    bool raised;
  };
  struct Case {
    const char* name;
    float min, max;
    bool wholeNumbers;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"continuous", 0, 10, false, {{5, 5, true}, {5, 5, false}, {12, 10, true}, {15, 10, false}, {-3, 0, true}}},
      {"whole numbers", 0, 10, true, {{2.4f, 2, true}, {2.2f, 2, false}, {2.6f, 3, true}, {9.7f, 10, true}}},
      {"offset range", 100, 200, false, {{0, 100, false}, {150, 150, true}, {250, 200, true}}},
  };
  LoadSlider();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.wholeNumbers;
    // Starts each case at its own minimum without a report. The offset case relies on it: its
    // first input 0 clamps to 100, which is already the value, so no change is expected.
    slider->SetValueWithoutNotify(c.min);
    for (const Step& s : c.steps) {
      SCOPED_TRACE("SetValue(" + std::to_string(s.input) + ")");
      changes.clear();
      slider->SetValue(s.input);
      EXPECT_FLOAT_EQ(slider->value(), s.value);
      EXPECT_EQ(changes, s.raised ? std::vector<float>{s.value} : std::vector<float>{});
      EXPECT_FLOAT_EQ(slider->normalizedValue(), (s.value - c.min) / (c.max - c.min));
    }
  }
}

TEST_F(SliderTest, PressingAndDraggingAlongTheRectSetsTheValueAndMovesTheHandle) {
  LoadSlider();
  slider->maxValue = 100;
  // The slider spans x 140..940 on screen.
  Press({340, 960});
  EXPECT_FLOAT_EQ(slider->value(), 25);
  // The drag goes on outside the slider: x is past the right end and clamps to 100, and y plays no
  // part.
  world().input().MovePointer({1000, 1500});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  world().input().MovePointer({740, 900});
  Frames(1);
  Release({740, 900});
  EXPECT_FLOAT_EQ(slider->value(), 75);
  // The release at the last drag position adds no fourth entry, as the value stays at 75.
  EXPECT_EQ(changes, (std::vector<float>{25, 100, 75}));
  EXPECT_NEAR(slider->handleRect->GetScreenRect().center().x, 740, 1e-3);
  const Rect fill = slider->fillRect->GetScreenRect();
  EXPECT_NEAR(fill.x, 140, 1e-3);
  EXPECT_NEAR(fill.width, 600, 1e-3);
  // Raising the range moves the drawn parts without a change of the stored value.
  slider->maxValue = 150;
  Frames(1);
  // The value 75 is now half of 150, so the handle moves back from x 740 to 540.
  EXPECT_NEAR(slider->handleRect->GetScreenRect().center().x, 140 + 800 * 0.5f, 1e-3);
}

class InputFieldTest : public UiTest {
 protected:
  void LoadField(int characterLimit) {
    LoadUi([&] {
      GameObject* go = Box("Name", canvas->transform());
      field = go->AddComponent<InputField>();
      field->characterLimit = characterLimit;
      field->textComponent = CreateGameObject("Label", &go->transform())->AddComponent<Text>();
      field->onValueChanged.Add(caller, [this](const std::string& t) { values.push_back(t); });
      field->onEndEdit.Add(caller, [this](const std::string& t) { ended.push_back(t); });
    });
  }
  void Type(const char* text) {
    world().input().TypeText(text);
    Frames(1);
  }
  // The frame runs while the key is down, so the field sees the press; the release waits for a
  // later frame.
  void Key(KeyCode key) {
    world().input().PressKey(key);
    Frames(1);
    world().input().ReleaseKey(key);
  }

  InputField* field = nullptr;
  std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsAndReturnEndsTheEdit) {
  LoadField(5);
  // Typed before the field has focus, so it must not turn up in the text later.
  Type("ignored");
  Press(kCentre);
  // Typing that arrives with the focusing click is not the field's.
  world().input().TypeText("zz");
  Release(kCentre);
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text, "");
  Type("ab");
  // Only "cde" fits under the limit of 5. The rest is dropped, and the whole batch counts as one
  // change.
  Type("cdefg");
  Key(KeyCode::Backspace);
  Type("x");
  EXPECT_EQ(values, (std::vector<std::string>{"ab", "abcde", "abcd", "abcdx"}));
  EXPECT_EQ(field->textComponent->text, "abcdx");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abcdx"}));
  Type("more");
  EXPECT_EQ(field->text, "abcdx");
}

// The three characters kept take 1, 2 and 3 bytes, so a limit counted in bytes would cut the text
// short. Backspace has to remove all three bytes of the euro sign, or a broken sequence would
// remain.
TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
  LoadField(3);
  Tap(kCentre);
  Type("a\xC3\xA9\xE2\x82\xAC!");  // a, e acute, euro sign, !
  EXPECT_EQ(field->text, "a\xC3\xA9\xE2\x82\xAC");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text, "a\xC3\xA9");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
  // A limit of 0 means no limit, as the three letters typed below are all kept.
  LoadField(0);
  Tap(kCentre);
  Type("Bee");
  // The edit ends on the press itself; the checks run before the release.
  Press(kEmptyCorner);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Bee"}));
  Release(kEmptyCorner);
  field->interactable = false;
  Tap(kCentre);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace hive::test
