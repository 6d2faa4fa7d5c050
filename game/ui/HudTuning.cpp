#include "game/ui/HudTuning.h"

#include "game/ui/ScreenTimes.h"

namespace UserInterface {

HudTuning::HudTuning() {
  Common::Tunable<HudTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<HudTuning>> HudTuning::Table() {
  using T = Common::Tunable<HudTuning>;
  static const T table[] = {
      {"TimeShowStartPeriodInfo",
       &HudTuning::timeShowStartPeriodInfo,
       1.5f,
       {0, kLongestScreenTime},
       "seconds",
       "how long the day banner stays"},
      {"StartPeriodColor", &HudTuning::startPeriodColor, {0, 1, 0, 1}, "the day banner's tint"},
      {"TimeShowStartInvasionInfo",
       &HudTuning::timeShowStartInvasionInfo,
       1.5f,
       {0, kLongestScreenTime},
       "seconds",
       "how long the invasion banner stays"},
      {"StartInvasionColor",
       &HudTuning::startInvasionColor,
       {1, 0, 0, 1},
       "the invasion banner's tint"},
      {"PeriodColor", &HudTuning::periodColor, {0, 0, 1, 1}, "the progress bar's fill in a period"},
      {"InvasionColor",
       &HudTuning::invaisonColor,
       {1, 0, 0, 1},
       "the progress bar's fill in an invasion"},
      {"BannerStartScale",
       &HudTuning::bannerStartScale,
       0.6f,
       {0, 1},
       "",
       "the banners grow from this scale to 1"},
      {"UnloadingPeriod",
       &HudTuning::unloadingPeriod,
       0.5f,
       {0.01f, kLongestScreenTime},
       "seconds",
       "the reload gauge loses `UnloadingAmount` this often"},
      {"UnloadingAmount",
       &HudTuning::unloadingAmount,
       0.1f,
       {0, 1},
       "",
       "the reload gauge's fill lost per step"},
      {"ReloadingAmount",
       &HudTuning::reloadingAmount,
       0.1f,
       {0.001f, 1},
       "",
       "the reload gauge's fill a tap adds"},
      {"FillDelay",
       &HudTuning::fillDellay,
       0.05f,
       {0, kLongestScreenTime},
       "seconds",
       "a tap's fill animation (taps meanwhile count for nothing)"},
      T{"ReloadGradient",
        &HudTuning::reloadGradient,
        {0.9f, 0.2f, 0.2f, 1},
        {0.3f, 0.9f, 0.3f, 1},
        "the reload gauge's colour: the empty gauge, the full gauge"}
          .PairProblem("wants two colours: empty gauge, full gauge"),
      {"SceneScaleOffColor",
       &HudTuning::sceneScaleOffColor,
       {0.62f, 0.65f, 0.72f, 1},
       "the settings window's scene-resolution row (desktop client only): the shares not chosen "
       "(the chosen one wears `Looks.ButtonColor`)"},
  };
  return table;
}

}  // namespace UserInterface
