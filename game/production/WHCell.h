#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/production/WHCellTuning.h"

namespace Factory {

// One cell of a factory's warehouse: the visible block of one stocked unit. A shown block lands
// turned at random by quarter turns and pops in with a short scale shake; a taken block shrinks
// away.
class WHCell : public engine::Component, public WHCellTuning {
 public:
  // The visible block (a child of the cell).
  engine::Ref<engine::SceneObject> cellUnit;

  bool IsVisible() const { return isVisible_; }

  // Puts the cell at its grid place under the warehouse origin and hides it.
  void Init(const glm::vec3& localPosition);
  void ShowCell();
  void HideCell();
  void HideWithAnimation();

 protected:
  void OnDestroy() override;

 private:
  bool isVisible_ = false;
};

}  // namespace Factory
