#pragma once

#include <set>
#include <string>

#include "engine/core/Random.h"

namespace engine {

// What one run of the game keeps in the engine's core beside its objects: the seeded source
// behind Random::Global() and the warnings Log::WarningOnce has written. Every scene has its own
// and makes it the current one while it is the active scene (Scene::Active()), so two games built
// one after another in one process draw and warn as two processes would. With no scene alive the
// process's own serves.
class RunContext {
 public:
  RunContext() = default;
  explicit RunContext(const Random& startFrom) : random(startFrom) {}

  Random random;
  std::set<std::string, std::less<>> warned;

  // The context of the active scene, or the process's own.
  static RunContext& Current();
  // The process's own context: a scene's random source starts where this one stands when the
  // scene is made (a run that seeds Random::Global() before it makes its scene keeps its seed).
  static RunContext& Process();
  // Makes `context` the current one; null: the process's own.
  static void MakeCurrent(RunContext* context);
};

}  // namespace engine
