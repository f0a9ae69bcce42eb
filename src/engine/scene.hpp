#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.hpp"
#include "engine/game_object.hpp"

namespace hive {

class World;

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class World;
  friend class SceneSystem;
  friend class Transform;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene of the build list: a name and the function that fills the scene
// with its objects, the way a scene editor's file would.
struct SceneBuilder {
  std::string name;
  std::function<void(Scene&)> build;
};

// A background scene load. It reports progress up to 0.9, which it reaches on
// the frame its scene has been built beside the running one, and then waits
// while activation is held; once allowed, the built scene replaces the loaded
// ones at the end of that frame, wakes, and the operation is done.
class AsyncOperation {
 public:
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  Event<> completed;

 private:
  friend class SceneSystem;
  int buildIndex = -1;
};

class SceneSystem {
 public:
  explicit SceneSystem(World& world);
  ~SceneSystem();

  void SetBuildList(std::vector<SceneBuilder> scenes);
  const std::vector<SceneBuilder>& buildList() const { return builds_; }
  int IndexOf(std::string_view name) const;

  // Replace every loaded scene at the end of the frame. A scene that is not
  // in the build list logs an error and changes nothing.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads at once; for hosts starting the first scene and for tests.
  void LoadNow(int buildIndex);

  Scene& active();
  Scene& persistent() { return persistent_; }
  // Where an object made without a parent goes: the scene a background load is building, else the
  // active one.
  Scene& buildTarget() { return building_ != nullptr ? *building_ : active(); }
  void MoveToPersistent(GameObject& root);

  // Frames a background load takes to reach 0.9. Background loads run one at a time, in the order
  // they were asked for.
  int asyncLoadFrames = 6;

  void EndOfFrame();

 private:
  void Switch(int buildIndex);
  // Runs the scene's builder into `scene`.
  void Build(Scene& scene, int buildIndex);
  // Builds a background load's scene without waking it: its objects are made, nothing of them runs.
  void Stage(int buildIndex);
  // Replaces the loaded scenes with the staged one and wakes its objects, as a direct load would.
  void ActivateStaged();
  void DestroyRoots(Scene& scene);
  bool CheckIndex(int buildIndex, std::string_view what);

  World& world_;
  std::vector<SceneBuilder> builds_;
  std::unique_ptr<Scene> active_;
  Scene persistent_;
  int pendingLoad_ = -1;
  struct PendingAsync {
    std::shared_ptr<AsyncOperation> op;
    int framesLeft = 0;
  };
  std::vector<PendingAsync> async_;
  std::unique_ptr<Scene> staged_;
  std::vector<Ref<Component>> stagedComponents_;
  Scene* building_ = nullptr;
};

// The game's view of the current world's scenes.
struct SceneManager {
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
};

// A template builds an object tree under a fresh root, like a prefab.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds the template under `parent` with the root's local pose as the
// template set it; the tree's Awake and OnEnable run before this returns.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// As above, with the root placed at a world position and rotation.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  GameObject* go = Instantiate(t, position, rotation, parent);
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// Creates an empty object in the active scene, or under a parent.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
// Destroys at the end of the frame, or once `delay` seconds of game time have passed.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

}  // namespace hive
