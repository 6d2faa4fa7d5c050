#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/RunContext.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

// Owns the scene objects and runs the frame. One frame (Step), in this order:
//   1. components enabled since the last frame get Start
//   2. physics steps due (fixed 0.02 s of game time each, at most kMaxPhysicsSteps a frame):
//      component FixedUpdate, then FramePhase::PhysicsStep systems (trigger contacts), then
//      routines waiting for a physics step
//   3. FramePhase::AfterPhysics systems (navigation)
//   4. Update of every started, active and enabled component
//   5. timed routines whose wait is over
//   6. FramePhase::Tweens systems (tweens, then animators, then particles)
// The systems of a phase run by the rank of their place (FramePlaces), not by when they were made.
//   7. LateUpdate
//   8. deferred destruction of what was destroyed during the frame
//
// The active scene (Active()) is the one whose Step, Build, application callbacks, flush or
// teardown is running; between those, the one made last of the scenes alive. It is where the
// game's static access points lead (the ad manager's Instance(), the vibration switch, ...), and
// its RunContext is the current one: every scene draws from its own random source.
class Scene {
 public:
  static constexpr int kMaxPhysicsSteps = 8;

  // The active scene (above); null when no scene lives.
  static Scene* Active();

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new, empty object; its components are created and enabled as they are added.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new object tree filled by `build`: every component exists before any of them is created
  // (Awake) and enabled; all are started before their first frame step.
  SceneObject& Build(std::string name, const TemplateLibrary::Builder& build,
                     SceneObject* parent = nullptr);
  // Build() from a named template; nullptr (and a log line) when the name is unknown.
  SceneObject* Instantiate(const std::string& templateName, SceneObject* parent = nullptr);

  // Destruction is deferred to the end of the frame (the next frame's end when called between
  // frames): until then the object is still there; afterwards every Ref to it reads as null.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  void Step(float realDeltaSeconds);
  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // The first object with that name, top level first, then depth first; active or not.
  SceneObject* Find(std::string_view name) const;
  size_t RootCount() const { return roots_.size(); }
  // Room at the top level for `count` pooled objects that leave their parent while in use (a
  // shell flies in world space): moving one of them to the top allocates nothing. Given back
  // with ReleaseRootRoom when the pool goes.
  void ReserveRootRoom(size_t count);
  void ReleaseRootRoom(size_t count);
  SceneObject& Root(size_t index) const { return *roots_[index]; }
  template <typename T>
  T* FindComponent() const {
    for (const auto& root : roots_) {
      if (T* found = root->GetComponentInChildren<T>(true)) {
        return found;
      }
    }
    return nullptr;
  }

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }
  TemplateLibrary& Templates() { return templates_; }
  // Per-scene services (tween engine, navigation, ...): one instance of each type, made on first
  // use with the scene as its only constructor argument and destroyed after every object.
  // A service once made is found by a number its type draws on first use, without a lookup.
  template <typename T>
  T& Service() {
    const size_t index = ServiceIndex<T>();
    if (index < serviceCache_.size() && serviceCache_[index] != nullptr) {
      return *static_cast<T*>(serviceCache_[index]);
    }
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_shared<T>(*this);
    }
    CacheService(index, slot.get());
    return *static_cast<T*>(slot.get());
  }
  template <typename T>
  T* FindService() const {
    const size_t index = ServiceIndex<T>();
    if (index < serviceCache_.size() && serviceCache_[index] != nullptr) {
      return static_cast<T*>(serviceCache_[index]);
    }
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Joins `system` at its place. A place holds one system: a second one that claims a taken
  // place is not added, and one error line (with FrameSystem::kTakenPlaceNote) names both.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  // The systems of `phase` in the order they run (tests).
  std::vector<const FrameSystem*> SystemsIn(FramePhase phase) const;
  bool InFrame() const { return inFrame_; }
  // How many components the scene calls for that purpose (tests and benchmarks).
  size_t ListedFor(ComponentList::Id list) const { return lists_[list].Live(); }
  // Carries out pending destructions now, between frames (the end of every frame does it).
  // Called during a frame it would pull components out from under the frame's walk: debug
  // builds stop there, others log one line and leave the destructions to the frame's end.
  void FlushDestroyed();

 private:
  friend class SceneObject;
  friend class Component;

  void Register(Component* component);
  void Unregister(Component* component);
  // A base FixedUpdate, Update or LateUpdate ran: that class does not override it.
  void NotOverridden(Component& component, ComponentList::Id list);
  // The component's lists learn whether it is callable (started, active and enabled) now.
  void ListCallable(const Component& component);
  // Takes every component of `type` off `list` (the class does not override that call).
  void DropClass(const std::type_index& type, ComponentList::Id list);
  void QueueStart(Component* component);
  void RunStarts();
  void RunPhysics();
  void RunSystems(FramePhase phase);
  FrameSystem* SystemAt(FramePlace place) const;
  void PlaceSystem(FrameSystem& system);
  void SettleSystems();
  void RunDestructions();
  void DestroyComponentNow(Component& component);
  void RunDestroyUntilSettled(SceneObject& object);
  void FreeObject(SceneObject& object);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  void AdoptRoot(std::unique_ptr<SceneObject> object);
  void KeepRootRoom(size_t more);
  template <typename Fn>
  void ForEachLive(ComponentList::Id list, Fn&& fn);
  template <typename Fn>
  void ForEachAwake(Fn&& fn);

  // The number of a service's type: drawn once per type, in the order types are first asked for.
  static size_t NextServiceIndex();
  template <typename T>
  static size_t ServiceIndex() {
    static const size_t index = NextServiceIndex();
    return index;
  }
  void CacheService(size_t index, void* service);

  // Makes the active scene's RunContext the current one.
  static void PublishActive();
  void TearDown();

  // Makes the scene the active one for as long as it lives (a Step, a Build, ...).
  class ActiveScope {
   public:
    explicit ActiveScope(Scene& scene);
    ~ActiveScope();
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;

   private:
    Scene* previous_;
  };

  RunContext run_;
  Time time_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<void*> serviceCache_;  // by ServiceIndex; null until made, cleared at teardown
  RoutineScheduler routines_;
  TemplateLibrary templates_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  size_t rootRoom_ = 0;  // see ReserveRootRoom
  ComponentList lists_[ComponentList::kCount] = {
      ComponentList(ComponentList::kAll), ComponentList(ComponentList::kFixedUpdate),
      ComponentList(ComponentList::kUpdate), ComponentList(ComponentList::kLateUpdate)};
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startBatch_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<Component>> scratchComponents_;
  std::vector<Ref<SceneObject>> scratchObjects_;
  std::vector<SceneObject*> scratchStack_;
  // Each phase's systems by rank; an entry removed during a pass is null until the pass ends.
  std::vector<FrameSystem*> systems_[static_cast<int>(FramePhase::Count)];
  std::vector<FrameSystem*> arrivals_;  // added during a pass: they join when it ends
  bool steppingSystems_ = false;
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
