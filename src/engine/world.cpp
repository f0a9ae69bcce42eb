#include "engine/world.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/ad_layer.hpp"
#include "engine/owned_callback.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/services.hpp"
#include "engine/services/watchdog.hpp"
#include "engine/tween/tween_service.hpp"

namespace hive {

namespace {
// Worlds alive, oldest first: when the current one goes, the newest left takes over.
std::vector<World*> g_alive;
size_t g_localTypes = 0;
constexpr double kTimeEpsilon = 1e-9;
// A frame-list place that means: woken, waiting to join the list.
constexpr size_t kWoken = SIZE_MAX - 1;
}  // namespace

World::World(WorldOptions options) : random_(options.seed), services_(std::move(options.services)) {
  g_alive.push_back(this);
  detail::currentWorld = this;
  if (!services_) services_ = MakeRecordingServices();
  scenes_ = std::make_unique<SceneSystem>(*this);
  tweens_ = std::make_unique<TweenService>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  adLayerPointer_ = std::make_unique<AdLayerPointer>(*this);
  input_.SetPointerCapture(adLayerPointer_.get());
}

World::~World() {
  World* const saved = detail::currentWorld;
  // OnDestroy callbacks run from here must find this world through the facades, even if another
  // was current.
  detail::currentWorld = this;
  // Scenes go first so that OnDestroy still finds every service.
  scenes_.reset();
  for (auto& r : routines_) {
    if (r->handle) r->handle.destroy();
  }
  routines_.clear();
  tweens_.reset();
  physics_.reset();
  locals_.clear();
  services_.reset();
  std::erase(g_alive, this);
  detail::currentWorld = saved != this ? saved : (g_alive.empty() ? nullptr : g_alive.back());
}

World::Scope::Scope(World& world) : saved_(detail::currentWorld) { detail::currentWorld = &world; }
World::Scope::~Scope() { detail::currentWorld = saved_; }

size_t detail::NextLocalIndex() { return g_localTypes++; }

void World::Step(double dt) { Step(dt, dt); }

void World::Step(double dt, double realDt) {
  World* const saved = detail::currentWorld;
  detail::currentWorld = this;
  clock_.Advance(dt, realDt);
  // The ad network's completions and events arrive here, between frames; each is guarded on its own,
  // and whatever the network itself lets out stops here too.
  if (services_->ads) {
    try {
      services_->ads->DeliverPending(clock_.realtimeSinceStartup);
    } catch (const std::exception& e) {
      ReportDeferredException(nullptr, "ad network", e.what());
    } catch (...) {
      ReportDeferredException(nullptr, "ad network", "unknown exception");
    }
  }
  // Rects at rest follow their parents again when the screen changes size.
  if (screen_.width != lastScreen_.width || screen_.height != lastScreen_.height) {
    lastScreen_ = screen_;
    for (Component* c : registry_) {
      if (c != nullptr) Wake(*c);
    }
  }
  RunPendingStarts();
  physics_->Step2D();
  physics_->ProcessPointer();
  RunEveryFrame(
      updaters_, [](Component& c) { c.Update(); }, "Update");
  ResumeRoutines();
  tweens_->Tick(clock_.deltaTime, clock_.unscaledDeltaTime);
  RunEveryFrame(
      lateUpdaters_, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
  EndOfFrame();
  input_.EndFrame();
  if (services_->watchdog) services_->watchdog->Beat();
  if (services_->commits) services_->commits->Tick(clock_.realtimeSinceStartup);
  detail::currentWorld = saved;
}

// ---- objects ---------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* obj = owned.get();
  ++objectCount_;
  if (parent != nullptr) {
    GameObject& p = parent->gameObject();
    obj->parent_ = &p;
    obj->scene_ = p.scene_;
    // A child of an inactive parent starts inactive, so its components stay asleep until the
    // parent is activated.
    obj->activeInHierarchy_ = p.activeInHierarchy_;
    p.children_.push_back(std::move(owned));
  } else {
    Scene& scene = scenes_->buildTarget();
    obj->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
  }
  return obj;
}

void World::Register(Component& c) {
  if (staging_ != nullptr) {
    c.registryIndex_ = SIZE_MAX;
    staging_->emplace_back(&c);
    return;
  }
  c.registryIndex_ = registry_.size();
  registry_.push_back(&c);
  Enlist(c);
  // During a build nothing wakes here; EndBuild wakes the whole batch, so Awake can find
  // components made later in it.
  if (buildDepth_ == 0 && c.gameObject().activeInHierarchy()) Activate(c);
}

void World::Activate(Component& c) {
  GameObject& obj = c.gameObject();
  if (c.destroying_ || obj.pendingDestroy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    SafeCall(c, "Awake", [&] { c.Awake(); });
  }
  if (c.enabled_ && !c.enableCalled_ && obj.activeInHierarchy_ && c.alive()) {
    c.enableCalled_ = true;
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
  }
  if (c.enableCalled_ && !c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  if (c.enableCalled_ && c.started_) Wake(c);
}

void World::Disable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  // Only enabled components are called, so a disabled one leaves the frame lists until it is enabled.
  Rest(c);
  SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Rest(Component& c) {
  Unlist(updaters_, c);
  Unlist(lateUpdaters_, c);
}

void World::Wake(Component& c) {
  WakeIn(updaters_, c);
  WakeIn(lateUpdaters_, c);
}

void World::WakeAll(GameObject& object) {
  for (const auto& c : object.components_) Wake(*c);
}

void World::WakeIn(FrameList& list, Component& c) {
  if (c.*list.index != SIZE_MAX || c.*list.plain || !c.started_ || !c.enableCalled_ || c.destroying_) return;
  if (c.registryIndex_ >= registry_.size() || registry_[c.registryIndex_] != &c) return;
  c.*list.index = kWoken;
  list.woken.push_back(&c);
}

void World::SetActive(GameObject& obj, bool value) {
  if (obj.activeSelf_ == value) return;
  obj.activeSelf_ = value;
  const bool parentActive = obj.parent_ == nullptr || obj.parent_->activeInHierarchy_;
  RefreshActive(obj, parentActive);
}

// Passes the effective state down the tree and stops where it does not change. With a parent
// inactive, activating its child only records the wish in activeSelf_; activating the parent later
// wakes both.
void World::RefreshActive(GameObject& obj, bool parentActive) {
  const bool now = parentActive && obj.activeSelf_;
  if (now == obj.activeInHierarchy_) return;
  obj.activeInHierarchy_ = now;
  if (buildDepth_ == 0) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
      Component& c = *obj.components_[i];
      if (now) {
        Activate(c);
      } else {
        StopRoutinesOf(c);
        Disable(c);
      }
    }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) RefreshActive(*obj.children_[i], obj.activeInHierarchy_);
}

