/*
 * Swaps whole scenes at the end of a frame and builds object trees from templates. LoadScene and
 * LoadSceneAsync only check the index and record the request; EndOfFrame carries it out, a direct
 * load first, then one step of the oldest background load. A background scene is built into
 * staged_ while stagedComponents_ collects for it, and ActivateStaged later makes it active and
 * hands that list to the world. Persistent roots sit in a scene of their own, which a switch
 * leaves alone.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace hive {

SceneSystem::SceneSystem(World& world) : world_(world) { persistent_.name = "DontDestroyOnLoad"; }

SceneSystem::~SceneSystem() {
  if (active_) DestroyRoots(*active_);
  if (staged_) DestroyRoots(*staged_);
  DestroyRoots(persistent_);
}

// Rereads the list on each turn, so roots added or removed during a destruction are still handled.
// The loop ends only because DestroyNow takes the root out of roots_.
void SceneSystem::DestroyRoots(Scene& scene) {
  while (!scene.roots_.empty()) world_.DestroyNow(*scene.roots_.back());
}

void SceneSystem::SetBuildList(std::vector<SceneBuilder> scenes) { builds_ = std::move(scenes); }

int SceneSystem::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < builds_.size(); ++i) {
    if (builds_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Scene& SceneSystem::active() {
  if (!active_) {
    active_ = std::make_unique<Scene>();
    active_->name = "Untitled";
  }
  return *active_;
}

// IndexOf's -1 for an unknown name fails here as well, so the overloads that take a name need no
// test of their own.
bool SceneSystem::CheckIndex(int buildIndex, std::string_view what) {
  if (buildIndex >= 0 && buildIndex < static_cast<int>(builds_.size())) return true;
  world_.log().Write(LogLevel::Error,
                     "Scene '" + std::string(what) + "' couldn't be loaded because it is not in the build list");
  return false;
}

bool SceneSystem::LoadScene(std::string_view name) {
  const int index = IndexOf(name);
  if (!CheckIndex(index, name)) return false;
  // A later request in the same frame overwrites this one; only the last is carried out.
  pendingLoad_ = index;
  return true;
}

bool SceneSystem::LoadScene(int buildIndex) {
  if (!CheckIndex(buildIndex, std::to_string(buildIndex))) return false;
  pendingLoad_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name) {
  const int index = IndexOf(name);
  if (!CheckIndex(index, name)) return nullptr;
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex) {
  if (!CheckIndex(buildIndex, std::to_string(buildIndex))) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  // At least one frame, because EndOfFrame stages the scene only when a decrement brings the count
  // to zero.
  async_.push_back({op, std::max(1, asyncLoadFrames)});
  return op;
}

void SceneSystem::LoadNow(int buildIndex) {
  if (CheckIndex(buildIndex, std::to_string(buildIndex))) Switch(buildIndex);
}

void SceneSystem::MoveToPersistent(GameObject& object) {
  GameObject* root = &object;
  if (root->parent() != nullptr) {
    world_.log().Write(LogLevel::Warning, "DontDestroyOnLoad only works for root objects: " + object.name);
    while (root->parent() != nullptr) root = root->parent();
  }
  Scene* from = root->scene();
  if (from == &persistent_ || from == nullptr) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  // Ownership moves across before the erase, which then drops just an empty pointer; the object
  // keeps its address.
  persistent_.roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  Transform::AssignScene(*root, &persistent_);
}

void SceneSystem::EndOfFrame() {
  if (pendingLoad_ >= 0) {
    // Cleared before the switch, so a LoadScene called from the new scene's builder stays pending
    // for the next EndOfFrame.
    const int index = std::exchange(pendingLoad_, -1);
    Switch(index);
  }
  if (async_.empty()) return;
  PendingAsync& p = async_.front();
  if (p.framesLeft > 0) {
    --p.framesLeft;
    // With asyncLoadFrames at 6, the first step leaves 5 frames and gives 0.9 * (1 - 5/6) = 0.15;
    // the sixth leaves 0 and gives 0.9.
    p.op->progress =
        0.9f * (1.0f - static_cast<float>(p.framesLeft) / static_cast<float>(std::max(1, asyncLoadFrames)));
    // The scene is ready when the load says so.
    if (p.framesLeft == 0) Stage(p.op->buildIndex);
  }
  // Also reached on later frames: while activation is held, the finished load stays at the front
  // and keeps those behind it waiting.
  if (p.framesLeft == 0 && p.op->allowSceneActivation) {
    // Holds the operation past the erase, which destroys the queue entry and leaves `p` dangling.
    std::shared_ptr<AsyncOperation> op = p.op;
    async_.erase(async_.begin());
    ActivateStaged();
    op->progress = 1.0f;
    op->isDone = true;
    op->completed.Invoke();
  }
}

void SceneSystem::Switch(int buildIndex) {
  if (active_) DestroyRoots(*active_);
  // In place before the builder runs, because buildTarget falls back to the active scene for
  // objects made without a parent.
  active_ = std::make_unique<Scene>();
  world_.BeginBuild();
  Build(*active_, buildIndex);
  world_.EndBuild();
}

void SceneSystem::Build(Scene& scene, int buildIndex) {
  scene.name = builds_[static_cast<size_t>(buildIndex)].name;
  scene.buildIndex = buildIndex;
  // A builder that throws keeps the objects it had already made, and the caller still reaches
  // EndBuild.
  try {
    builds_[static_cast<size_t>(buildIndex)].build(scene);
  } catch (const std::exception& e) {
    world_.log().Write(LogLevel::Error, "Building scene '" + scene.name + "' failed: " + e.what());
  }
}

void SceneSystem::Stage(int buildIndex) {
  staged_ = std::make_unique<Scene>();
  stagedComponents_.clear();
  // From here until it is reset, buildTarget returns the staged scene, so parentless objects stay
  // out of the running one.
  building_ = staged_.get();
  world_.staging_ = &stagedComponents_;
  world_.BeginBuild();
  Build(*staged_, buildIndex);
  world_.EndBuild();
  world_.staging_ = nullptr;
  building_ = nullptr;
}

void SceneSystem::ActivateStaged() {
  if (active_) DestroyRoots(*active_);
  active_ = std::move(staged_);
  std::vector<Ref<Component>> waiting;
  // Empties the member before the components are adopted, so the list is free for another staging.
  waiting.swap(stagedComponents_);
  world_.AdoptStaged(waiting);
}

// ---- facades ---------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) { World::current().scenes().LoadScene(name); }
void SceneManager::LoadScene(int buildIndex) { World::current().scenes().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return World::current().scenes().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return World::current().scenes().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() { return World::current().scenes().active(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::current().scenes().buildList().size()); }

namespace {
GameObject* Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  World& world = World::current();
  if (!t) {
    world.log().Write(LogLevel::Error, "Instantiate: template '" + t.name + "' is empty");
    return nullptr;
  }
  world.BeginBuild();
  GameObject* go = world.CreateGameObject(t.name, parent);
  try {
    t.build(*go);
  } catch (const std::exception& e) {
    world.log().Write(LogLevel::Error, "Building template '" + t.name + "' failed: " + e.what());
  }
  // Applied after the builder, so a given world pose overrides the one the template set, and
  // before the build closes.
  if (position != nullptr) go->transform().SetPosition(*position);
  if (rotation != nullptr) go->transform().SetRotation(*rotation);
  world.EndBuild();
  return go;
}
}  // namespace

GameObject* Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr, nullptr); }
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(t, parent, &position, &rotation);
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
  return World::current().CreateGameObject(std::move(name), parent);
}
void Destroy(GameObject* object, float delay) { World::current().Destroy(object, delay); }
void Destroy(Component* component, float delay) { World::current().Destroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) {
  if (object != nullptr) World::current().scenes().MoveToPersistent(*object);
}

}  // namespace hive
