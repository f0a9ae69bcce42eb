#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/time.hpp"

namespace hive {

class TweenService;
class PhysicsWorld;
class AdLayerPointer;

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
};

class World;

namespace detail {
// The world the facades use (see World::current); read inline, since game code asks for it all the time.
inline World* currentWorld = nullptr;
size_t NextLocalIndex();
template <class T>
size_t LocalIndex() {
  static const size_t index = NextLocalIndex();
  return index;
}
}  // namespace detail

struct WorldOptions {
  uint64_t seed = 1;
  // Platform services; null means the recording backends, in a fresh data folder.
  std::unique_ptr<Services> services;
};

// Everything a running game holds: objects and scenes, clocks, input, the
// routine runner, tweens, physics queries and platform services. Game code
// reaches the current world through the static facades (Time, Input, ...).
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the facades use: the one being stepped, else the most recently
  // constructed one still alive.
  static World& current() { return *detail::currentWorld; }
  static World* currentOrNull() { return detail::currentWorld; }

  // Makes a world the current one for a scope (a test driving two games).
  class Scope {
   public:
    explicit Scope(World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* saved_;
  };

  // This world's own value of type T: made on first use, destroyed with the
  // world after its scenes. Per-game state lives here, never in statics.
  template <class T>
  T& Local() {
    const size_t index = detail::LocalIndex<T>();
    if (index >= locals_.size()) locals_.resize(index + 1);
    std::shared_ptr<void>& slot = locals_[index];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // One frame: `dt` seconds of unscaled time (and of real time unless given).
  void Step(double dt);
  void Step(double dt, double realDt);

  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  InputState& input() { return input_; }
  RandomSource& random() { return random_; }
  ScreenState& screen() { return screen_; }
  SceneSystem& scenes() { return *scenes_; }
  TweenService& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  Services& services() { return *services_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  void Destroy(Object* object, float delay = 0);
  // Destroys at once, unless a raise, a routine step or an owned callback is running: then as that ends.
  void DestroyImmediate(GameObject* object);
  // Brackets such a stretch; the last release destroys what waited for it.
  void HoldDestroys() { ++destroyHolds_; }
  void ReleaseDestroys() {
    if (--destroyHolds_ == 0 && !heldDestroys_.empty()) DestroyHeld();
  }
  void SetActive(GameObject& object, bool value);
  // A component with nothing to do in its Update and LateUpdate until something changes leaves both
  // frame lists; Wake puts it back at its place (in the walk going on, if that has not passed it).
  void Rest(Component& c);
  void Wake(Component& c);
  // Wakes every component of the object.
  void WakeAll(GameObject& object);

  // Components of active objects, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  // The same into a list the caller keeps, so a per-frame search reuses its memory.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (const RosterEntry& e : RosterOf<T>().items) {
      if (Present(e, includeInactive)) out.push_back(static_cast<T*>(e.cast));
    }
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const RosterEntry& e : RosterOf<T>().items) {
      if (Present(e, includeInactive)) return static_cast<T*>(e.cast);
    }
    return nullptr;
  }

  // Tells every active component that the application was paused or resumed.
  void ApplicationPause(bool paused);

  // Runs a callback of a component; an exception is logged with the object's
  // name and goes no further.
  template <class F>
  void SafeCall(Component& c, const char* callback, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogException(c, callback, e.what());
    } catch (...) {
      LogException(c, callback, "unknown exception");
    }
  }

  // Routines.
  Coroutine StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Coroutine routine);
  // Routines started on `owner`.
  void StopRoutinesOf(const Component& owner);
  // Routines whose code runs on `self` (its member functions), whoever started them.
  void StopRoutinesOn(const Object& self);
  bool IsRoutineRunning(uint64_t id) const;
  size_t runningRoutineCount() const;

  // While building a scene or template, callbacks wait until the build ends.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  size_t objectCount() const { return objectCount_; }
  // How many places the frame walks for Update and for LateUpdate.
  size_t updateListLength() const { return updaters_.items.size(); }
  size_t lateUpdateListLength() const { return lateUpdaters_.items.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneSystem;
  friend class Transform;

  struct RoutineRecord {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    // The object whose member the routine is; null for free routines.
    std::shared_ptr<LifeToken> self;
    bool stopped = false;
    int executing = 0;
    bool ended() const { return stopped || (self && !self->alive); }
  };
  // The started components whose Update (or LateUpdate) may do something, in registry order: a
  // subsequence of the registry, so that the frame calls them in the order a walk of the registry
  // would. A component joins once it has started, at its place in that order.
  struct FrameList {
    size_t Component::*index;
    bool Component::*plain;
    std::vector<Component*> items;
    size_t holes = 0;
    // Components woken since the list was last walked or while it is walked (see Wake), in the order
    // woken; null where one left again. While a walk is on, those it has not passed yet are called in
    // it at their place; every one joins the list when the walk ends.
    std::vector<Component*> woken;
  };
  // The registered components of one type, in registry order, each with its pointer as that type.
  // An entry whose registry slot no longer holds its component is gone; the roster drops such
  // entries when the registry is compacted.
  struct RosterEntry {
    Component* component;
    void* cast;
    size_t registryIndex;
  };
  struct Roster {
    void* (*cast)(Component*) = nullptr;
    std::vector<RosterEntry> items;
  };
  template <class T>
  struct RosterKey {};
  template <class T>
  const Roster& RosterOf() const {
    const size_t index = detail::LocalIndex<RosterKey<T>>();
    if (index >= rosters_.size()) rosters_.resize(index + 1);
    if (rosters_[index].cast == nullptr) {
      rosters_[index].cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
      BuildRoster(index);
    }
    return rosters_[index];
  }
  void BuildRoster(size_t index) const;
  bool Present(const RosterEntry& e, bool includeInactive) const {
    if (registry_[e.registryIndex] != e.component || e.component->destroying_) return false;
    return includeInactive || e.component->gameObject().activeInHierarchy();
  }
  struct DelayedDestroy {
    Ref<Object> target;
    double due = 0;
  };

  void Register(Component& c);
  // Takes a component out of the registry, wherever it stands in it (a staged one is not in it).
  void Unregister(Component& c);
  // Registers a staged scene's components in the order they were made and wakes them together,
  // exactly as a direct load wakes its scene.
  void AdoptStaged(const std::vector<Ref<Component>>& waiting);
  void Activate(Component& c);
  // Runs OnDisable once for a component whose OnEnable ran.
  void Disable(Component& c);
  void RefreshActive(GameObject& obj, bool parentActive);
  void RunPendingStarts();
  // Adds a just registered component to the end of its types' rosters.
  void Enlist(Component& c);
  // Puts the components of `started` that have just started into the list, in registry order.
  void JoinFrameList(FrameList& list, const std::vector<Ref<Component>>& started);
  static void Unlist(FrameList& list, Component& c);
  // Takes every component of `c`'s type off the list, which `c` just showed does nothing there.
  static void CompactList(FrameList& list);
  // Puts a started component that left the list (disabled, or resting) back on it at its place.
  void WakeIn(FrameList& list, Component& c);
  // Joins the woken components to the list, in registry order.
  void JoinWoken(FrameList& list);
  // Merges joining_ (components in registry order, each marked as taken) into the list.
  void MergeJoining(FrameList& list);
  // Calls the woken components from registry index `reached` (the walk's place) up to `before`;
  // returns the walk's place after them.
  size_t RunWoken(FrameList& list, size_t reached, size_t before);
  template <class Callback>
  void RunEveryFrame(FrameList& list, Callback callback, const char* name);
  void ResumeRoutines();
  void EndRoutine(RoutineRecord& r);
  template <class Match>
  void StopRoutinesWhere(const Match& match);
  bool RoutineDue(const WaitState& w) const;
  void Resume(RoutineRecord& r);
  void CleanupRoutines();
  void EndOfFrame();
  void ProcessDestroyQueue();
  // Destroys what DestroyImmediate was asked for while destroys were held.
  void DestroyHeld();
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void CompactRegistry();
  void LogException(Component& c, const char* callback, const char* what);
  void ForgetObject(GameObject& obj);

  Log log_;
  Clock clock_;
  // Takes the pointer from the game while an ad's card is on screen; outlives the input that uses it.
  std::unique_ptr<AdLayerPointer> adLayerPointer_;
  InputState input_;
  RandomSource random_;
  ScreenState screen_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<SceneSystem> scenes_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<std::shared_ptr<void>> locals_;

  std::vector<Component*> registry_;
  size_t registryHoles_ = 0;
  // By type, the rosters asked for so far, and which types they are.
  mutable std::vector<Roster> rosters_;
  mutable std::vector<size_t> rosterTypes_;
  FrameList updaters_{&Component::updateIndex_, &Component::plainUpdate_, {}, 0, {}};
  FrameList lateUpdaters_{&Component::lateUpdateIndex_, &Component::plainLateUpdate_, {}, 0, {}};
  // While a background load builds its scene, that scene's components wait here, unseen by the
  // running scene's searches, callbacks and drawing, until the scene is activated.
  std::vector<Ref<Component>>* staging_ = nullptr;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> joining_;
  std::vector<Ref<Object>> destroyQueue_;
  int destroyHolds_ = 0;
  // Objects DestroyImmediate was asked for while destroys were held, in the order asked.
  std::vector<Ref<GameObject>> heldDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  // Whether a routine has ended since the list was last cleaned up: stopped, done, or found with
  // its object gone. An object can die without the world hearing of it, so the end of the frame
  // still cleans up every time.
  bool routinesEnded_ = false;
  uint64_t nextRoutineId_ = 1;
  int buildDepth_ = 0;
  std::vector<size_t> buildStarts_;
  size_t objectCount_ = 0;
  // The last version given to a transform's cached world matrix.
  uint64_t nextTransformVersion_ = 0;
  // The screen of the last frame: rects at rest follow their anchors again when it changes.
  ScreenState lastScreen_;
};

inline float Time::deltaTime() { return World::current().clock().deltaTime; }
inline float Time::unscaledDeltaTime() { return World::current().clock().unscaledDeltaTime; }
inline float Time::time() { return static_cast<float>(World::current().clock().time); }
inline float Time::unscaledTime() { return static_cast<float>(World::current().clock().unscaledTime); }
inline float Time::realtimeSinceStartup() { return static_cast<float>(World::current().clock().realtimeSinceStartup); }
inline float Time::timeScale() { return World::current().clock().timeScale; }
inline uint64_t Time::frameCount() { return World::current().clock().frameCount; }

}  // namespace hive
