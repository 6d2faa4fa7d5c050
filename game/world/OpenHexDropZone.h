#pragma once

#include <functional>
#include <memory>

#include "scene/Component.h"

namespace Common {
class Hex;
}

namespace Environment {

// A tile's payment zone. The tile hands it its record and the action that opens the tile each
// time the tile is shown available; paying the record's price calls that action.
class OpenHexDropZone : public engine::Component {
 public:
  using FinishAction = std::function<void()>;

  void Init(std::shared_ptr<Common::Hex> hex, FinishAction finishAction) {
    concreteHex_ = std::move(hex);
    finishAction_ = std::move(finishAction);
    canGet_ = true;
  }

  const std::shared_ptr<Common::Hex>& ConcreteHex() const { return concreteHex_; }
  bool CanGet() const { return canGet_; }
  // Calls the finish action (the tile opens); what a completed payment does.
  void Finish() {
    if (finishAction_) {
      finishAction_();
    }
  }

 private:
  std::shared_ptr<Common::Hex> concreteHex_;
  FinishAction finishAction_;
  bool canGet_ = false;
};

}  // namespace Environment