void World::BeginBuild() {
  ++buildDepth_;
  buildStarts_.push_back(registry_.size());
}

// Only the outermost build wakes anything. If it began at slot 10 and an inner one at 14, the
// inner end just returns and the outer end wakes the active components from 10 on.
void World::EndBuild() {
  const size_t start = buildStarts_.back();
  buildStarts_.pop_back();
  if (--buildDepth_ > 0) return;
  // Components that these callbacks add lie past this end; with the depth back at 0, Register
  // wakes them itself.
  const size_t end = registry_.size();
  for (size_t i = start; i < end; ++i) {
    Component* c = registry_[i];
    if (c != nullptr && c->gameObject().activeInHierarchy()) Activate(*c);
  }
}

void World::Destroy(Object* object, float delay) {
  if (object == nullptr || !object->alive()) return;
  if (delay > 0) {
    // The object is not marked pending, so it goes on running until due. At time 2 a delay of 0.5
    // gives about 2.5, less the rounding slack.
    delayedDestroys_.push_back({Ref<Object>(object), clock_.time + delay - RoundingSlack(delay)});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
  }
  destroyQueue_.emplace_back(object);
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr || !object->alive()) return;
  if (destroyHolds_ > 0) {
    heldDestroys_.emplace_back(object);
    return;
  }
  DestroyNow(*object);
}

void World::DestroyHeld() {
  // A destroy here may raise events whose handlers ask for more; those come round in the next batch.
  while (!heldDestroys_.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(heldDestroys_);
    for (const Ref<GameObject>& object : batch) {
      if (GameObject* o = object.get()) DestroyNow(*o);
    }
  }
}

World* detail::HoldDestroys() noexcept {
  World* world = World::currentOrNull();
  if (world != nullptr) world->HoldDestroys();
  return world;
}

void detail::ReleaseDestroys(World* world) noexcept {
  if (world != nullptr) world->ReleaseDestroys();
}

