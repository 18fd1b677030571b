#include "platform/engine.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/scene_loader.h"
#include "platform/settings_store.h"
#include "platform/tween.h"

namespace vx {

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects)
    if (!o->transform().parent() && o->IsAlive()) out.push_back(o.get());
  return out;
}

Engine::Engine(EngineOptions options)
    : log_(std::make_shared<LogState>()), settings_(SettingsStore::InMemory()), options_(std::move(options)) {
  assert(!current_ && "only one Engine may live at a time");
  current_ = this;
  Time::running_ = &clock_;
  lookups_.reserve(256);  // so that a first lookup in play allocates nothing
  if (options_.assetsDir.empty()) options_.assetsDir = VEXLOR_SOURCE_ASSETS;
  std::string projectFile = AssetPath("project.json");
  if (std::filesystem::exists(projectFile)) project_.Load(projectFile);
  else project_ = ProjectSettings::Defaults();
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  scenes_.push_back(std::make_unique<Scene>(""));
  physics_ = std::make_unique<PhysicsWorld>(*this);
  input_ = std::make_unique<Input>();
  tweens_ = std::make_unique<TweenManager>();
  render_ = std::make_unique<RenderSystem>(*this);
  audio_ = std::make_unique<AudioSystem>(options_.headless);
}

Engine::~Engine() {
  // Objects go first, while the systems they unregister from still exist.
  teardown_ = true;
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    for (auto& o : (*it)->objects)
      if (o->IsAlive()) DestroyNow(o.get());
    (*it)->objects.clear();
  }
  tweens_.reset();
  render_.reset();
  physics_.reset();
  audio_.reset();
  input_.reset();
  // Moved out first, so a state that reaches for another while it goes gets a fresh one.
  auto states = std::move(states_);
  states.clear();
  settings_.reset();
  current_ = nullptr;
  Time::running_ = nullptr;
}

void Engine::InstallSettings(std::unique_ptr<SettingsStore> store) {
  assert(store);
  settings_ = std::move(store);
}

std::string Engine::AssetPath(const std::string& rel) const { return options_.assetsDir + "/" + rel; }

long Engine::frame() const { return clock_.frameCount; }

size_t Engine::NextStateId() {
  static size_t next = 0;
  return next++;
}

size_t Engine::NextLookupId() {
  static size_t next = 0;
  return next++;
}

// ---------------- scenes ----------------

bool Engine::SceneExists(const std::string& name) const {
  return std::filesystem::exists(AssetPath("scenes/" + name + ".json"));
}

const std::string& Engine::activeSceneName() const { return scenes_.back()->name; }
Scene& Engine::activeScene() { return *scenes_.back(); }
Scene* Engine::sceneForNewObjects() { return scenes_.back().get(); }

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

