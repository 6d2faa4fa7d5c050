/*
 * Assembles the HUD's object tree and wires it to the components that run it. Build adds the
 * GamePanelController first, since later steps store references to their buttons, texts and
 * containers in it; the counters go to their own ResourceViewers and the hint to the
 * TutorialSystem instead. The steps run in drawing order, and the layout step comes last because
 * it finds finished pieces by name, or through the tutorial for the hint. The session, the assets
 * and the graphics settings are held by address, so they have to outlive the HUD.
 */
#include "game/session/HudBuilder.h"

#include <cmath>
#include <string>

#include "engine/platform/GraphicsSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiColumn.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModal.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/resources/ResourceViewer.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/UiPieces.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/HudLayout.h"
#include "game/ui/ScreensStorage.h"
#include "game/ui/TutorialSystem.h"
#include "game/ui/UIGradient.h"

namespace Common {

using engine::SceneObject;
using engine::UiImage;
using engine::UiText;
using UserInterface::GamePanelController;

namespace {

// Anchors are fractions of the parent, x from left to right and y from bottom to top, so {1, 1} is
// the top right corner. Offsets count the same way: a piece hung from the top needs a negative y
// to move down into view.
constexpr glm::vec2 kTopLeft{0, 1};
constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kTopRight{1, 1};
constexpr glm::vec2 kRight{1, 0.5f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kLeft{0, 0.5f};

// Sizes a counter's body and also sets the column's spacing, so a change here moves the counters
// apart as well.
constexpr glm::vec2 kCounterSize{240, 84};

// The top of the settings window's row `i`, from the window's top (below the title).
constexpr float RowY(int i) {
  // Row 0 starts at -150, row 1 at -255, row 2 at -360 and row 3, the resolution row, at -465.
  return -150.0f - 105.0f * static_cast<float>(i);
}

}  // namespace

// The controller and the layout component sit on `panel` itself, while the visible pieces hang
// below its child "Container". Reordering the calls changes what draws on top, and BuildLayout
// must stay after the steps whose pieces it collects.
GamePanelController& HudBuilder::Build(SceneObject& panel, GameSession& session,
                                       const GameAssets& assets, const UiPieces& pieces,
                                       UserInterface::TutorialSystem& tutorial,
                                       engine::GraphicsSettings* graphics) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  SceneObject& hud = pieces.Object(panel, "Container");
  pieces.Fill(hud);
  auto& controller = panel.AddComponent<GamePanelController>();
  controller.panelContainer = hud;
  controller.playerStorageSO = &session.Players();
  controller.dependencyContainerSO = &session.Dependencies();
  controller.resourcesStorageSO = &assets.resources;
  // Assigning through the base type copies the HudTuning part of the looks and leaves the
  // references set just above as they are.
  static_cast<UserInterface::HudTuning&>(controller) = looks;

