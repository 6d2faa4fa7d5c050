#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {

// Per class: the per-frame calls it does not override (a bit per ComponentList::Id), learnt the
// first time its base version runs. Classes are the process's, so this is too.
std::unordered_map<std::type_index, uint8_t>& NotOverriddenByClass() {
  static auto* known = new std::unordered_map<std::type_index, uint8_t>();
  return *known;
}

// The scenes alive, in the order they were made, and the one whose work is running.
std::vector<Scene*>& LiveScenes() {
  static auto* live = new std::vector<Scene*>();
  return *live;
}

Scene*& RunningScene() {
  static Scene* running = nullptr;
  return running;
}

constexpr uint8_t Bit(ComponentList::Id list) {
  return static_cast<uint8_t>(1u << list);
}

}  // namespace

Scene* Scene::Active() {
  if (Scene* running = RunningScene()) {
    return running;
  }
  const std::vector<Scene*>& live = LiveScenes();
  return live.empty() ? nullptr : live.back();
}

void Scene::PublishActive() {
  Scene* active = Active();
  RunContext::MakeCurrent(active != nullptr ? &active->run_ : nullptr);
}

Scene::ActiveScope::ActiveScope(Scene& scene) : previous_(RunningScene()) {
  RunningScene() = &scene;
  PublishActive();
}

Scene::ActiveScope::~ActiveScope() {
  RunningScene() = previous_;
  PublishActive();
}

Scene::Scene() : run_(RunContext::Process().random), routines_(time_) {
  lists_[ComponentList::kAll].Reserve(1024);
  pendingStarts_.reserve(256);
  startBatch_.reserve(256);
  LiveScenes().push_back(this);
  PublishActive();
}

Scene::~Scene() {
  TearDown();
  std::vector<Scene*>& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  PublishActive();
}

void Scene::TearDown() {
  const ActiveScope active(*this);
  // OnDestroy handlers may make objects or move them about: every pass walks a copy of the top
  // level, and passes go on until one finds nothing left to destroy. Objects made now are never
  // created or started; they are destroyed with the rest. Nothing is freed until the end.
  tearingDown_ = true;
  std::vector<SceneObject*> snapshot;
  bool destroyedAny = true;
  while (destroyedAny) {
    destroyedAny = false;
    snapshot.clear();
    for (const auto& root : roots_) {
      snapshot.push_back(root.get());
    }
    for (SceneObject* object : snapshot) {
      destroyedAny = object->RunDestroy() || destroyedAny;
    }
  }
  roots_.clear();
  for (auto& list : systems_) {
    list.clear();
  }
  arrivals_.clear();
  // Swapped out first: a service going may still ask for another (one made now goes with the
  // scene).
  serviceCache_.clear();
  std::unordered_map<std::type_index, std::shared_ptr<void>> services;
  services.swap(services_);
  services.clear();
  serviceCache_.clear();
}

size_t Scene::NextServiceIndex() {
  static size_t next = 0;
  return next++;
}

void Scene::CacheService(size_t index, void* service) {
  if (serviceCache_.size() <= index) {
    serviceCache_.resize(index + 1, nullptr);
  }
  serviceCache_[index] = service;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  if (parent != nullptr) {
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    KeepRootRoom(1);
    roots_.push_back(std::move(object));
  }
  return ref;
}

void Scene::ReserveRootRoom(size_t count) {
  rootRoom_ += count;
  KeepRootRoom(0);
}

// Capacity for `more` top-level objects beyond those there, with the pools' room still free.
void Scene::KeepRootRoom(size_t more) {
  const size_t needed = roots_.size() + more + rootRoom_;
  if (roots_.capacity() < needed) {
    roots_.reserve(std::max(needed, roots_.capacity() * 2));
  }
}

void Scene::ReleaseRootRoom(size_t count) {
  rootRoom_ -= std::min(count, rootRoom_);
}

