/*
 * Fills the tuning struct from a single table, so a field's name, default and description sit in
 * one row that the constructor and other readers of Table() share.
 */
#include "game/world/OpenHexDropZoneTuning.h"

namespace Environment {

OpenHexDropZoneTuning::OpenHexDropZoneTuning() {
  Common::Tunable<OpenHexDropZoneTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<OpenHexDropZoneTuning>> OpenHexDropZoneTuning::Table() {
  using T = Common::Tunable<OpenHexDropZoneTuning>;
  static const T table[] = {
      T{"BorderColor", &OpenHexDropZoneTuning::borderColor, engine::Color::White(),
        "the zone's border (its contact ring while the hero pays)"}
          .Required(),
  };
  return table;
}

}  // namespace Environment