namespace {
std::string NameOf(const Object& owner) {
  if (const auto* go = dynamic_cast<const GameObject*>(&owner)) return go->name;
  if (const auto* c = dynamic_cast<const Component*>(&owner)) return c->gameObject().name;
  return {};
}

World* WorldOf(const Object& owner) {
  if (const auto* go = dynamic_cast<const GameObject*>(&owner)) return &go->world();
  if (const auto* c = dynamic_cast<const Component*>(&owner)) return &c->world();
  return nullptr;
}
}  // namespace

void ReportDeferredException(const Object* owner, const char* what, const char* message) noexcept {
  try {
    const std::string name = owner != nullptr ? NameOf(*owner) : std::string();
    World* world = owner != nullptr ? WorldOf(*owner) : nullptr;
    if (world == nullptr) world = World::currentOrNull();
    std::string text = "Exception in " + (name.empty() ? std::string() : name + ".") + what + ": " + message;
    if (world != nullptr) {
      world->log().Write(LogLevel::Error, std::move(text));
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  } catch (...) {
    // Out of memory while reporting: the exception is dropped rather than let out.
  }
}

namespace {
void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (const auto& child : obj.children()) CollectSubtree(*child, out);
}
}  // namespace

// Works in passes over a list taken beforehand: the whole subtree is disabled before the first
// OnDestroy, and the OnDestroy pass is over before anything in the list is marked dead or freed.
// Callbacks can thus still reach their neighbours.
void World::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectSubtree(root, tree);
  for (GameObject* obj : tree) {
    obj->pendingDestroy_ = true;
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      Component& c = *obj->components_[i];
      StopRoutinesOf(c);
      Disable(c);
    }
  }
  for (GameObject* obj : tree) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      Component& c = *obj->components_[i];
      if (c.destroying_) continue;
      // Set first: StartRoutine refuses a component being destroyed, so once the next line has
      // stopped those started by OnDisable, OnDestroy can add none.
      c.destroying_ = true;
      StopRoutinesOf(c);
      if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  }
  // Routines running on these objects end before the objects are freed, wherever they were started.
  for (GameObject* obj : tree) {
    StopRoutinesOn(*obj);
    for (const auto& c : obj->components_) StopRoutinesOn(*c);
  }
  for (GameObject* obj : tree) ForgetObject(*obj);
  // Unlink the root; its unique_ptr frees the whole subtree.
  std::vector<std::unique_ptr<GameObject>>& siblings =
      root.parent_ != nullptr ? root.parent_->children_ : root.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &root; });
  if (it != siblings.end()) {
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
  }
}

void World::Unregister(Component& c) {
  if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
    // A hole instead of an erase, so the slots after it keep their numbers while a walk is under
    // way; CompactRegistry closes it.
    registry_[c.registryIndex_] = nullptr;
    ++registryHoles_;
  }
  Unlist(updaters_, c);
  Unlist(lateUpdaters_, c);
}

void World::Enlist(Component& c) {
  for (const size_t type : rosterTypes_) {
    Roster& roster = rosters_[type];
    if (void* cast = roster.cast(&c)) roster.items.push_back({&c, cast, c.registryIndex_});
  }
}

// Runs on the first search for a type and lists what is registered already; from then on Enlist
// adds new components, so the roster stays in registry order.
void World::BuildRoster(size_t index) const {
  rosterTypes_.push_back(index);
  Roster& roster = rosters_[index];
  for (size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    if (c == nullptr) continue;
    if (void* cast = roster.cast(c)) roster.items.push_back({c, cast, i});
  }
}

void World::Unlist(FrameList& list, Component& c) {
  const size_t i = c.*list.index;
  if (i == kWoken) {
    std::replace(list.woken.begin(), list.woken.end(), &c, static_cast<Component*>(nullptr));
  } else if (i < list.items.size() && list.items[i] == &c) {
    list.items[i] = nullptr;
    ++list.holes;
  }
  c.*list.index = SIZE_MAX;
}

void World::JoinFrameList(FrameList& list, const std::vector<Ref<Component>>& started) {
  joining_.clear();
  for (const Ref<Component>& ref : started) {
    Component* c = ref.get();
    if (c == nullptr || !c->started_ || c->destroying_ || c->*list.plain || c->*list.index != SIZE_MAX) continue;
    if (c->registryIndex_ >= registry_.size() || registry_[c->registryIndex_] != c) continue;
    c->*list.index = 0;  // taken, should the same component have been queued twice
    joining_.push_back(c);
  }
  MergeJoining(list);
}

