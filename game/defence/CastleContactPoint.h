#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Castle {

// One attack point round the castle: an enemy reserves it, stands on it while it strikes the
// castle and gives it back when it dies.
class CastleContactPoint : public engine::Component {
 public:
  bool IsFree() const { return isFree_; }
  // Where an enemy stands to attack.
  engine::SceneObject& GetCP() const { return Owner(); }

  void TakePoint() { isFree_ = false; }
  void ReleasePoint() { isFree_ = true; }

 private:
  bool isFree_ = true;
};

}  // namespace Castle
