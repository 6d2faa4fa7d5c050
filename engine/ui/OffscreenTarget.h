#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

// A place the off-screen indicator points at: its object's world position. While the object is
// active and the component enabled it is listed in the scene's OffscreenTargets, so showing and
// hiding the object is showing and hiding the target. `icon` is the name the indicator draws
// in its badge (a UiImage icon name).
class OffscreenTarget : public Component {
 public:
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string_view icon) { icon_.assign(icon); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string icon_;
};

}  // namespace engine
