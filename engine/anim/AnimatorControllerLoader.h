#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Reads animation controllers from JSON (assets/anim/*.json). The format:
//
//   {
//     "name": "Enemy",                                   optional, defaults to the file name
//     "parameters": [
//       {"name": "Speed", "type": "float", "default": 0},     "default" optional (0 / false)
//       {"name": "Invasion", "type": "bool", "default": false},
//       {"name": "StartAttack", "type": "trigger"}
//     ],
//     "defaultState": "Idle",                            optional, defaults to the first state
//     "states": [
//       {"name": "Run",
//        "speed": 1,                                     optional playback multiplier, >= 0
//        "clip": {"name": "Run", "length": 0.6, "loop": true,   length in seconds, > 0
//                 "events": [{"time": 0.15, "function": "FootL"},
//                            {"time": 0.45, "function": "FootR"}]}}
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "Run",
//        "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
//       {"from": "Any", "to": "Attack", "canTransitionToSelf": false,
//        "conditions": [{"parameter": "StartAttack", "mode": "trigger"}]},
//       {"from": "Attack", "to": "Idle", "exitTime": 1}
//     ]
//   }
//
// Condition modes: "greater" / "less" (float parameter against "threshold"), "true" / "false"
// (bool parameter), "trigger" (trigger parameter; taking the transition consumes it). A
// transition needs at least one condition or an "exitTime" (in clip lengths: 1 is the end of the
// clip; below 1 on a looping clip it comes round once per loop). "from": "Any" is checked from
// every state, before the state's own transitions, in file order. Event times lie within the
// clip (0 to length); an event fires once per pass of its clip. Names are case-sensitive.
//
// A file that breaks any of this is refused as a whole: one log line names the file, the entry
// and what is wrong, and nothing is loaded.
class AnimatorControllerLoader {
 public:
  // nullptr (and one log line) when the file is missing or invalid.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // The same from parsed JSON; `source` names it in messages. On failure `out` is untouched
  // and `error` holds the message.
  static bool Parse(const nlohmann::json& json, const std::string& source, AnimatorController& out,
                    std::string& error);
};

}  // namespace engine
