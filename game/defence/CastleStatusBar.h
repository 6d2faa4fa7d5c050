#pragma once

#include "game/defence/UpgradeBar.h"

namespace engine {
class UiSlider;
}

namespace Castle {

class CastleController;

// The castle's world-space bar. Between invasions it shows the castle's name and level ("LV "
// and the level on the second line) and, while the hero stands in the zone, the upgrade panel
// with the price and a button enabled only when he has the coins; during an invasion it shows
// the hit points as a bar and a number.
class CastleStatusBar : public UpgradeBar {
 public:
  engine::Ref<engine::UiSlider> hpSlider;
  engine::Ref<engine::UiText> hpText;

  void Init(CastleController& castle);
  void InitInvasion();
  void ChangeHP(int hp);
  void ConfigureButton() override;

  CastleController* ConcreteCastle() const { return concreteCastle_.Get(); }
  int StartHP() const { return startHP_; }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<CastleController> concreteCastle_;
  int startHP_ = 0;
};

}  // namespace Castle
