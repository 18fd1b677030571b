// The runtime root: loaded scenes and their objects, the frame loop and the systems
// (physics, input, tweens, drawing, audio) that components reach through it.
#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/project.h"

namespace vx {

class PhysicsWorld;
class Input;
class TweenManager;
class RenderSystem;
class AudioSystem;
class SettingsStore;

class Scene {
 public:
  explicit Scene(std::string n) : name(std::move(n)) {}
  std::string name;
  std::vector<std::unique_ptr<GameObject>> objects;  // every object, children included
  std::vector<GameObject*> Roots() const;
};

struct EngineOptions {
  std::string assetsDir;  // empty: the source tree's assets/
  bool headless = true;
  int width = 1280, height = 720;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;

  // The engine that components talk to; exactly one lives at a time. Time, Random, Log,
  // SettingsStore, the event bus and the service stand-ins all reach their state through it.
  // Inline: asked from everywhere, many times a frame.
  static Engine& Current() {
    assert(current_ && "no Engine is running");
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }

  const EngineOptions& options() const { return options_; }
  const ProjectSettings& project() const { return project_; }
  ProjectSettings& project() { return project_; }
  std::string AssetPath(const std::string& relative) const;

  // --- scenes ---
  // Loads the scene at the end of this frame: every object not marked to survive goes.
  void LoadScene(const std::string& name);
  // Loads at once; false (with the error logged) when the scene is unknown or malformed.
  bool LoadSceneNow(const std::string& name);
  bool SceneExists(const std::string& name) const;
  const std::string& activeSceneName() const;
  Scene& activeScene();
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Errors logged while the last scene was built (bad entries are skipped, not fatal).
  int lastLoadErrorCount() const { return lastLoadErrors_; }
  std::string ScenePath(const std::string& name) const { return AssetPath("scenes/" + name + ".json"); }
  // Called right before the objects of a scene are torn down for a scene change.
  std::function<void(const std::string& from, const std::string& to)> onSceneChanging;
  std::function<void(const std::string& name)> onSceneLoaded;

