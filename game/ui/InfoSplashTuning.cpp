#include "game/ui/InfoSplashTuning.h"

#include "game/ui/ScreenTimes.h"

namespace UserInterface {

InfoSplashTuning::InfoSplashTuning() {
  Common::Tunable<InfoSplashTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<InfoSplashTuning>> InfoSplashTuning::Table() {
  using T = Common::Tunable<InfoSplashTuning>;
  static const T table[] = {
      {"ShowTime",
       &InfoSplashTuning::splashShowTime,
       1.5f,
       {0.01f, kLongestScreenTime},
       "seconds",
       "how long a label shows"},
      {"Rise", &InfoSplashTuning::rise, 3, {0, 100.0f}, "units", "how far a label rises"},
  };
  return table;
}

}  // namespace UserInterface
