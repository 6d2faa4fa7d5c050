#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/resources/ResourceViewerTuning.h"
#include "game/ui/HudTuning.h"
#include "game/ui/InfoSplashTuning.h"
#include "game/ui/PromoTuning.h"
#include "game/ui/ResultTuning.h"
#include "game/ui/SplashPoolTuning.h"
#include "game/ui/TutorialType.h"

namespace Common {
class AssetReader;
class TextTable;
}  // namespace Common

namespace UserInterface {

// The looks, texts and tuning of the screens (panels, HUD, tutorial hint, splashes, counters),
// read from scene/screens.json; the texts come from the language tables (UseTexts) and start as
// the built-in Chinese ones. Every field has the game's default, so a file lists only what it
// changes; an unknown field or a value out of range is reported like any other asset problem.
//
// File form: {"Looks": {...}, "Promo": {...}, "Result": {...}, "Menus": {...}, "Hud": {...},
//             "Tutorial": {...}, "Splash": {...}, "Counters": {...}, "Indicator": {...}}
// (docs/assets.md lists every field). The tuning of the promo and result panels, the HUD, the
// info splashes and the resource counters is declared with their components (the *Tuning
// bases), which this storage carries.
struct ScreensStorage : PromoTuning,
                        ResultTuning,
                        HudTuning,
                        SplashPoolTuning,
                        InfoSplashTuning,
                        ResourcesCode::ResourceViewerTuning {
  static constexpr const char* kFile = "scene/screens.json";

  // Looks shared by every panel.
  engine::Color panelColor{0.10f, 0.12f, 0.18f, 0.88f};
  engine::Color buttonColor{0.95f, 0.70f, 0.20f, 1};
  engine::Color buttonTextColor{0.12f, 0.08f, 0.02f, 1};
  engine::Color textColor{1, 1, 1, 1};
  engine::Color shadeColor{0, 0, 0, 0.55f};
  float titleSize = 88;
  float textSize = 48;
  float smallTextSize = 34;
  // The least size in canvas units the screens keep at any window size and interface scale
  // (the scale is held down where it would leave less): the HUD's layout needs this much.
  glm::vec2 minimumCanvas{1100, 760};

  // Promo (loading) panel (its tuning: PromoTuning).
  std::string gameTitle = "Hexhold";
  std::string loadingText = "加载中";
  engine::Color loadingBarColor{0.95f, 0.70f, 0.20f, 1};
  engine::Color promoBackground{0.16f, 0.36f, 0.52f, 1};

  // Result panel (its tuning: ResultTuning).
  std::string resultTitle = "城堡陷落";
  std::string playAgainText = "再玩一次";
  std::string rateUsButtonText = "评价游戏";

  // Rate-us panel.
  std::string rateUsQuestion = "喜欢这个游戏吗？";
  std::string goodText = "喜欢";
  std::string notGoodText = "不喜欢";

  // Main and intro panels (no part of the game switches to them; they are kept ready).
  std::string mainTitle = "Hexhold";
  std::string introText = "骑马开拓岛屿，守护城堡";
  std::string closeText = "关闭";

  // Game HUD (its tuning: HudTuning).
  // The banner's shading: its tint multiplied by white at the top down to this at the bottom.
  engine::Color bannerShade{0.55f, 0.55f, 0.55f, 1};
  std::string coinVideoText = "+1000";
  std::string resourceOfTheDayText = "今日";

  // Settings window.
  std::string settingsTitle = "设置";
  std::string musicText = "音乐";
  std::string soundText = "音效";
  std::string vibrationText = "振动";
  // The scene-resolution row's label (shown where the platform can change it).
  std::string sceneScaleText = "画面";
  // The language row's label (shown where the platform can change the language).
  std::string languageText = "语言";

  // Tutorial hint: one text per step type; "{count}" stands for the step's count.
  std::array<std::string, 5> tutorialTexts{"", "骑进发光的地块，用金币打开它", "收集 {count}",
                                           "到市场卖出 {count}", "升级城堡"};
  engine::Color tutorialHighlight{1.0f, 0.85f, 0.2f, 1};

  // Info splashes (their tuning: SplashPoolTuning, InfoSplashTuning).
  float splashFontSize = 64;
  // The colour of "splash.full", said over the hero when he can carry no more.
  engine::Color splashFullColor{1, 0.84f, 0.25f, 1};
  float splashWorldScale = 0.02f;  // world units per canvas unit of a label

  // Resource counters: ResourceViewerTuning.

  // The off-screen indicator over the HUD: clear of the counters on the left, the bar and the
  // settings button at the top and the coin button on the right.
  engine::OffscreenIndicator::Look indicator = DefaultIndicator();

  // The tutorial hint of `type` with `count` put in.
  std::string TutorialText(TutorialType type, int count) const;

  // Takes every text of the screens from `texts`.
  void UseTexts(const Common::TextTable& texts);

  static ScreensStorage Read(Common::AssetReader& file);
  static engine::OffscreenIndicator::Look DefaultIndicator();
};

}  // namespace UserInterface
