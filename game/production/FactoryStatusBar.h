#pragma once

#include "game/defence/UpgradeBar.h"

namespace engine {
class UiImage;
}  // namespace engine
namespace ResourcesCode {
class ResourcesStorage;
}

namespace Factory {

class FactoryController;

// The world-space bar over a factory: the product's icon, the stock, the name and the level
// ("bar.factoryLevel"). When the hero steps into its trigger the interaction panel pops up with the
// upgrade button and its price, or, while the castle is too low, the castle level the upgrade
// needs. Pressing the button pays the coins and upgrades the factory. Price and button state are
// worked out when the hero comes and after an upgrade. Unlike the castle's and the towers' bars
// it shows the same between invasions and during them (the factory hides it for invasions).
class FactoryStatusBar : public Castle::UpgradeBar {
 public:
  FactoryStatusBar() : UpgradeBar(false) {}

  // Set up before the bar is created (with the fields of UpgradeBar).
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;
  engine::Ref<engine::UiText> resourceCount;
  engine::Ref<engine::UiImage> resourceIcon;

  void Init(FactoryController& factory);
  void SetCount(int count);
  void ConfigureButton() override;

  FactoryController* ConcreteFactory() const { return concreteFactory_.Get(); }

 private:
  engine::Ref<FactoryController> concreteFactory_;
};

}  // namespace Factory