void World::JoinWoken(FrameList& list) {
  if (list.woken.empty()) return;
  joining_.clear();
  for (Component* c : list.woken) {
    if (c == nullptr) continue;
    c->*list.index = 0;
    joining_.push_back(c);
  }
  list.woken.clear();
  MergeJoining(list);
}

void World::MergeJoining(FrameList& list) {
  if (joining_.empty()) return;
  // Into registry order. Those joining come mostly in that order already (a scene's starts, a screen's
  // wakes) or are few, so sorting in place costs little, in far less code than a general sort.
  for (size_t k = 1; k < joining_.size(); ++k) {
    Component* const c = joining_[k];
    size_t j = k;
    for (; j > 0 && joining_[j - 1]->registryIndex_ > c->registryIndex_; --j) joining_[j] = joining_[j - 1];
    joining_[j] = c;
  }
  CompactList(list);
  // Merge from the back: both runs are in registry order.
  std::vector<Component*>& items = list.items;
  size_t kept = items.size();
  size_t joined = joining_.size();
  items.resize(kept + joined);
  size_t w = items.size();
  while (joined > 0) {
    if (kept > 0 && items[kept - 1]->registryIndex_ > joining_[joined - 1]->registryIndex_) {
      items[--w] = items[--kept];
    } else {
      items[--w] = joining_[--joined];
    }
  }
  for (size_t i = kept; i < items.size(); ++i) items[i]->*list.index = i;
}

void World::CompactList(FrameList& list) {
  if (list.holes == 0) return;
  size_t w = 0;
  for (Component* c : list.items) {
    if (c == nullptr) continue;
    c->*list.index = w;
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = 0;
}

void World::AdoptStaged(const std::vector<Ref<Component>>& waiting) {
  // As one build, so that nothing wakes until the whole batch is registered. Those destroyed while
  // they waited come back null and are skipped.
  BeginBuild();
  for (const Ref<Component>& ref : waiting) {
    Component* c = ref.get();
    if (c == nullptr) continue;
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    Enlist(*c);
  }
  EndBuild();
}

void World::ForgetObject(GameObject& obj) {
  for (auto& c : obj.components_) {
    Unregister(*c);
    c->MarkDead();
  }
  obj.MarkDead();
  --objectCount_;
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  StopRoutinesOf(c);
  Disable(c);
  c.destroying_ = true;
  if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  StopRoutinesOn(c);
  Unregister(c);
  c.MarkDead();
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

void World::ProcessDestroyQueue() {
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    // OnDestroy callbacks may queue more, so the queue is emptied into a batch and the loop goes
    // round until none is left. The extra ones go in the same frame.
    batch.swap(destroyQueue_);
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
  }
}

void World::CompactRegistry() {
  CompactList(updaters_);
  CompactList(lateUpdaters_);
  // Skipped during a build, because BeginBuild has noted a registry position that closing holes
  // would shift.
  if (registryHoles_ == 0 || buildDepth_ > 0) return;
  // Before the slots are renumbered, since an entry counts as gone when its old slot no longer
  // holds its component. Only the pointer is compared, as the component may be freed.
  for (const size_t type : rosterTypes_) {
    std::erase_if(rosters_[type].items,
                  [&](const RosterEntry& e) { return registry_[e.registryIndex] != e.component; });
  }
  size_t w = 0;
  for (size_t r = 0; r < registry_.size(); ++r) {
    Component* c = registry_[r];
    if (c == nullptr) continue;
    c->registryIndex_ = w;
    registry_[w++] = c;
  }
  registry_.resize(w);
  registryHoles_ = 0;
  // If slot 1 of 3 was a hole, the component in slot 2 is now in slot 1, and its roster entries
  // must say so for Present.
  for (const size_t type : rosterTypes_) {
    for (RosterEntry& e : rosters_[type].items) e.registryIndex = e.component->registryIndex_;
  }
}

// ---- frame phases ----------------------------------------------------------

void World::RunPendingStarts() {
  // Starts may instantiate objects whose starts also belong to this frame.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (c == nullptr) continue;
    // Cleared before the tests, so that a component skipped because it is inactive can be queued
    // again by a later Activate.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled() || c->gameObject().pendingDestroy_) continue;
    c->started_ = true;
    SafeCall(*c, "Start", [&] { c->Start(); });
  }
  // Only started components can be called, so they join the frame lists here, between walks.
  JoinFrameList(updaters_, pendingStarts_);
  JoinFrameList(lateUpdaters_, pendingStarts_);
  pendingStarts_.clear();
}

