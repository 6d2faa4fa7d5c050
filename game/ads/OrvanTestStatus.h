#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiText;
}
namespace OrvanType {
struct OrvanTestLook;
}

namespace OrvanAdManager {

// The ad test harness's status line: game time (which stops while an ad freezes the game), the
// time scale and the coins the rewarded videos have granted. The text changes only when one of
// them does, to the tenth of a second.
class OrvanTestStatus : public engine::Component {
 public:
  engine::Ref<engine::UiText> text;
  const OrvanType::OrvanTestLook* look = nullptr;  // the words of the line
  int rewards = 0;                                 // coins granted by completed videos

 protected:
  void Update() override;

 private:
  long shownTenths_ = -1;
  float shownScale_ = -1;
  int shownRewards_ = -1;
};

}  // namespace OrvanAdManager
