/*
 * Carries a component through waking, enabling, disabling and destruction, and passes its routines
 * to the scene's scheduler. Refresh works out from the flags and the owner whether the component
 * should be live, and calls OnEnable or OnDisable only when that differs from live_. RunDestroy
 * takes a live component through OnDisable first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const {
  return owner_->GetScene();
}

const Time& Component::GetTime() const {
  return owner_->GetScene().GetTime();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return owner_->GetScene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  owner_->GetScene().Routines().Stop(handle);
  handle.Forget();
}

void Component::StopAllRoutines() {
  owner_->GetScene().Routines().StopAll(this);
}

void Component::FixedUpdate() {
  owner_->GetScene().NotOverridden(*this, ComponentList::kFixedUpdate);
}

void Component::Update() {
  owner_->GetScene().NotOverridden(*this, ComponentList::kUpdate);
}

void Component::LateUpdate() {
  owner_->GetScene().NotOverridden(*this, ComponentList::kLateUpdate);
}

void Component::RunAwake() {
  if (awoken_ || destroyed_ || owner_->GetScene().tearingDown_) {
    return;  // what is made while the scene goes is never created, only destroyed with it
  }
  awoken_ = true;
  Awake();
}

void Component::SetLive(bool live) {
  live_ = live;
  owner_->GetScene().ListCallable(*this);
}

void Component::Refresh() {
  const bool want = awoken_ && !destroyed_ && enabled_ && owner_->ActiveInHierarchy() &&
                    !owner_->UnderConstruction();
  if (want == live_) {
    return;
  }
  // live_ changes before the callback, so a SetEnabled(false) inside OnEnable sees a live
  // component and gets its OnDisable.
  SetLive(want);
  if (want) {
    OnEnable();
    // OnEnable may have disabled the component again, so live_ is read once more before Start is
    // queued.
    if (!started_ && live_) {
      owner_->GetScene().QueueStart(this);
    }
  } else {
    OnDisable();
  }
}

bool Component::RunDestroy() {
  if (destroyed_) {
    return false;
  }
  if (live_) {
    SetLive(false);
    OnDisable();
  }
  destroyed_ = true;
  // Routines end before OnDestroy, so their locals are destroyed first.
  owner_->GetScene().Routines().StopAll(this);
  if (awoken_) {
    OnDestroy();
  }
  return true;
}

}  // namespace engine