SceneObject& Scene::Build(std::string name, const TemplateLibrary::Builder& build,
                          SceneObject* parent) {
  const ActiveScope active(*this);
  SceneObject& root = CreateObject(std::move(name), parent);
  const bool nested = root.UnderConstruction();
  root.constructing_ = true;
  build(root);
  if (nested) {
    root.constructing_ = false;  // the outer build creates and enables everything
  } else {
    root.FinishConstruction();
  }
  return root;
}

SceneObject* Scene::Instantiate(const std::string& templateName, SceneObject* parent) {
  const TemplateLibrary::Builder* builder = templates_.Find(templateName);
  if (builder == nullptr) {
    Log::Error("unknown template \"" + templateName + "\"");
    return nullptr;
  }
  return &Build(templateName, *builder, parent);
}

void Scene::Register(Component* component) {
  const auto known = NotOverriddenByClass().find(std::type_index(typeid(*component)));
  const uint8_t skip = known == NotOverriddenByClass().end() ? 0 : known->second;
  for (ComponentList& list : lists_) {
    if ((skip & Bit(list.ListId())) == 0) {
      list.Add(component);
    }
  }
}

void Scene::NotOverridden(Component& component, ComponentList::Id list) {
  const std::type_index type(typeid(component));
  NotOverriddenByClass()[type] |= Bit(list);
  // Every instance of the class leaves the list now, in every scene: pooled and inactive ones
  // would never run the base version themselves.
  for (Scene* scene : LiveScenes()) {
    scene->DropClass(type, list);
  }
}

void Scene::DropClass(const std::type_index& type, ComponentList::Id id) {
  ComponentList& list = lists_[id];
  for (size_t i = 0; i < list.Size(); ++i) {
    Component* c = list.At(i);
    if (c != nullptr && std::type_index(typeid(*c)) == type) {
      list.Remove(c);
    }
  }
}

void Scene::ListCallable(const Component& component) {
  const bool callable = component.started_ && component.live_;
  for (ComponentList& list : lists_) {
    list.SetCallable(component, callable);
  }
}

void Scene::Unregister(Component* component) {
  for (ComponentList& list : lists_) {
    list.Remove(component);
  }
  if (component->startQueued_) {
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), component),
                         pendingStarts_.end());
    component->startQueued_ = false;
  }
}

void Scene::QueueStart(Component* component) {
  if (!component->startQueued_ && !tearingDown_) {
    component->startQueued_ = true;
    pendingStarts_.push_back(component);
  }
}

void Scene::RunStarts() {
  while (!pendingStarts_.empty()) {
    startBatch_.swap(pendingStarts_);
    for (Component* c : startBatch_) {
      c->startQueued_ = false;
      if (c->live_ && !c->started_ && !c->destroyed_) {
        c->started_ = true;
        ListCallable(*c);
        c->Start();
      }
    }
    startBatch_.clear();
  }
}

template <typename Fn>
void Scene::ForEachLive(ComponentList::Id id, Fn&& fn) {
  // New components may be added while walking: they are not started yet, so they are skipped.
  // While nothing comes, goes or changes, the walk takes the callable ones straight from the
  // list's index; from the first change on it goes on by looking at each entry.
  ComponentList& list = lists_[id];
  const std::vector<uint32_t>& index = list.CallableIndex();
  size_t next = 0;  // the first entry not yet looked at
  for (size_t k = 0; k < index.size() && !list.Changed(); ++k) {
    next = index[k] + size_t{1};
    fn(*list.At(index[k]));
  }
  if (!list.Changed()) {
    return;
  }
  for (size_t i = next; i < list.Size(); ++i) {
    if (list.Callable(i)) {
      fn(*list.At(i));
    }
  }
}

template <typename Fn>
void Scene::ForEachAwake(Fn&& fn) {
  const ComponentList& list = lists_[ComponentList::kAll];
  for (size_t i = 0; i < list.Size(); ++i) {
    Component* c = list.At(i);
    if (c != nullptr && c->awoken_ && !c->destroyed_ && c->owner_->ActiveInHierarchy()) {
      fn(*c);
    }
  }
}

