#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/hexagon_controller.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

class CellController;
class PickableStack;

// How far a stack's top run has come towards a blast. A stack blasts when `blastObjective` tiles of
// its top kind lie right below its top tile, so a run blasts at `blastObjective` + 1 tiles.
struct RunCount {
  int run = 0;
  int needed = 1;

  bool full() const { return run >= needed; }
  // 0..1, how much of the blasting run is there.
  float progress() const;
};
// Tiles bottom first.
RunCount CountTopRun(const std::vector<HexagonController*>& tiles, int blastObjective);

// What a sign shows.
enum class SignKind { None, Run, ScoreLock, AdLock };

// The parts of one sign, wired by its template: a round back, a number or a caption, a progress bar
// (run signs) or a picture (lock signs).
class SignParts : public hive::Component {
 public:
  hive::Ref<hive::Image> back;
  hive::Ref<hive::Text> label;
  hive::Ref<hive::Image> track;
  hive::Ref<hive::Image> fill;
  hive::Ref<hive::Image> picture;
};

// The signs over the board, on the canvas where the camera shows them: on each stack's top tile
// (board and offer alike) the length of its top run and a bar that fills towards a blast; on a cell
// that a score opens a padlock with the score, on one a video opens a video to watch. A sign follows
// its stack as tiles come and go, hides while its cell blasts, while an offered stack is carried or
// on its way, and outside a level in play. It only watches the board; nothing it does reaches the game.
class BoardSigns : public hive::Component {
 public:
  inline static hive::WorldRef<BoardSigns> instance;

  hive::Template runSign;
  hive::Template lockSign;
  // How quickly a sign rises or falls to its stack's new top, per second.
  float follow = 14;

  void Awake() override;
  void LateUpdate() override;

  // What the sign over this cell shows now, and its text ("" for none).
  SignKind ShownOn(const CellController& cell) const;
  std::string LabelOn(const CellController& cell) const;
  // The run shown on this offered stack ("" for none).
  std::string LabelOnOffer(const PickableStack& stack) const;
  // The sign over this cell has the full look of a run about to blast.
  bool ShowsFull(const CellController& cell) const;
  // Where the sign over this cell stands on the canvas (its anchored position); none while none shows.
  std::optional<hive::Vector2> PlaceOn(const CellController& cell) const;

 private:
  // A sign's object is made the first time it shows, from `art`; `order` is its place among the
  // objects of all the signs, whichever are made (the offer's first, then each cell's run and lock).
  struct Sign {
    hive::Ref<SignParts> parts;
    const hive::Template* art = nullptr;
    size_t order = 0;
    bool made = false;
    SignKind kind = SignKind::None;
    bool full = false;
    int number = -1;
    // The height it stands at, easing towards its stack's top.
    float height = 0;
    // Where on the canvas it was last put; a sign standing still is not moved again.
    hive::Vector2 placed{-1e9f, -1e9f};
    // The world point and the view (see view_) it was last placed from, 0 for none since it was hidden.
    hive::Vector3 placedFrom;
    uint64_t placedView = 0;
  };
  // What a cell's signs were last drawn from: the same inputs draw the same signs, so a cell whose
  // inputs stand still and whose signs have come to rest is passed over.
  struct CellInputs {
    uint64_t frame = 0;
    size_t count = 0;
    int run = 0;
    int score = 0;
    uint32_t flags = 0;
    hive::Vector3 rootPosition;
    hive::Quaternion rootRotation;
    hive::Vector3 rootScale;
    hive::Vector3 stackPosition;
  };
  struct CellSigns {
    hive::Ref<CellController> cell;
    Sign run;
    Sign lock;
    CellInputs drawnFrom{};
    bool atRest = false;
  };
  struct OfferSign {
    hive::Ref<PickableStack> stack;
    Sign run;
  };

  void SyncCells();
  // Whether the cell's signs were drawn from what the cell and the frame hold now.
  bool DrawnFrom(const CellSigns& signs, const CellController& cell, int blastObjective) const;
  static uint32_t FlagsOf(const CellController& cell);
  static Sign Unmade(const hive::Template& art, size_t order);
  // Makes the sign's object if it has not been made; whether it has its parts.
  bool Ready(Sign& sign);
  void UpdateCell(CellSigns& signs, const CellController& cell, int blastObjective, float step, float dt);
  void UpdateCellSigns(CellSigns& signs, int blastObjective, float step, float dt);
  void UpdateOffer(OfferSign& sign, int blastObjective, float step, float dt);
  // Shows the run of `tiles` standing on `base`, or hides the sign when `tiles` is empty.
  void ShowRun(Sign& sign, const std::vector<HexagonController*>& tiles, hive::Vector3 base, int blastObjective,
               float step, float dt);
  void ShowLock(Sign& sign, SignKind kind, int score, hive::Vector3 at);
  void Hide(Sign& sign);
  void PlaceAt(Sign& sign, hive::Vector3 world);
  const CellSigns* Find(const CellController& cell) const;
  static std::string TextOf(const Sign& sign);

  std::vector<CellSigns> cells_;
  std::vector<OfferSign> offer_;
  hive::RectTransform* rect_ = nullptr;
  // This frame's camera, from the world to its clip space, and the canvas's size.
  hive::Matrix4x4 worldToClip_;
  hive::Vector2 canvasSize_;
  hive::Rect canvasRect_;
  // Counts the frames whose camera matrix or canvas size differ from the frame before; a sign placed
  // from the same world point under the same view lands where it did.
  uint64_t view_ = 1;
  // This frame's step from a top face's middle towards the camera, along the ground.
  hive::Vector3 front_;
  float pulse_ = 0;
  // The board the signs serve and its size when they last matched it.
  hive::Ref<hive::Object> syncedGrid_;
  size_t syncedCells_ = SIZE_MAX;
  // Counts the frames whose shared inputs (the view, the board's place, the level's state and
  // rules) differ from the frame before; a cell drawn under another count is drawn again.
  uint64_t frameInputs_ = 1;
  hive::Matrix4x4 boardMatrix_;
  uint64_t frameView_ = 0;
  bool playing_ = false;
  int blastObjective_ = 0;
  float step_ = 0;
  float dt_ = 0;
};

}  // namespace stackhive