template <class Callback>
void World::RunEveryFrame(FrameList& list, Callback callback, const char* name) {
  JoinWoken(list);
  // Components made during the phase wait for their Start. The list is only holed while it is
  // walked, so an index stays on its component; those woken meanwhile wait beside it.
  // `reached` is one past the registry index of the last component the walk came to.
  size_t reached = 0;
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (c == nullptr) continue;
    if (!list.woken.empty()) [[unlikely]] {
      reached = RunWoken(list, reached, c->registryIndex_);
      c = list.items[i];
      if (c == nullptr) continue;
    }
    reached = c->registryIndex_ + 1;
    // Listed means started and enabled: a component leaves the lists when it is disabled.
    SafeCall(*c, name, [&] { callback(*c); });
    // A callback that turned out to be the plain one leaves the list (unless it was destroyed meanwhile).
    if (list.items[i] == c && c->*list.plain) Unlist(list, *c);
  }
  if (!list.woken.empty()) RunWoken(list, reached, SIZE_MAX);
  JoinWoken(list);
}

size_t World::RunWoken(FrameList& list, size_t reached, size_t before) {
  const bool late = &list == &lateUpdaters_;
  // In registry order: each time, the first woken component the walk has not passed.
  for (;;) {
    size_t k = SIZE_MAX;
    for (size_t j = 0; j < list.woken.size(); ++j) {
      const Component* w = list.woken[j];
      if (w == nullptr || w->registryIndex_ < reached || w->registryIndex_ >= before) continue;
      if (k == SIZE_MAX || w->registryIndex_ < list.woken[k]->registryIndex_) k = j;
    }
    if (k == SIZE_MAX) return reached;
    Component* c = list.woken[k];
    reached = c->registryIndex_ + 1;
    if (!c->started_ || !c->enableCalled_) continue;
    if (late) {
      SafeCall(*c, "LateUpdate", [&] { c->LateUpdate(); });
    } else {
      SafeCall(*c, "Update", [&] { c->Update(); });
    }
    if (list.woken[k] == c && c->*list.plain) Unlist(list, *c);
  }
}

void World::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_) {
      if (d.target && clock_.time + kTimeEpsilon >= d.due) {
        Destroy(d.target.get());
        d.target.reset();
      }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  }
  ProcessDestroyQueue();
  scenes_->EndOfFrame();
  ProcessDestroyQueue();
  CleanupRoutines();
  CompactRegistry();
}

void World::ApplicationPause(bool paused) {
  World* const saved = detail::currentWorld;
  detail::currentWorld = this;
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c == nullptr || !c->enableCalled_) continue;
    SafeCall(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
  // A phone may end a paused app without another word: what waits to be saved goes now.
  if (paused && services_->commits) services_->commits->Flush();
  detail::currentWorld = saved;
}

void World::LogException(Component& c, const char* callback, const char* what) {
  ReportDeferredException(&c, callback, what);
}

// ---- routines --------------------------------------------------------------

Coroutine World::StartRoutine(Component& owner, Routine routine) {
  // Takes the frame over from `routine`, so each refusal below must destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
    log_.Write(LogLevel::Warning, "Routine not started: " + owner.gameObject().name + " is inactive");
    h.destroy();
    return {};
  }
  std::shared_ptr<LifeToken> self = h.promise().self;
  if (self && !self->alive) {
    h.destroy();
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = nextRoutineId_++;
  rec->handle = h;
  rec->owner = &owner;
  rec->self = std::move(self);
  RoutineRecord* r = rec.get();
  routines_.push_back(std::move(rec));
  // The first step runs at once, inside this call, so the routine may have ended by the time its
  // id is returned.
  Resume(*r);
  return Coroutine{r->id};
}

void World::Resume(RoutineRecord& r) {
  // The routine's own object and owner outlive its step: a DestroyImmediate inside waits for the step to end.
  HoldDestroys();
  ++r.executing;
  r.handle.resume();
  --r.executing;
  auto& promise = r.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      LogException(*r.owner, "routine", e.what());
    } catch (...) {
      LogException(*r.owner, "routine", "unknown exception");
    }
    promise.error = nullptr;
    r.stopped = true;
  }
  if (r.handle.done()) r.stopped = true;
  if (r.stopped) routinesEnded_ = true;
  if (r.stopped && r.executing == 0) {
    r.handle.destroy();
    r.handle = {};
  }
  ReleaseDestroys();
}

