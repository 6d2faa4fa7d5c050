#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Common {

// The parts of a building's body that show only at some of its levels (a shape look's
// "Levels"): each level adds a ring, a roof, a banner. The builder lists them on the body; the
// building shows its level with Show whenever the level is set or changes.
class LevelParts : public engine::Component {
 public:
  void Add(engine::SceneObject& part, int fromLevel, int toLevel);
  // Shows each listed part whose range holds `level` and hides the others.
  void Show(int level);
  // Show on the LevelParts of `body`, if it has one.
  static void ShowOn(engine::SceneObject* body, int level);

 private:
  struct Entry {
    engine::Ref<engine::SceneObject> part;
    int from = 0;
    int to = 0;
  };
  std::vector<Entry> parts_;
};

}  // namespace Common