  // First, so every other piece of the HUD draws over its markers.
  SceneObject& indicator = pieces.Object(hud, "Indicator");
  pieces.Fill(indicator);
  controller.indicator = indicator.AddComponent<engine::OffscreenIndicator>();
  controller.indicator->look = looks.indicator;
  BuildCounters(hud, session, assets, pieces);
  BuildTopBar(hud, controller, pieces);
  BuildHint(hud, tutorial, pieces);
  BuildButtons(hud, controller, assets, pieces);
  BuildSettings(hud, controller, pieces, graphics);
  BuildLayout(panel, hud, tutorial);
  return controller;
}

// A piece that is not found raises no error here: its reference in the layout is simply not set.
// Renaming a piece in one of the other steps therefore means changing its name here too.
void HudBuilder::BuildLayout(SceneObject& panel, SceneObject& hud,
                             UserInterface::TutorialSystem& tutorial) {
  auto& layout = panel.AddComponent<UserInterface::HudLayout>();
  // The walk goes on to the root after a match, so with nested canvases the outermost one wins:
  // given one on the panel's parent and another on the root, the layout gets the root's.
  for (SceneObject* p = &panel; p != nullptr; p = p->Parent()) {
    if (auto* canvas = p->GetComponent<engine::UiCanvas>()) {
      layout.canvas = *canvas;
    }
  }
  // Two objects in this HUD are called "Progress": the top bar and the ring inside the reload
  // gauge. The bar is both made earlier and nearer to `hud`, so keep it that way or give the two
  // different names.
  const auto rect = [&hud](const char* name) -> engine::UiRect* {
    SceneObject* piece = hud.FindInDescendants(name);
    return piece != nullptr ? piece->GetComponent<engine::UiRect>() : nullptr;
  };
  const auto take = [](engine::Ref<engine::UiRect>& ref, engine::UiRect* r) {
    if (r != nullptr) {
      ref = *r;
    }
  };
  take(layout.progress, rect("Progress"));
  take(layout.banner, rect("Banner"));
  take(layout.resourceOfTheDay, rect("ResourceOfTheDay"));
  take(layout.settings, rect("SettingsButton"));
  take(layout.day, rect("DayBadge"));
  take(layout.coin, rect("CoinButton"));
  take(layout.gauge, rect("ReloadGauge"));
  take(layout.settingsFrame, rect("SettingsFrame"));
  take(layout.settingsWindow, rect("SettingsWindow"));
  // BuildHint stored this reference, so it has to run before the layout step; otherwise the layout
  // gets no hint.
  if (SceneObject* hint = tutorial.hintContainer.Get()) {
    take(layout.hint, hint->GetComponent<engine::UiRect>());
  }
}

// Makes one counter per record of the resource list, in the list's order. A counter is a slot,
// which the column places, with a body inside it, which the viewer is given. The two are separate
// so that moving the body sideways does not disturb the column.
void HudBuilder::BuildCounters(SceneObject& hud, GameSession& session, const GameAssets& assets,
                               const UiPieces& pieces) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  SceneObject& column = pieces.Object(hud, "Counters");
  pieces.Fill(column);
  auto& stack = column.AddComponent<engine::UiColumn>();
  stack.top = 70;
  // 84 + 16 = 100, so the spacing follows the counter's height.
  stack.spacing = kCounterSize.y + 16;
  for (const ResourcesCode::Resource& record : assets.resources.ResourcesList()) {
    const std::string name = std::string(assets.resources.GetResourceSprite(record.ResourceType));
    SceneObject& counter =
        pieces.Object(column, "Counter " + std::to_string(static_cast<int>(record.ResourceType)));
    engine::UiRect& slot = pieces.Rect(counter, kTopLeft, {0, 0}, {1, kCounterSize.y});
    slot.SetPivot({0, 0.5f});
    SceneObject& body = pieces.Object(counter, "Body");
    engine::UiRect& bodyRect =
        pieces.Rect(body, {0, 0.5f}, {looks.normalPositionX, 0}, kCounterSize);
    // With the pivot in the middle, normalPositionX means the body's centre, not its left edge: a
    // value of 120 would make the 240 wide body span 0 to 240 from the slot's anchor.
    bodyRect.SetPivot(kCentre);
    pieces.Panel(body);
    UiImage& icon = pieces.Icon(body, "Icon", name, kLeft, {10, 0}, {64, 64});
    UiText& text = pieces.Label(body, "Count", "0", looks.textSize, kLeft, {86, 0}, {144, 70});
    text.SetAlignment(UiText::Align::Left);
    auto& viewer = counter.AddComponent<ResourcesCode::ResourceViewer>();
    viewer.resourceType = record.ResourceType;
    // Copies the tuning part alone, so the resource type set on the line before survives.
    static_cast<ResourcesCode::ResourceViewerTuning&>(viewer) = looks;
    viewer.resourcesStorageSO = &assets.resources;
    viewer.playerStorageSO = &session.Players();
    viewer.viewerContainer = bodyRect;
    viewer.viewerText = text;
    viewer.viewerIcon = icon;
  }
}

