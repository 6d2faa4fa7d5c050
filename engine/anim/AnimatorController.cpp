/*
 * Hashes names to ints and finds parameters and states by that hash in a linear scan, giving the
 * first match or -1.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::Hash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Going through uint8_t stops a negative char from sign-extending into the upper bits.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine
