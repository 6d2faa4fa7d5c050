/*
 * Assembles the screens on one screen-space canvas, plus the splashes in the world, and returns
 * pointers to the controllers it made. Build sets up the canvas, dresses a promo panel that
 * already exists, then makes the tutorial before the HUD, which takes a reference to it. The menu,
 * result and rate-us panels share one pattern: the panel object carries the controller, and its
 * Container child holds the shade and the window. Tuning values are copied out of the screens
 * storage, while the session, the assets and the storage itself are linked by address, so they
 * must outlive what is built here.
 */
#include "game/session/ScreensBuilder.h"

#include <string>
#include <type_traits>

#include "engine/input/Joystick.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/core/Texts.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/HudBuilder.h"
#include "game/session/LanguageRowBuilder.h"
#include "game/session/UiPieces.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/InfoSplashController.h"
#include "game/ui/InfoSplashObject.h"
#include "game/ui/IntroPanelController.h"
#include "game/ui/JoyPanelController.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/RateUsPanelController.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/ScreensStorage.h"
#include "game/ui/TutorialSystem.h"

namespace Common {

using engine::SceneObject;
using engine::UiImage;
using engine::UiText;

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// An anchor is also the pivot, so a piece placed at kBottom with an offset of 50 has its lower
// edge 50 units above its parent's, whatever its height.
constexpr glm::vec2 kBottom{0.5f, 0};
constexpr int kScreenSortOrder = 10;

// A panel's container: the child that shows and hides, filling the screen.
SceneObject& Container(SceneObject& panel, const UiPieces& pieces) {
  // Controllers go on the panel object and not on this child, so hiding the container does not
  // switch off the controller's own object.
  SceneObject& container = pieces.Object(panel, "Container");
  pieces.Fill(container);
  return container;
}

}  // namespace

ScreensBuilder::Parts ScreensBuilder::Build(engine::Scene& scene, SceneObject& uiRoot,
                                            UserInterface::PromoPanelController& promo,
                                            GameSession& session, GameAssets& assets,
                                            const UserInterface::ScreensStorage& looks,
                                            const engine::PlatformServices& services) {
  Parts parts;
  const UiPieces pieces(looks);
  // Panels built below with &uiRoot as their parent land on this canvas; the tutorial, the
  // splashes and the joystick panel are built without that parent.
  auto& canvas = uiRoot.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::ScreenSpace);
  canvas.SetSortOrder(kScreenSortOrder);
  canvas.SetMinimumSize(looks.minimumCanvas);
  DressPromo(promo, pieces);

  // The tutorial asset is tied to this session's players before the TutorialSystem that reads it
  // exists.
  assets.tutorial.SetPlayerStorage(&session.Players());
  // The build callbacks capture locals by reference and fill parts, so this code relies on
  // scene.Build running them before it returns. The GamePanel step dereferences parts.tutorial, so
  // this step has to stay ahead of it.
  scene.Build("TutorialSystem", [&](SceneObject& root) {
    parts.tutorial = &root.AddComponent<UserInterface::TutorialSystem>();
    parts.tutorial->playerStorageSO = &session.Players();
    parts.tutorial->tutorialStorageSO = &assets.tutorial;
    parts.tutorial->screensStorageSO = &looks;
    parts.tutorial->resourcesStorageSO = &assets.resources;
  });
  scene.Build(
      "GamePanel",
      [&](SceneObject& root) {
        parts.hud =
            &HudBuilder::Build(root, session, assets, pieces, *parts.tutorial, services.graphics);
        // The language service is optional: when it is null the HUD simply has no language row.
        if (services.language != nullptr) {
          LanguageRowBuilder::Build(*parts.hud, pieces, Texts::Of(scene), *services.language);
        }
      },
      &uiRoot);
  BuildMenus(uiRoot, pieces, parts);
  BuildResult(uiRoot, session, pieces, parts);
  BuildRateUs(uiRoot, session, pieces, services, parts);
  BuildSplashes(scene, pieces, parts);

  scene.Build("JoyPanel", [&](SceneObject& root) {
    parts.joy = &root.AddComponent<UserInterface::JoyPanelController>();
    parts.joy->dependencyContainerSO = &session.Dependencies();
    // Without a joystick object the controller's field keeps its default; an object that lacks the
    // Joystick component gives it null.
    if (SceneObject* stick = session.Dependencies().Joystick()) {
      parts.joy->joystick = stick->GetComponent<engine::Joystick>();
    }
  });
  return parts;
}