// Builds four groups along the top: progress bar, banner, resource of the day and day number. The
// sizes given here are starting values for the pieces that BuildLayout hands to the layout.
void HudBuilder::BuildTopBar(SceneObject& hud, GamePanelController& panel, const UiPieces& pieces) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  // The progress bar with the time left written on it.
  SceneObject& bar = pieces.Object(hud, "Progress");
  pieces.Rect(bar, kTop, {0, -40}, {820, 64});
  // Bar reports the slider's fill image through this pointer. It is dereferenced below without a
  // check, so Bar has to set it.
  UiImage* fill = nullptr;
  engine::UiSlider& slider =
      pieces.Bar(bar, "Slider", kCentre, {0, 0}, {820, 64}, looks.periodColor, &fill);
  pieces.Fill(slider.Owner());  // the HUD's layout sizes the bar; its parts follow
  UiText& progress =
      pieces.Label(bar, "ProgressText", "", looks.smallTextSize, kCentre, {0, 0}, {800, 60});
  // Replaces the fixed 800 by 60 with a stretch over the bar, inset by 4, so the text follows when
  // the bar is resized.
  pieces.Fill(progress.Owner(), 4);
  panel.sliderContainer = bar;
  panel.slider = slider;
  panel.sliderImage = *fill;
  panel.progressText = progress;

  // The day and invasion banner.
  SceneObject& banner = pieces.Object(hud, "Banner");
  pieces.Rect(banner, kTop, {0, -150}, {720, 160});
  UiImage& background = pieces.Panel(banner, looks.startPeriodColor);
  // The banner is there to be read, so it must not catch taps meant for what lies under it.
  background.SetRaycastTarget(false);
  auto& shading = banner.AddComponent<UserInterface::UIGradient>();
  shading.color1 = engine::Color::White();
  shading.color2 = looks.bannerShade;
  UiText& info =
      pieces.Label(banner, "BannerText", "", looks.titleSize, kCentre, {0, 0}, {700, 150});
  pieces.Fill(info.Owner(), 10);
  panel.infoContainer = banner;
  panel.infoText = info;
  panel.background = background;

  // The resource of the day, right of the bar.
  SceneObject& day = pieces.Object(hud, "ResourceOfTheDay");
  pieces.Rect(day, kTop, {560, -40}, {220, 80});
  pieces.Panel(day).SetRaycastTarget(false);
  pieces.Label(day, "Label", looks.resourceOfTheDayText, looks.smallTextSize, kLeft, {16, 0},
               {100, 60});
  UiImage& icon = pieces.Icon(day, "Icon", "", kRight, {-16, 0}, {64, 64});
  panel.resourceDayContainer = day;
  panel.resourceIcon = icon;
  // Starts hidden; the panel holds both the container and the icon, so it can fill in the icon
  // before showing it.
  day.SetActive(false);

  // The day number, under the settings button, shown all the time.
  SceneObject& badge = pieces.Object(hud, "DayBadge");
  // In these starting positions the settings button begins 30 below the top and is 110 high,
  // ending at 140. The badge begins at 160, which leaves a gap of 20.
  pieces.Rect(badge, kTopRight, {-30, -160}, {220, 76});
  pieces.Panel(badge).SetRaycastTarget(false);
  panel.dayText =
      pieces.Label(badge, "DayText", "", looks.smallTextSize, kCentre, {0, 0}, {210, 70});
}

