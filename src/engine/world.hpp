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

  // The world the facades use: the most recently constructed one still alive.
  static World& current();
  static World* currentOrNull();

  // One frame: `dt` seconds of unscaled time (and of real time unless given).
  void Step(float dt);
  void Step(float dt, double realDt);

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
  void DestroyImmediate(GameObject* object);
  void SetActive(GameObject& object, bool value);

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
    for (Component* c : registry_) {
      if (c == nullptr || c->destroying_) continue;
      if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : registry_) {
      if (c == nullptr || c->destroying_) continue;
      if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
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
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(uint64_t id) const;
  size_t runningRoutineCount() const;

  // While building a scene or template, callbacks wait until the build ends.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  size_t objectCount() const { return objectCount_; }
  // Distinct for every world made in this process; state kept "per process" keys on it.
  uint64_t serial() const { return serial_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneSystem;
  friend class Transform;

  struct RoutineRecord {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    bool stopped = false;
    int executing = 0;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double due = 0;
  };

  void Register(Component& c);
  void Activate(Component& c);
  void RefreshActive(GameObject& obj, bool parentActive);
  void RunPendingStarts();
  template <class Callback>
  void RunEveryFrame(Callback callback, const char* name);
  void ResumeRoutines();
  bool RoutineDue(const WaitState& w) const;
  void Resume(RoutineRecord& r);
  void CleanupRoutines();
  void EndOfFrame();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void CompactRegistry();
  void LogException(Component& c, const char* callback, const char* what);
  void ForgetObject(GameObject& obj);

  Log log_;
  Clock clock_;
  InputState input_;
  RandomSource random_;
  ScreenState screen_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<SceneSystem> scenes_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;

  std::vector<Component*> registry_;
  size_t registryHoles_ = 0;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  uint64_t nextRoutineId_ = 1;
  int buildDepth_ = 0;
  std::vector<size_t> buildStarts_;
  size_t objectCount_ = 0;
  World* previous_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace hive