// Asked of every waiting routine every frame: inlined into the walk.
inline bool World::RoutineDue(const WaitState& w) const {
  if (clock_.frameCount <= w.beganFrame) return false;
  switch (w.kind) {
    case WaitState::Kind::None:
    case WaitState::Kind::Frame:
      return true;
    case WaitState::Kind::GameTime:
      return clock_.time + kTimeEpsilon + w.slack >= w.until;
    case WaitState::Kind::RealTime:
      return clock_.realtimeSinceStartup + kTimeEpsilon + w.slack >= w.until;
    case WaitState::Kind::Until:
      // The frame loop asks the predicate itself (see ResumeRoutines).
      return false;
    case WaitState::Kind::Routine:
      return !IsRoutineRunning(w.routineId);
  }
  return true;
}

void World::ResumeRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.ended()) {
      routinesEnded_ = true;
      continue;
    }
    if (!r.handle) continue;
    const WaitState& w = r.handle.promise().wait;
    bool due = false;
    if (w.kind == WaitState::Kind::Until && clock_.frameCount > w.beganFrame) {
      // A predicate whose owner has gone, or that threw, can no longer say when to go on.
      const std::optional<bool> holds = w.predicate.Call("routine wait");
      if (!holds) {
        EndRoutine(r);
        continue;
      }
      due = *holds;
    } else {
      due = RoutineDue(w);
    }
    if (due) Resume(r);
  }
  // Routines started by the ones resumed here may have ended too (their object gone).
  for (size_t i = n; i < routines_.size() && !routinesEnded_; ++i) routinesEnded_ = routines_[i]->ended();
  if (routinesEnded_) CleanupRoutines();
}

void World::CleanupRoutines() {
  routinesEnded_ = false;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) {
    if (!r->ended() || r->executing > 0) return false;
    if (r->handle) r->handle.destroy();
    return true;
  });
}

void World::EndRoutine(RoutineRecord& r) {
  r.stopped = true;
  routinesEnded_ = true;
  // A routine stopped from inside its own step is destroyed once that step returns.
  if (r.executing == 0 && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

template <class Match>
void World::StopRoutinesWhere(const Match& match) {
  for (auto& r : routines_) {
    if (!r->stopped && match(*r)) EndRoutine(*r);
  }
}

void World::StopRoutine(Coroutine routine) {
  StopRoutinesWhere([id = routine.id()](const RoutineRecord& r) { return r.id == id; });
}

void World::StopRoutinesOf(const Component& owner) {
  StopRoutinesWhere([&owner](const RoutineRecord& r) { return r.owner == &owner; });
}

// Matches by life token, not by owner: a routine may run on one object's member function while
// another component owns it.
void World::StopRoutinesOn(const Object& self) {
  StopRoutinesWhere([token = self.lifeToken().get()](const RoutineRecord& r) { return r.self.get() == token; });
}

bool World::IsRoutineRunning(uint64_t id) const {
  for (const auto& r : routines_) {
    if (r->id == id) return !r->ended();
  }
  return false;
}

size_t World::runningRoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->ended(); }));
}

WaitState& WaitState::Begin(Kind k) {
  kind = k;
  beganFrame = CurrentFrameForWaits();
  until = 0;
  slack = 0;
  // Only a wait for a predicate held one; the timed waits that follow each other need not touch it.
  if (predicate) predicate.reset();
  routineId = 0;
  return *this;
}

// These read whichever world is current, whereas RoutineDue compares with the clock of the world
// that runs the routine.
uint64_t CurrentFrameForWaits() { return World::current().clock().frameCount; }
double CurrentGameTimeForWaits() { return World::current().clock().time; }
double CurrentRealTimeForWaits() { return World::current().clock().realtimeSinceStartup; }
bool Coroutine::running() const { return id_ != 0 && World::current().IsRoutineRunning(id_); }

// ---- facades ---------------------------------------------------------------

void Time::SetTimeScale(float scale) { World::current().clock().timeScale = scale < 0 ? 0 : scale; }

// Needs a world to exist: World::current dereferences the pointer without a test.
int Screen::width() { return World::current().screen().width; }
int Screen::height() { return World::current().screen().height; }
float Screen::dpi() { return World::current().screen().dpi; }

}  // namespace hive