bool Engine::LoadSceneNow(const std::string& name) {
  if (!SceneExists(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no file " + AssetPath("scenes/" + name + ".json"));
    return false;
  }
  SwitchScene(name);
  auto scene = std::make_unique<Scene>(name);
  Scene& s = *scene;
  scenes_.back() = std::move(scene);
  ++scenesEpoch_;
  SceneLoader loader(*this);
  int errorsBefore = Log::ErrorCount();
  bool ok = loader.LoadSceneFile(AssetPath("scenes/" + name + ".json"), s);
  lastLoadErrors_ = Log::ErrorCount() - errorsBefore;
  // Awake/OnEnable run once the whole scene exists, so references are resolved.
  // Objects marked to survive move to the persistent scene first; they are activated with the rest.
  std::vector<GameObject*> built;
  built.reserve(s.objects.size());
  for (auto& o : s.objects) built.push_back(o.get());
  for (GameObject* o : built)
    if (o->dontDestroyOnLoad && !o->transform().parent()) DontDestroyOnLoad(o);
  for (GameObject* o : built) o->Activate();
  if (onSceneLoaded) onSceneLoaded(name);
  return ok;
}

void Engine::SwitchScene(const std::string& name) {
  if (onSceneChanging) onSceneChanging(activeSceneName(), name);
  Scene& old = *scenes_.back();
  teardown_ = true;
  for (auto& o : old.objects)
    if (o->IsAlive() && !o->transform().parent()) DestroyNow(o.get());
  teardown_ = false;
  old.objects.clear();
  FlushDestroyed();
}

// ---------------- objects ----------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  Scene* s = parent ? parent->gameObject().scene() : sceneForNewObjects();
  s->objects.push_back(std::make_unique<GameObject>(std::move(name), s));
  GameObject* o = s->objects.back().get();
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec2 position, Transform* parent) {
  Scene* s = parent ? parent->gameObject().scene() : sceneForNewObjects();
  size_t first = s->objects.size();
  SceneLoader loader(*this);
  GameObject* o = loader.BuildTemplate(templateName, *s, parent);
  if (!o) return nullptr;
  o->transform().SetPosition(position);
  for (size_t i = first; i < s->objects.size(); ++i) s->objects[i]->Activate();
  return o;
}

GameObject* Engine::Instantiate(GameObject& original, Vec2 position, Transform* parent) {
  Scene* s = parent ? parent->gameObject().scene() : sceneForNewObjects();
  size_t first = s->objects.size();
  SceneLoader loader(*this);
  GameObject* o = loader.BuildObject(SceneLoader::Serialize(original), "copy of " + original.name, *s, parent);
  if (!o) return nullptr;
  o->transform().SetPosition(position);
  for (size_t i = first; i < s->objects.size(); ++i) s->objects[i]->Activate();
  return o;
}

void Engine::NotifyComponentAdded(Component* c) {
  // The frame's lists keep room for every component there is, so one switching on in play (a
  // pooled copy) joins them without allocating.
  if (size_t n = GameObject::componentCount(); routineList_.capacity() < n) {
    n = std::max(n, 2 * routineList_.capacity());
    for (auto* list : {&frameList_, &startList_, &routineList_, &fixedList_, &updateList_, &lateList_}) list->reserve(n);
    timedList_.reserve(n);
    destroyStack_.reserve(n);
  }
  if (inSceneLoad()) return;  // the load activates everything at its end
  GameObject& o = c->gameObject();
  if (!o.activeInHierarchy()) return;
  if (!c->awoken) {
    c->awoken = true;
    c->Awake();
  }
  if (c->IsAlive() && c->enabled() && !c->enabledCalled && o.activeInHierarchy()) {
    c->enabledCalled = true;
    c->OnEnable();
  }
}

void Engine::Destroy(GameObject* o, float delay) {
  if (!o) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(o), clock_.time + delay});
    return;
  }
  if (o->destroyRequested) return;
  destroyedSinceFlush_ = true;
  // Children go with their parent. One stack kept for every call; a hook that destroys more
  // works above its caller's part of it.
  auto& stack = destroyStack_;
  const size_t base = stack.size();
  stack.push_back(o);
  while (stack.size() > base) {
    GameObject* x = stack.back();
    stack.pop_back();
    if (x->destroyRequested) continue;
    bool wasActive = x->activeInHierarchy();
    x->destroyRequested = true;
    for (auto& c : x->components()) {
      if (!c->IsAlive()) continue;
      c->StopAllCoroutines();
      if (wasActive && c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
      }
      if (c->awoken) c->OnDestroy();
    }
    for (auto* ch : x->transform().children()) stack.push_back(&ch->gameObject());
  }
  stack.push_back(o);
  while (stack.size() > base) {
    GameObject* x = stack.back();
    stack.pop_back();
    for (auto& c : x->components()) c->MarkDestroyed();
    x->MarkDestroyed();
    for (auto* ch : x->transform().children()) stack.push_back(&ch->gameObject());
  }
}