// The tutorial, not the panel controller, receives the hint's container, text and icon. The text
// and icon are children of the outer frame made after the box, so they draw over it.
void HudBuilder::BuildHint(SceneObject& hud, UserInterface::TutorialSystem& tutorial,
                           const UiPieces& pieces) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  SceneObject& hint = pieces.Object(hud, "TutorialHint");
  pieces.Rect(hint, kTop, {0, -60}, {1100, 120});
  // A frame of the highlight colour round the box.
  pieces.Panel(hint, looks.tutorialHighlight).SetRaycastTarget(false);
  SceneObject& box = pieces.Object(hint, "Box");
  pieces.Fill(box, 6);
  pieces.Panel(box).SetRaycastTarget(false);
  UiText& text = pieces.Label(hint, "HintText", "", looks.textSize, kCentre, {-40, 0}, {900, 110});
  // As wide as the box less the icon's room, however wide the HUD's layout makes the box.
  engine::UiRect& textRect = *text.Owner().GetComponent<engine::UiRect>();
  textRect.SetAnchors({0, 0}, {1, 1});
  // With the anchors stretched to the parent's corners, this is a difference from the parent's
  // size and not a size: a 1100 by 120 hint gives 960 by 110 for the text, and a 700 wide one
  // gives 560.
  textRect.SetSizeDelta({-140, -10});
  text.SetWrap(true);  // two lines where the box is narrow
  UiImage& icon = pieces.Icon(hint, "HintIcon", "", kRight, {-40, 0}, {80, 80});
  tutorial.hintContainer = hint;
  tutorial.hintText = text;
  tutorial.hintIcon = icon;
  hint.SetActive(false);
}

void HudBuilder::BuildButtons(SceneObject& hud, GamePanelController& panel,
                              const GameAssets& assets, const UiPieces& pieces) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  const std::string coin(assets.resources.GetResourceSprite(ResourceType::Coin));
  engine::UiButton& coinButton =
      pieces.Button(hud, "CoinButton", looks.coinVideoText, coin, kRight, {-30, 80}, {250, 100});
  // Anchored to the button's top right corner and pushed 10 outwards both ways, so the icon
  // overhangs the corner like a badge.
  pieces.Icon(coinButton.Owner(), "Video", "video", {1, 1}, {10, 10}, {56, 56});
  panel.coinButton = coinButton;
  panel.settingsButton =
      pieces.Button(hud, "SettingsButton", "", "gear", kTopRight, {-30, -30}, {110, 110});

  // The reload gauge: a ring that fills with each tap.
  SceneObject& gauge = pieces.Object(hud, "ReloadGauge");
  pieces.Rect(gauge, kRight, {-60, -140}, {190, 190});
  engine::UiButton& tap = pieces.Button(gauge, "ReloadButton", "", "", kCentre, {0, 0}, {190, 190});
  // Relies on Button putting a UiImage on the object it returns; the result is not checked for
  // null.
  tap.Owner().GetComponent<UiImage>()->SetShape(UiImage::Shape::Circle);
  SceneObject& progress = pieces.Object(gauge, "Progress");
  // Inset by 14, so the button's rim stays visible round the ring: 190 becomes 162 across.
  pieces.Fill(progress, 14);
  // Takes the gradient's colour at 0 to match the fill amount of 0 set below. Code that changes
  // the fill has to change the colour with it if the two are to agree.
  auto& ring =
      progress.AddComponent<UiImage>(UiImage::Shape::Ring, looks.reloadGradient.Evaluate(0));
  ring.SetRingThickness(0.3f);
  ring.SetFillMethod(UiImage::FillMethod::Radial);
  ring.SetFillOrigin(UiImage::FillOrigin::Top);
  ring.SetFillAmount(0);
  panel.reloadContainer = gauge;
  panel.reloadButton = tap;
  panel.reloadProgress = ring;
  gauge.SetActive(false);
}

