/*
 * Picks a tint by wrapping the level round the colour list, negative levels included: with 3
 * colours, level 4 gives index 1 and level -1 gives (-1 + 3) % 3 = 2.
 */
#include "game/core/GameBaseParameters.h"

#include <cstddef>

namespace Common {

engine::Color GameBaseParameters::GradeColor(int level) const {
  if (GradeColors.empty()) {
    return engine::Color::White();
  }
  const int count = static_cast<int>(GradeColors.size());
  const int index = ((level % count) + count) % count;
  return GradeColors[static_cast<std::size_t>(index)];
}

}  // namespace Common
