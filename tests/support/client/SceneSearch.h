#pragma once

#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace testsupport {

// The first object of `scene`, depth first in scene order, tagged `tag`; null when none is.
inline engine::SceneObject* FindTagged(engine::SceneObject& object, std::string_view tag) {
  if (object.CompareTag(tag)) {
    return &object;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (engine::SceneObject* found = FindTagged(object.Child(i), tag)) {
      return found;
    }
  }
  return nullptr;
}

inline engine::SceneObject* FindTagged(const engine::Scene& scene, std::string_view tag) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    if (engine::SceneObject* found = FindTagged(scene.Root(i), tag)) {
      return found;
    }
  }
  return nullptr;
}

// The first object of `scene` named `name`; null when none is.
inline engine::SceneObject* FindNamed(const engine::Scene& scene, std::string_view name) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    engine::SceneObject& root = scene.Root(i);
    if (root.Name() == name) {
      return &root;
    }
    if (engine::SceneObject* found = root.FindInDescendants(name)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace testsupport