  // --- objects ---
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of the template assets/templates/<name>.json; nullptr (logged) when it is missing or bad.
  GameObject* Instantiate(const std::string& templateName, Vec2 position, Transform* parent = nullptr);
  // A copy of a live object with its children, components and field values.
  GameObject* Instantiate(GameObject& original, Vec2 position, Transform* parent = nullptr);
  // Destruction happens at the end of the frame; the object counts as dead at once.
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  GameObject* Find(std::string_view pathOrName) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    // Managers are asked for many times a frame, absent ones too: the answer holds as a
    // FindInterface answer does. The walk leaves the objects' own type answers alone, so that an
    // object is not filled with the kinds it lacks.
    static const size_t ids[2] = {NextLookupId(), NextLookupId()};
    return static_cast<T*>(Remembered(ids[includeInactive ? 1 : 0], [&]() -> T* {
      for (auto& scene : scenes_)
        for (auto& o : scene->objects) {
          if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
          // The object's first live T, as GetComponent would give it.
          for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
              if (includeInactive || c->enabled()) return t;
              break;
            }
        }
      return nullptr;
    }));
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& scene : scenes_)
      for (auto& o : scene->objects) {
        if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
          if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
      }
    return out;
  }
  // The first live, enabled component of an active object that implements the interface I: how a
  // lower layer reaches a manager built above it, without a slot that outlives the manager.
  template <class I>
  I* FindInterface() const {
    // Asked every frame by level objects: the answer holds until an object or component comes,
    // goes or is switched, or objects move between scenes.
    static const size_t id = NextLookupId();
    return static_cast<I*>(Remembered(id, [this]() -> I* {
      for (auto& scene : scenes_)
        for (auto& o : scene->objects) {
          if (!o->IsAlive() || !o->activeInHierarchy()) continue;
          for (auto& c : o->components())
            if (auto* i = dynamic_cast<I*>(c.get()); i && c->IsAlive() && c->enabled()) return i;
        }
      return nullptr;
    }));
  }
  // Calls fn for every live object of every loaded scene.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // --- the frame ---
  // Runs one frame of realDelta seconds: starts, physics steps, updates, routines, tweens, late updates.
  void Tick(float realDelta);
  long frame() const;

  // Game state that lives exactly as long as this engine (flags handed from one scene to the
  // next): made empty on first use, so two engines one after another share nothing.
  template <class T>
  T& State() {
    // A number per type, so the lookup is an index (many of these are reached every frame).
    static const size_t id = NextStateId();
    if (id < states_.size() && states_[id]) return *static_cast<T*>(states_[id].get());
    // Made before it is stored: a state may reach for others while it is made, growing the list.
    std::shared_ptr<void> made(new T(), [](void* p) { delete static_cast<T*>(p); });
    if (id >= states_.size()) states_.resize(id + 1);
    if (!states_[id]) states_[id] = std::move(made);
    return *static_cast<T*>(states_[id].get());
  }

  // The engine's copy of a value keyed by its address (see PerEngine), made from initial on first use.
  template <class T>
  T& Slot(const void* key, const T& initial) {
    auto& slot = slots_[key];
    if (!slot) slot = std::shared_ptr<void>(new T(initial), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

  // --- runtime state: each engine starts on its own, so two engines one after another share nothing ---
  GameClock& clock() { return clock_; }
  std::mt19937_64& random() { return random_; }  // seeded 1 at the start
  const std::shared_ptr<LogState>& log() const { return log_; }
  SettingsStore& settings() { return *settings_; }
  void InstallSettings(std::unique_ptr<SettingsStore> store);

  // --- systems ---
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
  TweenManager& tweens() { return *tweens_; }
  RenderSystem& render() { return *render_; }
  AudioSystem& audio() { return *audio_; }

  // Engine side: called by GameObject when a component or object is created in a running scene.
  void NotifyComponentAdded(Component* c);
  bool inSceneLoad() const { return loadingDepth_ > 0; }
  // True while a scene's objects are being torn down: contact callbacks are not sent then, so
  // no handler reaches for managers that are already gone.
  bool inSceneTeardown() const { return teardown_; }
  struct LoadScope {
    Engine& e;
    explicit LoadScope(Engine& en) : e(en) { ++e.loadingDepth_; }
    ~LoadScope() { --e.loadingDepth_; }
  };
  Scene& persistentScene() { return *scenes_.front(); }
  Scene* sceneForNewObjects();

 private:
  void CollectFrameLists();
  void RunStarts();
  void SplitPhases();
  template <class F>
  void ForPhase(std::vector<Component*>& list, unsigned phase, F&& fn);
  void FlushDestroyed();
  void DestroyNow(GameObject* o);
  void SwitchScene(const std::string& name);

  // Declared first so they go last: objects and systems log and store while they are torn down.
  GameClock clock_;
  std::mt19937_64 random_{1};
  std::shared_ptr<LogState> log_;
  std::unique_ptr<SettingsStore> settings_;

  EngineOptions options_;
  ProjectSettings project_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] holds the objects that survive scene changes
  std::string pendingScene_;
  static inline Engine* current_ = nullptr;
  int loadingDepth_ = 0;
  int lastLoadErrors_ = 0;
  bool teardown_ = false;
  struct DelayedDestroy {
    Ref<GameObject> object;
    float at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyStack_;  // Destroy's walk of the subtree, kept between calls
  // Reused every frame, so a frame allocates nothing: started components, components due to
  // start, and every live component of an active object (routines run even when disabled).
  std::vector<Component*> frameList_, startList_, routineList_;
  // Where in routineList_ the components with routines or delayed calls stand, as of the timers
  // epoch timedEpoch_ and the lists' collection timedListsCollected_; the frame ticks only those.
  std::vector<size_t> timedList_;
  unsigned long timedEpoch_ = 0, timedListsCollected_ = 0, listsCollected_ = 0;
  void TickTimers();
  void TickTimersOf(Component* c);
  // frameList_ split by hook, without the components whose class leaves that hook empty.
  std::vector<Component*> fixedList_, updateList_, lateList_;
  bool phaseLearned_ = false;  // a component was found to leave a hook empty: split again
  unsigned long splitEpoch_ = 0;  // listsEpoch_ when the phase lists were split
  unsigned long listsEpoch_ = 0;  // the structure epoch the lists were collected at
  bool destroyedSinceFlush_ = false;

  static size_t NextStateId();
  static size_t NextLookupId();
  struct Lookup {
    unsigned long structure = 0, scenes = 0;
    void* found = nullptr;
  };
  mutable std::vector<Lookup> lookups_;  // FindInterface's and FindObjectOfType's answers, by type
  // The answer kept under id until an object or component comes, goes or is switched, or objects
  // move between scenes; walk() finds it afresh.
  template <class F>
  void* Remembered(size_t id, F&& walk) const {
    if (id >= lookups_.size()) lookups_.resize(id + 1);
    if (Lookup& l = lookups_[id]; l.structure == GameObject::structureEpoch() && l.scenes == scenesEpoch_) return l.found;
    void* found = walk();
    lookups_[id] = {GameObject::structureEpoch(), scenesEpoch_, found};
    return found;
  }
  unsigned long scenesEpoch_ = 1;        // bumped when a scene is replaced or objects change scene
  std::vector<std::shared_ptr<void>> states_;  // by State's type number
  std::unordered_map<const void*, std::shared_ptr<void>> slots_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<AudioSystem> audio_;
};

}  // namespace vx
