#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animation state machine as data, shared by every Animator that plays it: parameters,
// states each playing one clip, transitions between states on parameter conditions or exit
// time, and clip events that call named operations. Made by AnimatorControllerLoader from
// assets/anim/*.json (the format is described there); never changed once loaded.
class AnimatorController {
 public:
  enum class ParameterType { Float, Bool, Trigger };
  enum class ConditionMode { Greater, Less, True, False, Trigger };
  static constexpr int kAnyState = -1;

  struct Parameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
  };
  struct Condition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::Greater;
    float threshold = 0;
  };
  struct Transition {
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // in clip lengths
    bool canTransitionToSelf = true;  // any-state transitions only
  };
  struct ClipEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    int hash = 0;
  };
  struct Clip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<ClipEvent> events;  // sorted by time
  };
  struct State {
    std::string name;
    int hash = 0;
    Clip clip;
    float speed = 1;
    std::vector<int> transitions;  // indices of its own transitions, in order
  };

  // The usual name-to-id hash of animation parameters and states (32-bit FNV-1a).
  static int Hash(std::string_view name);

  int FindParameter(int hash) const;
  int FindState(int hash) const;

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<int> anyStateTransitions;  // indices, in order; checked before a state's own
  int defaultState = 0;
};

}  // namespace engine
