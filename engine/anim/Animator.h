#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/InlineFunction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

// Plays an AnimatorController on its scene object: keeps the parameter values, runs the current
// state's clip, takes transitions, and calls the game's handlers for clip events.
//
// Every frame, in FramePhase::Tweens after the tween engine (so after every Update and timed
// routine, before LateUpdate), each enabled animator on an active object:
//   1. takes the first transition whose conditions hold (any-state transitions first, then the
//      current state's, in file order); the triggers it tests are consumed; the new state
//      starts from its clip's beginning;
//   2. moves the current clip on by the frame's game time × Speed() × the state's speed, and
//      fires every clip event the clip passed over, in time order: once per pass of a looping
//      clip, however long the frame (at most kMaxPassesPerStep passes a frame are played).
// No event fires once the object has been destroyed (from the moment Scene::Destroy is called).
//
// Parameters are addressed by name or by StringToHash(name). Using a name the controller does
// not declare, or with the wrong type, does nothing and logs once per name.
class Animator : public Component {
 public:
  using EventHandler = InlineFunction<void(), 32>;
  static constexpr int kMaxPassesPerStep = 64;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

  // Starts the controller from its default state with its default parameter values.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }
  // Back to the controller's default state with its default parameter values (triggers unset),
  // as a newly made animator starts: a pooled object's next life.
  void Restart();

  void SetFloat(int id, float value);
  // Moves the parameter towards `value`, smoothed over `dampTime` seconds, by one step of
  // `deltaTime` (call it every frame with the frame time).
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(int id) const;
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool IsTriggerSet(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Playback speed of every state (1 by default; 0 holds the clip still).
  void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0.0f; }
  float Speed() const { return speed_; }
  // Steps on real time instead of game time.
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  bool UnscaledTime() const { return unscaledTime_; }

  // The current state, or "" without a controller.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  // Clip lengths played in the current state (1.5: one and a half passes).
  float NormalizedTime() const;
  // Jumps to a state now, at a point of its clip (in clip lengths).
  void Play(std::string_view state, float normalizedTime = 0);

  // Clip events named `function` call `Method` on `component`, for as long as it lives. Several
  // handlers for one name all run, in the order they were added.
  template <auto Method, typename T>
  void AddEventHandler(std::string_view function, T* component) {
    AddEventHandler(function, EventHandler([component] { (component->*Method)(); }), component);
  }
  // A plain callable; `owner` (optional) identifies it for removal and, when given, silences it
  // once that scene object or component is destroyed.
  void AddEventHandler(std::string_view function, EventHandler handler,
                       const Object* owner = nullptr);
  // Removes the handlers `owner` added for `function`, or for every function.
  void RemoveEventHandler(std::string_view function, const Object* owner);
  void RemoveEventHandlers(const Object* owner);

  // One frame of play; the AnimatorSystem calls it.
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float number = 0;
    float velocity = 0;  // of the damped float
    bool flag = false;
  };
  struct Handler {
    int hash = 0;
    const Object* owner = nullptr;
    uint32_t slot = 0;
    uint64_t generation = 0;
    bool checked = false;
    bool removed = false;
    EventHandler call;
  };

  // The parameter of that id and type, or nullptr (logged once per id; `name` if known).
  Value* Find(int id, AnimatorController::ParameterType type, std::string_view name = {});
  const Value* Find(int id, AnimatorController::ParameterType type,
                    std::string_view name = {}) const;
  void Damp(Value& value, float target, float dampTime, float deltaTime);
  void Enter(int state, double time);
  bool ConditionsHold(const AnimatorController::Transition& transition) const;
  bool ExitTimeReached(const AnimatorController::Transition& transition) const;
  void TakeTransitions();
  void FireEvents(double from, double to);
  // Fires the events of one pass that lie in [from, to); false when play was cut short
  // (destroyed, disabled or sent to another state by a handler).
  bool FirePass(const AnimatorController::Clip& clip, double passStart, double from, double to,
                uint32_t epoch);
  void Dispatch(const AnimatorController::Clip& clip, const AnimatorController::ClipEvent& event);
  bool StillPlaying(uint32_t epoch) const;
  void TidyHandlers();
  void ReportOnce(int64_t key, std::string_view what) const;
  std::string Describe() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<Handler> handlers_;
  std::vector<Handler> pending_;  // added while an event was being dispatched
  mutable std::vector<int64_t> reported_;
  int state_ = 0;
  double time_ = 0;          // seconds into the current state's clip, all passes
  double previousTime_ = 0;  // time_ before the last step
  uint32_t epoch_ = 0;       // moves on at every state change
  float speed_ = 1;
  bool unscaledTime_ = false;
  bool registered_ = false;
  int dispatching_ = 0;
};

}  // namespace engine
