#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// State of which every scene keeps its own copy, for the static access points the game calls
// without a scene at hand (the ad manager's Instance(), the vibration switch, the panel
// registry): Of(scene) is that scene's, made on first use (T default-constructed) and gone with
// the scene's services; Active() is the active scene's (Scene::Active()). With no scene alive,
// Active() is one copy the process keeps for code that runs outside any scene (a unit test of a
// single class); no scene ever sees it.
template <typename T>
class PerScene {
 public:
  static T& Of(Scene& scene) { return scene.Service<Holder>().value; }
  static T& Active() {
    Scene* scene = Scene::Active();
    return scene != nullptr ? Of(*scene) : Outside();
  }

 private:
  struct Holder {
    explicit Holder(Scene& /*scene*/) {}
    T value{};
  };

  static T& Outside() {
    static auto* outside = new T{};  // never freed: a scene may be torn down at exit
    return *outside;
  }
};

}  // namespace engine