void ScreensBuilder::DressPromo(UserInterface::PromoPanelController& promo,
                                const UiPieces& pieces) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  // Assigning through the base reference copies only the PromoTuning members and leaves the
  // controller's links alone. It comes before the container check, so a promo panel without a
  // container still gets its tuning, but no pieces, and its slider and version links stay as they
  // were.
  static_cast<UserInterface::PromoTuning&>(promo) = looks;
  SceneObject* container = promo.panelContainer.Get();
  if (container == nullptr) {
    return;
  }
  pieces.Fill(*container);
  // The background takes presses, so they do not reach what lies below the promo panel.
  container->AddComponent<UiImage>(UiImage::Shape::Rect, looks.promoBackground)
      .SetRaycastTarget(true);
  pieces.Label(*container, "Title", looks.gameTitle, looks.titleSize * 1.6f, kCentre, {0, 120},
               {1400, 200});
  // Measured from the container's lower edge, this text covers 250 to 320 and the bar below it 170
  // to 218, which leaves 32 units between them.
  pieces.Label(*container, "LoadingText", looks.loadingText, looks.textSize, kBottom, {0, 250},
               {900, 70});
  promo.loadingSlider =
      pieces.Bar(*container, "LoadingBar", kBottom, {0, 170}, {900, 48}, looks.loadingBarColor);
  // Pinned to the lower-right corner and aligned right, so a longer version string grows to the
  // left and its end stays 30 units from the edge. It starts empty, and the controller gets the
  // link to fill it.
  UiText& version =
      pieces.Label(*container, "Version", "", looks.smallTextSize, {1, 0}, {-30, 24}, {500, 50});
  version.SetAlignment(UiText::Align::Right);
  promo.buildVersionText = version;
}

void ScreensBuilder::BuildMenus(SceneObject& root, const UiPieces& pieces, Parts& parts) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  // The controller's type is deduced from the Parts pointer passed as `out`, so choosing the field
  // chooses the component. A new menu needs a controller that can be added without arguments and
  // has a panelContainer and Hide().
  const auto menu = [&](const char* name, auto*& out, const std::string& title,
                        const std::string& text) {
    using Panel = std::remove_reference_t<decltype(*out)>;
    root.GetScene().Build(
        name,
        [&](SceneObject& panel) {
          SceneObject& container = Container(panel, pieces);
          pieces.Shade(container);
          SceneObject& window = pieces.Window(container, "Window", title, {1000, 560});
          pieces.Label(window, "Text", text, looks.textSize, kCentre, {0, 0}, {900, 200});
          Panel& controller = panel.AddComponent<Panel>();
          controller.panelContainer = container;
          engine::UiButton& close = pieces.Button(window, "CloseButton", looks.closeText, "",
                                                  kBottom, {0, 40}, {300, 96});
          // The listener refers to the component itself, not to the local name, so it stays valid
          // after this callback returns. Button and controller sit under the same panel object and
          // share its lifetime.
          close.OnClicked().AddListener([&controller] { controller.Hide(); });
          out = &controller;
        },
        &root);
  };
  // The two menus differ in name, controller type and title; both show introText.
  menu("MainPanel", parts.main, looks.mainTitle, looks.introText);
  menu("IntroPanel", parts.intro, "", looks.introText);
}

void ScreensBuilder::BuildResult(SceneObject& root, GameSession& session, const UiPieces& pieces,
                                 Parts& parts) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  root.GetScene().Build(
      "ResultPanel",
      [&](SceneObject& panel) {
        SceneObject& container = Container(panel, pieces);
        pieces.Shade(container);
        SceneObject& window = pieces.Window(container, "Window", looks.resultTitle, {1000, 640});
        UiText& result = pieces.Label(window, "ResultText", "", looks.titleSize * 1.3f, kCentre,
                                      {0, 90}, {900, 160});
        UiText& mark =
            pieces.Label(window, "NewBestText", "", looks.textSize, kCentre, {0, -10}, {900, 70});
        UiText& best =
            pieces.Label(window, "BestText", "", looks.smallTextSize, kCentre, {0, -80}, {900, 60});
        auto& controller = panel.AddComponent<UserInterface::ResultPanelController>();
        controller.panelContainer = container;
        controller.dependencyContainerSO = &session.Dependencies();
        controller.playerStorageSO = &session.Players();
        controller.resultText = result;
        controller.bestText = best;
        controller.newBestMark = mark;
        // Only the ResultTuning members are overwritten, so the links set above survive.
        static_cast<UserInterface::ResultTuning&>(controller) = looks;
        // The x offsets are button centres measured from the window's middle: this button spans
        // -390 to 10 and the next one 70 to 410. That leaves a gap of 60 and keeps both within the
        // window's half width of 500.
        controller.playAgainButton = pieces.Button(window, "PlayAgainButton", looks.playAgainText,
                                                   "play", kBottom, {-190, 50}, {400, 110});
        controller.rateUsButton = pieces.Button(window, "RateUsButton", looks.rateUsButtonText,
                                                "star", kBottom, {240, 50}, {340, 110});
        parts.result = &controller;
      },
      &root);
}