void Engine::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  if (c->enabledCalled) {
    c->enabledCalled = false;
    c->OnDisable();
  }
  if (c->awoken) c->OnDestroy();
  c->StopAllCoroutines();
  c->CancelInvoke();
  c->MarkDestroyed();
  destroyedSinceFlush_ = true;
}

void Engine::DestroyNow(GameObject* o) { Destroy(o); }

void Engine::FlushDestroyed() {
  if (!destroyedSinceFlush_) return;
  destroyedSinceFlush_ = false;
  for (auto& scene : scenes_) {
    auto& objs = scene->objects;
    objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto& o) { return !o->IsAlive(); }), objs.end());
    for (auto& o : objs) o->RemoveDeadComponents();
  }
}

void Engine::DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  Transform* root = &o->transform();
  while (root->parent()) root = root->parent();
  GameObject* r = &root->gameObject();
  r->dontDestroyOnLoad = true;
  Scene* from = r->scene();
  Scene* to = scenes_.front().get();
  if (from == to) return;
  std::vector<GameObject*> moving;
  std::vector<GameObject*> stack{r};
  while (!stack.empty()) {
    GameObject* x = stack.back();
    stack.pop_back();
    moving.push_back(x);
    for (auto* ch : x->transform().children()) stack.push_back(&ch->gameObject());
  }
  for (GameObject* x : moving) {
    auto it = std::find_if(from->objects.begin(), from->objects.end(), [&](auto& p) { return p.get() == x; });
    if (it == from->objects.end()) continue;
    to->objects.push_back(std::move(*it));
    from->objects.erase(it);
    x->MoveToScene(to);
  }
  ++scenesEpoch_;
}

GameObject* Engine::Find(std::string_view path) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (auto& o : (*it)->objects) {
      if (!o->IsAlive() || !o->activeInHierarchy()) continue;
      if (path.find('/') == std::string_view::npos) {
        if (o->name == path) return o.get();
      } else if (!o->transform().parent()) {
        size_t slash = path.find('/');
        if (o->name == path.substr(0, slash))
          if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
      }
    }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& s : scenes_)
    for (auto& o : s->objects)
      if (o->IsAlive() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  return out;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  for (auto& s : scenes_)
    for (size_t i = 0; i < s->objects.size(); ++i)
      if (s->objects[i]->IsAlive()) fn(*s->objects[i]);
}

// ---------------- the frame ----------------

void Engine::CollectFrameLists() {
  // Nothing came into play or was destroyed since: the lists stand. What went out of play meanwhile
  // is still in them, in its place, and skipped.
  if (listsEpoch_ == GameObject::playEpoch()) return;
  listsEpoch_ = GameObject::playEpoch();
  ++listsCollected_;
  startList_.clear();
  frameList_.clear();
  routineList_.clear();
  for (auto& s : scenes_)
    for (auto& o : s->objects) {
      if (!o->IsAlive() || !o->activeInHierarchy()) continue;
      for (auto& c : o->components()) {
        if (!c->IsAlive()) continue;
        routineList_.push_back(c.get());
        if (!c->enabled() || !c->awoken) continue;
        (c->started ? frameList_ : startList_).push_back(c.get());
      }
    }
}

void Engine::RunStarts() {
  for (size_t i = 0; i < startList_.size(); ++i) {
    Component* c = startList_[i];
    if (!c->IsAlive() || c->started || !c->isActiveAndEnabled()) continue;
    c->started = true;
    c->Start();
  }
}

void Engine::SplitPhases() {
  fixedList_.clear();
  updateList_.clear();
  lateList_.clear();
  for (Component* c : frameList_) {
    if (!(c->unusedPhases & Component::kFixedUpdatePhase)) fixedList_.push_back(c);
    if (!(c->unusedPhases & Component::kUpdatePhase)) updateList_.push_back(c);
    if (!(c->unusedPhases & Component::kLateUpdatePhase)) lateList_.push_back(c);
  }
  phaseLearned_ = false;
}