void Scene::RunPhysics() {
  time_.physicsAccumulator_ += time_.deltaTime_;
  int steps = 0;
  while (time_.physicsAccumulator_ >= time_.fixedDeltaTime_ - 1e-7 && steps < kMaxPhysicsSteps) {
    time_.physicsAccumulator_ -= time_.fixedDeltaTime_;
    time_.fixedTime_ += time_.fixedDeltaTime_;
    ++time_.physicsSteps_;
    ++steps;
    time_.inFixedStep_ = true;
    ForEachLive(ComponentList::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    RunSystems(FramePhase::PhysicsStep);
    routines_.ResumePhysics();
    time_.inFixedStep_ = false;
    RunStarts();
  }
  if (steps == kMaxPhysicsSteps) {
    // Too far behind: drop what cannot be caught up rather than spiral.
    time_.physicsAccumulator_ =
        std::min(time_.physicsAccumulator_, static_cast<double>(time_.fixedDeltaTime_));
  }
}

void Scene::RunSystems(FramePhase phase) {
  // Over the systems there when the pass began, by rank: one made during the pass (a first
  // particle burst from a tween's completion) joins its place when the pass ends.
  steppingSystems_ = true;
  for (FrameSystem* system : systems_[static_cast<int>(phase)]) {
    if (system != nullptr) {
      system->StepFrame(time_);
    }
  }
  steppingSystems_ = false;
  SettleSystems();
}

void Scene::Step(float realDeltaSeconds) {
  const ActiveScope active(*this);
  inFrame_ = true;
  const float real = std::max(0.0f, realDeltaSeconds);
  time_.unscaledDeltaTime_ = real;
  time_.deltaTime_ = std::min(real, time_.maximumDeltaTime_) * time_.timeScale_ * time_.playSpeed_;
  time_.gameTime_ += time_.deltaTime_;
  time_.realTime_ += real;
  ++time_.frameCount_;

  RunStarts();
  RunPhysics();
  RunSystems(FramePhase::AfterPhysics);
  RunStarts();
  ForEachLive(ComponentList::kUpdate, [](Component& c) { c.Update(); });
  routines_.ResumeFrame();
  RunSystems(FramePhase::Tweens);
  ForEachLive(ComponentList::kLateUpdate, [](Component& c) { c.LateUpdate(); });
  RunDestructions();
  inFrame_ = false;
}

void Scene::ApplicationPause(bool paused) {
  const ActiveScope active(*this);
  ForEachAwake([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::ApplicationQuit() {
  const ActiveScope active(*this);
  ForEachAwake([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyQueued_ || object.destroying_) {
    return;
  }
  object.destroyQueued_ = true;
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyQueued_) {
    return;
  }
  component.destroyQueued_ = true;
  destroyComponents_.emplace_back(component);
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
  if (object.parent_ != nullptr) {
    return object.parent_->DetachChild(&object);
  }
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
  roots_.push_back(std::move(object));
}

void Scene::FlushDestroyed() {
  if (inFrame_) {
    Log::Error("FlushDestroyed called during a frame: destruction waits for the frame's end");
    assert(!"FlushDestroyed called during a frame");
    return;
  }
  const ActiveScope active(*this);
  RunDestructions();
}

// What goes is decided now, by the hierarchy as it stands: a queued object takes everything
// below it at this moment, whatever was moved in or out since Destroy. Entries are checked
// references, so one freed meanwhile (with an ancestor, or by a handler) is skipped.
void Scene::RunDestructions() {
  if (tearingDown_) {
    return;
  }
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>>& components = scratchComponents_;
    components.clear();
    components.swap(destroyComponents_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (c != nullptr && !c->owner_->IsDestroyed()) {
        DestroyComponentNow(*c);
      }
    }
    std::vector<Ref<SceneObject>>& objects = scratchObjects_;
    objects.clear();
    objects.swap(destroyObjects_);
    // Every OnDestroy of this round runs before anything is freed, as handlers may look at
    // one another's objects.
    for (const Ref<SceneObject>& ref : objects) {
      if (SceneObject* o = ref.Get()) {
        RunDestroyUntilSettled(*o);
      }
    }
    for (const Ref<SceneObject>& ref : objects) {
      SceneObject* o = ref.Get();
      if (o != nullptr && (o->parent_ == nullptr || !o->parent_->IsDestroyed())) {
        FreeObject(*o);
      }
    }
  }
  for (ComponentList& list : lists_) {
    list.CompactIfSparse();
  }
}

void Scene::DestroyComponentNow(Component& component) {
  component.RunDestroy();
  Unregister(&component);
  auto& list = component.owner_->components_;
  list.erase(
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; }));
}

void Scene::RunDestroyUntilSettled(SceneObject& object) {
  // Handlers may make objects under it or move some in while it goes: walk again until a walk
  // finds nothing new, so everything freed below has been disabled and destroyed.
  while (object.RunDestroy()) {
  }
}

void Scene::FreeObject(SceneObject& object) {
  RunDestroyUntilSettled(object);
  std::vector<SceneObject*>& stack = scratchStack_;
  stack.assign(1, &object);
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    for (auto& c : x->components_) {
      Unregister(c.get());
    }
    for (auto& child : x->children_) {
      stack.push_back(child.get());
    }
  }
  Detach(object);  // the returned owner frees the tree here
}