void ScreensBuilder::BuildRateUs(SceneObject& root, GameSession& session, const UiPieces& pieces,
                                 const engine::PlatformServices& services, Parts& parts) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  root.GetScene().Build(
      "RateUsPanel",
      [&](SceneObject& panel) {
        SceneObject& container = Container(panel, pieces);
        pieces.Shade(container);
        SceneObject& window = pieces.Window(container, "Window", looks.rateUsQuestion, {900, 520});
        auto& controller = panel.AddComponent<UserInterface::RateUsPanelController>();
        controller.panelContainer = container;
        controller.playerStorageSO = &session.Players();
        controller.appInfo = services.appInfo;
        controller.urlOpener = services.urlOpener;
        // The two answers mirror each other around the window's centre: widths of 320 at -200 and
        // 200 span -360 to -40 and 40 to 360.
        controller.goodButton = pieces.Button(window, "GoodButton", looks.goodText, "heart",
                                              kCentre, {-200, -20}, {320, 110});
        controller.notGoodButton = pieces.Button(window, "NotGoodButton", looks.notGoodText, "",
                                                 kCentre, {200, -20}, {320, 110});
        // Anchored by its own upper-right corner, so it sits 20 units inside the window's corner
        // on both axes. The empty text leaves only the icon.
        controller.closeGoodButton =
            pieces.Button(window, "CloseRateUsButton", "", "close", {1, 1}, {-20, -20}, {90, 90});
        parts.rateUs = &controller;
      },
      &root);
}

void ScreensBuilder::BuildSplashes(engine::Scene& scene, const UiPieces& pieces, Parts& parts) {
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  // The template's callback is kept and can run after Build has returned, so `pieces` is captured
  // by value: the caller's object is a local that will be gone. `looks` refers to the storage
  // itself, which must live as long as the template.
  scene.Templates().Add(kSplashTemplate, [&looks, pieces](SceneObject& root) {
    auto& splash = root.AddComponent<UserInterface::InfoSplashObject>();
    static_cast<UserInterface::InfoSplashTuning&>(splash) = looks;
    SceneObject& canvasObject = pieces.Object(root, "Canvas");
    auto& canvas =
        canvasObject.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
    canvas.SetFaceCamera(true);
    canvas.SetWorldUnitsPerUnit(looks.splashWorldScale);
    canvasObject.AddComponent<engine::UiRect>().SetSizeDelta({320, 100});
    // Icon and text both hang from the middle of the left edge: the icon covers 20 to 100 units
    // across and the text starts at 110, a gap of 10. Both start empty, and the splash gets links
    // to them below.
    UiImage& icon = pieces.Icon(canvasObject, "Icon", "", {0, 0.5f}, {20, 0}, {80, 80});
    SceneObject& textObject = pieces.Object(canvasObject, "Text");
    pieces.Rect(textObject, {0, 0.5f}, {110, 0}, {220, 100});
    UiText& text = pieces.Text(textObject, "", looks.splashFontSize);
    text.SetAlignment(UiText::Align::Left);
    splash.canvasContainer = canvasObject;
    splash.splashText = text;
    splash.splashIcon = icon;
  });
  scene.Build("InfoSplashes", [&](SceneObject& root) {
    auto& controller = root.AddComponent<UserInterface::InfoSplashController>();
    controller.splashContainer = root;
    // The controller knows its template only by name, so this must be the name registered above.
    controller.infoSplashTemplate = kSplashTemplate;
    static_cast<UserInterface::SplashPoolTuning&>(controller) = looks;
    controller.fullColor = looks.splashFullColor;
    parts.splashes = &controller;
  });
}

}  // namespace Common