template <class F>
void Engine::ForPhase(std::vector<Component*>& list, unsigned phase, F&& fn) {
  // One list per phase serves the whole frame: components added during the frame start next
  // frame anyway, and anything disabled or destroyed meanwhile is skipped here.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->IsAlive() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    fn(c);
    if (c->unusedPhases & phase) phaseLearned_ = true;
  }
}

void Engine::TickTimersOf(Component* c) {
  if (!c->hasTimers() || !c->IsAlive() || !c->gameObject().activeInHierarchy()) return;
  c->TickInvokes();
  if (c->IsAlive()) c->TickRoutines();
}

// Ticks routineList_ in order, visiting only the components that had timers when the list of
// them was made. One that gets its first timer meanwhile ends the shortcut: the rest of the frame
// walks every component after the current one, as a full walk would have reached it.
void Engine::TickTimers() {
  const unsigned long epoch = Component::timersEpoch();
  if (timedEpoch_ != epoch || timedListsCollected_ != listsCollected_) {
    timedList_.clear();
    // Room for all of them, taken when the component list itself grows.
    if (timedList_.capacity() < routineList_.size()) timedList_.reserve(routineList_.capacity());
    for (size_t i = 0; i < routineList_.size(); ++i)
      if (routineList_[i]->hasTimers()) timedList_.push_back(i);
    timedEpoch_ = epoch;
    timedListsCollected_ = listsCollected_;
  }
  size_t idle = 0;
  for (size_t k = 0; k < timedList_.size(); ++k) {
    Component* c = routineList_[timedList_[k]];
    if (!c->hasTimers()) ++idle;
    TickTimersOf(c);
    if (Component::timersEpoch() != epoch) {
      for (size_t i = timedList_[k] + 1; i < routineList_.size(); ++i) TickTimersOf(routineList_[i]);
      timedEpoch_ = 0;
      return;
    }
  }
  // Components whose timers all ran out: drop them from the list once they are the most of it.
  if (idle * 2 > timedList_.size()) timedEpoch_ = 0;
}

void Engine::Tick(float realDelta) {
  int steps = clock_.BeginFrame(realDelta);
  input_->BeginFrame(clock_.frameCount);
  CollectFrameLists();
  RunStarts();
  // Started this frame: they join the phases at once, as they would in a fresh list.
  for (Component* c : startList_)
    if (c->started && c->IsAlive()) frameList_.push_back(c);
  // Next frame they take their place in object order, as a fresh list has them.
  if (!startList_.empty()) listsEpoch_ = 0;
  if (phaseLearned_ || listsEpoch_ != splitEpoch_ || !startList_.empty()) {
    SplitPhases();
    splitEpoch_ = listsEpoch_;
  }
  for (int i = 0; i < steps; ++i) {
    clock_.EnterFixedStep();
    ForPhase(fixedList_, Component::kFixedUpdatePhase, [](Component* c) { c->FixedUpdate(); });
    physics_->Step(GameClock::kFixedDeltaTime);
    clock_.LeaveFixedStep();
  }
  ForPhase(updateList_, Component::kUpdatePhase, [](Component* c) { c->Update(); });
  // Routines and delayed calls run after Update, even on disabled components (as the engine does);
  // deactivating the object stops them.
  TickTimers();
  tweens_->Update(clock_.deltaTime, clock_.unscaledDeltaTime);
  ForPhase(lateList_, Component::kLateUpdatePhase, [](Component* c) { c->LateUpdate(); });
  input_->EndFrame();

  for (auto& d : delayedDestroys_)
    if (d.object && clock_.time >= d.at) Destroy(d.object.Get());
  std::erase_if(delayedDestroys_, [](auto& d) { return !d.object || d.object->destroyRequested; });
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(next);
  }
}

}  // namespace vx