// Nests the window in a frame inside a full-size root. The layout places and scales the frame,
// while the window keeps its own scale for opening and closing, so the two do not overwrite each
// other. The back handler holds the controller by reference, so the controller must live as long
// as the modal.
void HudBuilder::BuildSettings(SceneObject& hud, GamePanelController& panel, const UiPieces& pieces,
                               engine::GraphicsSettings* graphics) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  // Null settings and an empty list of scales are treated alike: a shorter window without the
  // resolution row. This also guards the dereference of `graphics` further down.
  const bool sceneScale = graphics != nullptr && !graphics->SceneScales().empty();
  SceneObject& settings = pieces.Object(hud, "Settings");
  pieces.Fill(settings);
  SceneObject& shade = pieces.Shade(settings);
  // With the scene's resolution a row taller. The HUD's layout places and scales the frame so
  // the window stays clear of the tutorial's hint above and the banner ad below.
  SceneObject& frame = pieces.Object(settings, "SettingsFrame");
  // The resolution row spans 465 to 561 from the top. The close button's upper edge is 40 + 96 =
  // 136 above the bottom, which is 584 from the top at a height of 720 and clears the row; at 660
  // it would be 524 and overlap it.
  const glm::vec2 size{760, sceneScale ? 720.0f : 660.0f};
  pieces.Rect(frame, kCentre, {0, 0}, size);
  SceneObject& window = pieces.Window(frame, "SettingsWindow", looks.settingsTitle, size);
  panel.musicTogle =
      pieces.Toggle(window, "MusicToggle", looks.musicText, "music", kTop, {0, RowY(0)});
  panel.soundTogle =
      pieces.Toggle(window, "SoundToggle", looks.soundText, "sound", kTop, {0, RowY(1)});
  panel.vibrationTogle = pieces.Toggle(window, "VibrationToggle", looks.vibrationText, "vibration",
                                       kTop, {0, RowY(2)});
  panel.closeSettingsButton = pieces.Button(window, "CloseSettingsButton", looks.closeText, "",
                                            {0.5f, 0}, {0, 40}, {300, 96});
  if (sceneScale) {
    BuildSceneScale(window, panel, pieces, *graphics);
  }
  // Tab and the d-pad stay in the window while it is open, and the back key closes it.
  settings.AddComponent<engine::UiModal>().SetBack([&panel] { panel.CloseSettings(); });
  panel.settingsPanel = settings;
  panel.settingsContainer = window;
  panel.backgroundImage = shade;
  // Closed from the start (the HUD closes it again when created, with its scale-out).
  window.SetLocalScale(glm::vec3(0));
  // Showing the window takes two things: activating this root and scaling the window up from zero.
  settings.SetActive(false);
}

// A row like the switches above it: an icon, the label, then one button per share of the
// window's resolution ("100%", "75%", "50%"), named SceneScale100 and so on for scripts.
void HudBuilder::BuildSceneScale(SceneObject& window, GamePanelController& panel,
                                 const UiPieces& pieces, engine::GraphicsSettings& graphics) {
  // The label ends at 100 + 150 = 250. Three choices take 3 * 96 + 2 * 8 = 304 of the row's 560
  // and start at 256, just clear of it; a fourth would start at 152 and cover the label.
  constexpr glm::vec2 kRow{560, 96};
  constexpr glm::vec2 kChoice{96, 80};
  constexpr float kGap = 8;
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  SceneObject& row = pieces.Object(window, "SceneScaleRow");
  pieces.Rect(row, kTop, {0, RowY(3)}, kRow);
  pieces.Icon(row, "Icon", "display", kLeft, {0, 0}, {72, 72});
  UiText& label =
      pieces.Label(row, "Label", looks.sceneScaleText, looks.textSize, kLeft, {100, 0}, {150, 80});
  label.SetAlignment(UiText::Align::Left);
  panel.graphicsSettings = &graphics;
  panel.sceneScaleOnColor = looks.buttonColor;
  const auto scales = graphics.SceneScales();
  // Buttons are appended in the order of the scales, so a button's index in sceneScaleButtons is
  // also the index of its scale.
  for (size_t i = 0; i < scales.size(); ++i) {
    // Rounded, not cut off, so a product slightly under a whole number still gives that number;
    // 0.75 gives "75". Scales that round to the same percent would share an object name.
    const std::string percent = std::to_string(std::lround(scales[i] * 100));
    // Counts back from the right edge so that the last choice touches it: three scales get -208,
    // -104 and 0.
    const float x = -(kChoice.x + kGap) * static_cast<float>(scales.size() - 1 - i);
    panel.sceneScaleButtons.push_back(
        pieces.Button(row, "SceneScale" + percent, percent + "%", "", kRight, {x, 0}, kChoice));
  }
}

}  // namespace Common
