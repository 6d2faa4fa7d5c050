#pragma once

#include <cstddef>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Scene;
class SceneObject;
class Time;

// A behaviour attached to a scene object. The scene calls the virtuals below; an override does
// its own work only (the base versions do nothing and need not be called).
//
// - Awake: once, when the component exists and its object is first active in the hierarchy.
//   Every component of an object made from a template exists before any Awake of that object.
// - OnEnable: each time the component becomes active and enabled (right after Awake the first
//   time). Subscribe to channels here.
// - Start: once, before the component's first FixedUpdate or Update, in the frame after it was
//   enabled (or at the start of the first frame for objects present before it).
// - FixedUpdate: every physics step (fixed 0.02 s of game time), while active and enabled.
// - Update / LateUpdate: every frame, while active and enabled; LateUpdate after every Update,
//   routine and tween of the frame.
//   The scene calls each of these three only on classes that override it: the base version,
//   run once for a class, tells the scene to leave that class out from then on. So an override
//   must not call Component::Update (or the other two) itself.
// - OnDisable: each time it stops being active and enabled, also before OnDestroy. Unsubscribe
//   here. Deactivating the object (not merely disabling the component) also stops its routines.
// - OnDestroy: once, at the end of the frame in which it or its object was destroyed, or when
//   the scene goes. Only if Awake ran.
// - OnApplicationPause(paused) / OnApplicationQuit: sent to every awoken component of an active
//   object when the application is paused, resumed or quits.
// - OnTriggerEnter / OnTriggerExit: a collider on this object began or stopped overlapping
//   another where at least one is a trigger (see Collider). Sent to enabled components only.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const {
    if (owner_ == nullptr) [[unlikely]] {
      FailNullDereference("the owner of a component that is on no object");
    }
    return *owner_;
  }
  Scene& GetScene() const;
  const Time& GetTime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }
  bool Started() const { return started_; }

  // Starts a timed routine owned by this component: it runs to its first wait inside this call.
  RoutineHandle StartRoutine(Routine routine);
  // Stops a routine this component started; a finished or stale handle is ignored. The handle is
  // cleared.
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class PhysicsWorld;
  friend class ComponentList;

  void RunAwake();
  void SetLive(bool live);
  void Refresh();     // brings live_ in line with enabled_ and the object's activity
  bool RunDestroy();  // true when this call destroyed it

  SceneObject* owner_ = nullptr;
  uint32_t listIndex_[ComponentList::kCount] = {ComponentList::kAbsent, ComponentList::kAbsent,
                                                ComponentList::kAbsent, ComponentList::kAbsent};
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine
