/*
 * Plays the state machine of a shared, read-only controller: the controller holds states, clips
 * and transitions, while this component holds the parameter values, the current state and its
 * time. Each Advance first takes at most one transition, then moves the time and calls the
 * handlers of the clip events passed on the way. Handlers may change the state, the controller or
 * the handler list, so entering a state raises an epoch counter that stops the event pass in
 * progress, and changes to the handler list wait until dispatching ends. Parameter lookups that
 * fail are logged once and otherwise have no effect.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

const char* TypeName(Type type) {
  switch (type) {
    case Type::Float:
      return "float";
    case Type::Bool:
      return "bool";
    case Type::Trigger:
      return "trigger";
  }
  return "";
}

// Keys of the once-only reports: parameters and event names live in separate ranges.
constexpr int64_t kParameterReport = 0;
constexpr int64_t kEventReport = 1;
constexpr int64_t kStateReport = 2;

// The kind fills the upper 32 bits and the id the lower ones. The cast to unsigned matters for
// negative hashes: id -1 of kind 1 gives 0x1FFFFFFFF, while sign extension would turn it into -1
// for every kind.
int64_t ReportKey(int64_t kind, int id) {
  return (kind << 32) | static_cast<uint32_t>(id);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // values_ runs parallel to the controller's parameters, index for index, so it is rebuilt with
  // each controller. The reports start afresh too, since they concerned the old one. Event
  // handlers are kept.
  values_.clear();
  reported_.clear();
  if (controller_ == nullptr) {
    return;
  }
  values_.resize(controller_->parameters.size());
  Restart();
}

void Animator::Restart() {
  if (controller_ == nullptr) {
    return;
  }
  for (size_t i = 0; i < values_.size(); ++i) {
    // The fresh Value also drops any damping velocity left from before.
    values_[i] = Value{};
    values_[i].number = controller_->parameters[i].defaultFloat;
    values_[i].flag = controller_->parameters[i].defaultBool;
  }
  Enter(controller_->defaultState, 0);
}

void Animator::OnEnable() {
  GetScene().Service<AnimatorSystem>().Add(this);
  // StillPlaying reads this flag too, so events fire only between OnEnable and OnDisable.
  registered_ = true;
}

void Animator::OnDisable() {
  if (!registered_) {
    return;
  }
  // Cleared first, so a handler that disables this animator ends the event pass it was called
  // from.
  registered_ = false;
  // Looks the system up without requiring it: if there is none, there is nothing to leave.
  if (AnimatorSystem* system = GetScene().FindService<AnimatorSystem>()) {
    system->Remove(this);
  }
}

// ---- parameters ----

std::string Animator::Describe() const {
  std::string text = "animator on \"" + Owner().Name() + "\"";
  if (controller_ != nullptr) {
    text += " (" + controller_->name + ")";
  }
  return text;
}

void Animator::ReportOnce(int64_t key, std::string_view what) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
    return;
  }
  reported_.push_back(key);
  Log::Warning(Describe() + ": " + std::string(what));
}

// Returns a pointer into values_, valid until the controller is set again. A parameter of another
// type counts as missing. The report is keyed by id alone, so a second failed lookup of the same
// id stays silent even if it asks for a different type.
Animator::Value* Animator::Find(int id, Type type, std::string_view name) {
  if (controller_ != nullptr) {
    const int index = controller_->FindParameter(id);
    if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == type) {
      return &values_[static_cast<size_t>(index)];
    }
  }
  const std::string which =
      name.empty() ? "with id " + std::to_string(id) : "\"" + std::string(name) + "\"";
  ReportOnce(ReportKey(kParameterReport, id),
             std::string("no ") + TypeName(type) + " parameter " + which);
  return nullptr;
}

const Animator::Value* Animator::Find(int id, Type type, std::string_view name) const {
  // Casting const away is harmless here because the lookup itself changes no parameter, only the
  // list of reports.
  return const_cast<Animator*>(this)->Find(id, type, name);
}

// Moves the value part of the way to the target; the velocity kept in the Value carries the motion
// from call to call, so this is meant to be called every frame. Without a damp time the value
// jumps and the velocity is cleared.
void Animator::Damp(Value& value, float target, float dampTime, float deltaTime) {
  if (dampTime <= 0) {
    value.number = target;
    value.velocity = 0;
    return;
  }
  value.number = MathUtil::SmoothDamp(value.number, target, value.velocity, dampTime, deltaTime);
}

void Animator::SetFloat(int id, float value) {
  if (Value* v = Find(id, Type::Float)) {
    v->number = value;
    // A value set directly is at rest, so a later damped call does not start with old momentum.
    v->velocity = 0;
  }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  if (Value* v = Find(id, Type::Float)) {
    Damp(*v, value, dampTime, deltaTime);
  }
}

float Animator::GetFloat(int id) const {
  const Value* v = Find(id, Type::Float);
  return v != nullptr ? v->number : 0.0f;
}

void Animator::SetBool(int id, bool value) {
  if (Value* v = Find(id, Type::Bool)) {
    v->flag = value;
  }
}

bool Animator::GetBool(int id) const {
  const Value* v = Find(id, Type::Bool);
  return v != nullptr && v->flag;
}

// The flag stays up until a transition that tests it is taken, ResetTrigger is called or the
// values are reset.
void Animator::SetTrigger(int id) {
  if (Value* v = Find(id, Type::Trigger)) {
    v->flag = true;
  }
}

void Animator::ResetTrigger(int id) {
  if (Value* v = Find(id, Type::Trigger)) {
    v->flag = false;
  }
}

bool Animator::IsTriggerSet(int id) const {
  const Value* v = Find(id, Type::Trigger);
  return v != nullptr && v->flag;
}

// The overloads by name hash it and go the same way as those by id; the name is passed along only
// for the warning text.
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Find(StringToHash(name), Type::Float, name)) {
    v->number = value;
    v->velocity = 0;
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (Value* v = Find(StringToHash(name), Type::Float, name)) {
    Damp(*v, value, dampTime, deltaTime);
  }
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(StringToHash(name), Type::Float, name);
  return v != nullptr ? v->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Find(StringToHash(name), Type::Bool, name)) {
    v->flag = value;
  }
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(StringToHash(name), Type::Bool, name);
  return v != nullptr && v->flag;
}

void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Find(StringToHash(name), Type::Trigger, name)) {
    v->flag = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Find(StringToHash(name), Type::Trigger, name)) {
    v->flag = false;
  }
}

// ---- states ----

std::string_view Animator::CurrentStateName() const {
  // The view points into the controller's own string, so it must not outlive that controller.
  return controller_ != nullptr
             ? std::string_view(controller_->states[static_cast<size_t>(state_)].name)
             : std::string_view();
}

bool Animator::IsInState(std::string_view name) const {
  return controller_ != nullptr &&
         controller_->states[static_cast<size_t>(state_)].hash == StringToHash(name);
}

float Animator::NormalizedTime() const {
  if (controller_ == nullptr) {
    return 0;
  }
  // Not wrapped: halfway through the third pass of a looping clip this is 2.5. The clip length
  // must not be zero.
  return static_cast<float>(time_ / controller_->states[static_cast<size_t>(state_)].clip.length);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ != nullptr ? controller_->FindState(StringToHash(state)) : -1;
  if (index < 0) {
    ReportOnce(ReportKey(kStateReport, StringToHash(state)),
               "no state \"" + std::string(state) + "\"");
    return;
  }
  const double length = controller_->states[static_cast<size_t>(index)].clip.length;
  // Starts the state anew even if it is already the current one. Negative times become 0, but
  // times above 1 are kept: 1.5 on a clip of 2 seconds starts at 3 seconds.
  Enter(index, std::max(0.0, static_cast<double>(normalizedTime) * length));
}

void Animator::Enter(int state, double time) {
  state_ = state;
  time_ = time;
  // Both times start equal, so ExitTimeReached does not compare against a time from the state just
  // left.
  previousTime_ = time;
  // Tells an event pass still running for the previous state to stop.
  ++epoch_;
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
  // All conditions must hold, so an empty list always passes. The comparisons are strict: a value
  // equal to the threshold is neither greater nor less.
  for (const AnimatorController::Condition& c : transition.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const bool holds = (c.mode == Mode::Greater && v.number > c.threshold) ||
                       (c.mode == Mode::Less && v.number < c.threshold) ||
                       (c.mode == Mode::True && v.flag) || (c.mode == Mode::False && !v.flag) ||
                       (c.mode == Mode::Trigger && v.flag);
    if (!holds) {
      return false;
    }
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& transition) const {
  if (!transition.hasExitTime) {
    return true;
  }
  const AnimatorController::Clip& clip = controller_->states[static_cast<size_t>(state_)].clip;
  const double now = time_ / clip.length;
  const double exit = transition.exitTime;
  if (clip.loop && exit < 1) {
    // Once per loop: at or past the exit point of this loop, or the last step crossed one.
    const double before = previousTime_ / clip.length;
    // Example with exit 0.9: a step from 0.85 to 1.05 ends at fraction 0.05, which is below 0.9,
    // but floor(0.15) = 0 is greater than floor(-0.05) = -1, so the crossing is still noticed.
    return now - std::floor(now) >= exit || std::floor(now - exit) > std::floor(before - exit);
  }
  // The time is not wrapped, so an exit time of 2 on a looping clip means after two full passes.
  return now >= exit;
}

void Animator::TakeTransitions() {
  auto tryTake = [&](int index) {
    const AnimatorController::Transition& t = controller_->transitions[static_cast<size_t>(index)];
    // Without the self check, an any-state transition whose conditions stay true would restart its
    // own target state on every step.
    if ((t.from == AnimatorController::kAnyState && !t.canTransitionToSelf && t.to == state_) ||
        !ExitTimeReached(t) || !ConditionsHold(t)) {
      return false;
    }
    // Triggers are cleared only once the transition is really taken, so one set early keeps
    // waiting, for example for the exit time.
    for (const AnimatorController::Condition& c : t.conditions) {
      if (c.mode == Mode::Trigger) {
        values_[static_cast<size_t>(c.parameter)].flag = false;  // consumed
      }
    }
    Enter(t.to, 0);
    return true;
  };
  // Any-state transitions go before the state's own, each list in its order, and the first that
  // fits wins. Returning at once also matters because Enter has changed state_.
  for (const int index : controller_->anyStateTransitions) {
    if (tryTake(index)) {
      return;
    }
  }
  for (const int index : controller_->states[static_cast<size_t>(state_)].transitions) {
    if (tryTake(index)) {
      return;
    }
  }
}

// ---- playing and events ----

void Animator::Advance(float deltaTime) {
  if (controller_ == nullptr || Owner().IsDestroyed()) {
    return;
  }
  // An event handler may swap the controller: the one being played stays alive until the end.
  const std::shared_ptr<const AnimatorController> playing = controller_;
  // Judged on the time reached by the previous step; a state entered here then receives this whole
  // step, starting from 0.
  TakeTransitions();
  const AnimatorController::State& state = controller_->states[static_cast<size_t>(state_)];
  const double step = static_cast<double>(deltaTime) * speed_ * state.speed;
  const double from = time_;
  previousTime_ = from;
  // Stored before the events fire, so a handler that calls Play or Restart has the last word on
  // the time.
  time_ = from + step;
  // A zero or negative step still sets the time but fires no events.
  if (step > 0 && !state.clip.events.empty()) {
    FireEvents(from, time_);
  }
}

void Animator::FireEvents(double from, double to) {
  const AnimatorController::Clip& clip = controller_->states[static_cast<size_t>(state_)].clip;
  const uint32_t epoch = epoch_;
  if (!clip.loop) {
    // A clip that does not loop has a single pass, so its events are not repeated while the time
    // runs on past the end.
    FirePass(clip, 0, from, to, epoch);
    return;
  }
  const double length = clip.length;
  // From the pass before: an event at the very end of a pass falls on the next one's start.
  int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(from / length)) - 1);
  // Example with length 1 and a step from 0.9 to 2.1: passes 0 to 2 are tried, and an event at 0.5
  // fires once, at 1.5, since 0.5 is before the step and 2.5 after it.
  const auto last = static_cast<int64_t>(std::floor(to / length));
  // Bounds the work of a huge step or a very short clip; the oldest passes are dropped and the
  // latest kept.
  first = std::max(first, last - kMaxPassesPerStep);
  for (int64_t pass = first; pass <= last; ++pass) {
    if (!FirePass(clip, static_cast<double>(pass) * length, from, to, epoch)) {
      return;
    }
  }
}

bool Animator::FirePass(const AnimatorController::Clip& clip, double passStart, double from,
                        double to, uint32_t epoch) {
  for (const AnimatorController::ClipEvent& event : clip.events) {
    const double at = passStart + event.time;
    // The interval includes its start but not its end, so an event exactly on the border of two
    // steps fires in the later one only.
    if (at < from || at >= to) {
      continue;
    }
    Dispatch(clip, event);
    if (!StillPlaying(epoch)) {
      return false;
    }
  }
  return true;
}

bool Animator::StillPlaying(uint32_t epoch) const {
  return epoch == epoch_ && registered_ && !Owner().IsDestroyed();
}

// Calls the handlers of one event in the order they were added. handlers_ keeps its size and place
// meanwhile, because additions go to pending_ and removals only set a flag; otherwise the
// reference below and the callable being run could vanish in the middle of the call.
void Animator::Dispatch(const AnimatorController::Clip& clip,
                        const AnimatorController::ClipEvent& event) {
  bool heard = false;
  const int hash = event.hash;
  ++dispatching_;
  for (size_t i = 0; i < handlers_.size(); ++i) {
    Handler& handler = handlers_[i];
    if (handler.removed || handler.hash != hash) {
      continue;
    }
    // Set before the owner check, so an event whose listener has been destroyed is not reported as
    // having no handler.
    heard = true;
    // Comparing generations also catches a slot that now belongs to a different object.
    if (handler.checked && Object::LiveGeneration(handler.slot) != handler.generation) {
      continue;  // its owner is gone
    }
    handler.call();  // in place: handlers added meanwhile wait in pending_
    if (Owner().IsDestroyed()) {
      // Leaves the loop rather than the method, so the dispatch depth is still brought back down.
      break;
    }
  }
  --dispatching_;
  if (!heard) {
    ReportOnce(ReportKey(kEventReport, event.hash), "clip \"" + clip.name + "\" has an event \"" +
                                                        event.function + "\" with no handler");
  }
  // Dispatches can nest when a handler causes another one; only the outermost may reorder the
  // list.
  if (dispatching_ == 0) {
    TidyHandlers();
  }
}

// ---- event handlers ----

void Animator::AddEventHandler(std::string_view function, EventHandler handler,
                               const Object* owner) {
  Handler entry;
  entry.hash = StringToHash(function);
  entry.owner = owner;
  // Without an owner there is no lifetime to check, and the handler stays until it is removed with
  // a null owner.
  if (owner != nullptr) {
    entry.slot = owner->Slot();
    entry.generation = owner->Generation();
    entry.checked = true;
  }
  entry.call = std::move(handler);
  (dispatching_ > 0 ? pending_ : handlers_).push_back(std::move(entry));
}

void Animator::RemoveEventHandler(std::string_view function, const Object* owner) {
  const int hash = StringToHash(function);
  for (Handler& handler : handlers_) {
    handler.removed = handler.removed || (handler.owner == owner && handler.hash == hash);
  }
  // Waiting handlers are searched too, so one added and removed within the same dispatch never
  // runs.
  for (Handler& handler : pending_) {
    handler.removed = handler.removed || (handler.owner == owner && handler.hash == hash);
  }
  if (dispatching_ == 0) {
    TidyHandlers();
  }
}

void Animator::RemoveEventHandlers(const Object* owner) {
  for (Handler& handler : handlers_) {
    handler.removed = handler.removed || handler.owner == owner;
  }
  for (Handler& handler : pending_) {
    handler.removed = handler.removed || handler.owner == owner;
  }
  if (dispatching_ == 0) {
    TidyHandlers();
  }
}

// Call only while nothing is dispatching, since it moves the stored handlers. The survivors keep
// their order and the waiting ones follow in the order they were added.
void Animator::TidyHandlers() {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [](const Handler& h) { return h.removed; }),
                  handlers_.end());
  for (Handler& handler : pending_) {
    if (!handler.removed) {
      handlers_.push_back(std::move(handler));
    }
  }
  pending_.clear();
}

}  // namespace engine