FrameSystem* Scene::SystemAt(FramePlace place) const {
  for (FrameSystem* system : systems_[static_cast<int>(place.phase)]) {
    if (system != nullptr && system->Place() == place) {
      return system;
    }
  }
  for (FrameSystem* system : arrivals_) {
    if (system->Place() == place) {
      return system;
    }
  }
  return nullptr;
}

void Scene::AddSystem(FrameSystem& system) {
  if (const FrameSystem* holder = SystemAt(system.Place())) {
    Log::Error("Scene: " + TypeName(typeid(system)) + " " +
               std::string(FrameSystem::kTakenPlaceNote) + " " + TypeName(typeid(*holder)) +
               " (phase " + std::to_string(static_cast<int>(system.Place().phase)) + ", rank " +
               std::to_string(system.Place().rank) + "); it is not stepped");
    return;
  }
  if (steppingSystems_) {
    arrivals_.push_back(&system);
    return;
  }
  PlaceSystem(system);
}

void Scene::PlaceSystem(FrameSystem& system) {
  std::vector<FrameSystem*>& list = systems_[static_cast<int>(system.Place().phase)];
  const auto at = std::upper_bound(
      list.begin(), list.end(), system.Place().rank,
      [](int rank, const FrameSystem* other) { return rank < other->Place().rank; });
  list.insert(at, &system);
}

void Scene::RemoveSystem(FrameSystem& system) {
  std::erase(arrivals_, &system);
  std::vector<FrameSystem*>& list = systems_[static_cast<int>(system.Place().phase)];
  const auto at = std::find(list.begin(), list.end(), &system);
  if (at == list.end()) {
    return;
  }
  if (steppingSystems_) {
    *at = nullptr;  // the pass walks this list: SettleSystems closes the gap
  } else {
    list.erase(at);
  }
}

std::vector<const FrameSystem*> Scene::SystemsIn(FramePhase phase) const {
  std::vector<const FrameSystem*> systems;
  for (const FrameSystem* system : systems_[static_cast<int>(phase)]) {
    if (system != nullptr) {
      systems.push_back(system);
    }
  }
  return systems;
}

void Scene::SettleSystems() {
  for (auto& list : systems_) {
    std::erase(list, nullptr);
  }
  for (FrameSystem* system : arrivals_) {
    PlaceSystem(*system);
  }
  arrivals_.clear();
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->name_ == name) {
      return root.get();
    }
  }
  for (const auto& root : roots_) {
    if (SceneObject* found = root->FindInDescendants(name)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace engine
