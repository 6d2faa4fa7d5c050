/*
 * Runs the game in the page as one client session. Start loads the game, registers a hook on its
 * build, starts SDL and opens the session, whose callback builds the scene; Frame then steps the
 * session from the browser's callback until it ends. The hook supplies the reporter and scene
 * pointers that the status text reads. session_ is shared by nearly all of this, and the page's
 * queries give an empty answer while it is null.
 */
#include "app/web/WebApp.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/headless/PaymentReporter.h"
#include "app/headless/RunReporter.h"
#include "app/platform/FileKeyValueStore.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSelectable.h"
#include "game/player/FloatingJoystick.h"
#include "game/player/PlayerController.h"
#include "game/session/GameSession.h"
#include "game/ui/PromoPanelController.h"

WebApp::WebApp(Options options) : options_(std::move(options)) {}

// Defined here because the header only forward-declares RunReporter and PaymentReporter, and
// unique_ptr needs the complete types to delete them.
WebApp::~WebApp() = default;

bool WebApp::Start() {
  WebPage::Status("Starting the game", 0.95);
  if (!game_.Load(options_.run)) {
    WebPage::Message("The game's data cannot be read; the page was built wrong (see the console).");
    return false;
  }
  // No writer thread in the page: each save is written at once, then kept by the browser.
  game_.Store()->WriteOnCallerThread(&WebStorage::Keep);
  // Must be registered before Open, whose callback runs game_.Build. The promo and session
  // pointers taken here are borrowed, not owned.
  game_.WhenBuilt([this](engine::Scene& scene, const Common::GameContent& content,
                         const Common::GameScene::Parts& parts) {
    // Created even without "?report", since Status reads the day, tiles and coins from it.
    reporter_ = std::make_unique<RunReporter>(scene, options_.report, stdout);
    reporter_->Attach(&parts.session->Players(), parts.world);
    reporter_->WatchTutorial(&content.assets.tutorial);
    if (options_.report) {
      payments_ = std::make_unique<PaymentReporter>(scene, stdout);
      payments_->Attach(parts.world);
    }
    promo_ = parts.promo;
    gameSession_ = parts.session;
  });
  if (std::string error; !ClientApp::StartSdl(error)) {
    WebPage::Message("The game cannot draw in this browser: " + error);
    return false;
  }
  session_ = std::make_unique<ClientSession>(options_.run, nullptr);
  if (options_.lockstep) {
    session_->FixFrameTime();
  }
  if (!session_->Open([this](engine::Scene& scene, const engine::PlatformServices& services) {
        game_.Build(scene, services);
      })) {
    WebPage::Message("The game cannot draw in this browser (WebGL2 failed; see the console).");
    // The other methods take a non-null session_ as an open one, so a failed Open must not leave
    // it set.
    session_.reset();
    return false;
  }
  return true;
}

bool WebApp::Frame() {
  if (!session_) {
    return false;
  }
  // allowed_ is a running total, not an increment: after 10 frames with 10 allowed, this returns
  // true without stepping, which keeps the callback alive, and raising the total to 15 lets 5 more
  // run.
  if (options_.lockstep && session_->Frames() >= allowed_) {
    return true;
  }
  if (!session_->Step()) {
    session_->Finish();
    if (const std::string lost = game_.NothingSaved(); !lost.empty()) {
      WebPage::Message(lost);
    }
    return false;
  }
  if (!shown_ && session_->Frames() > 0) {
    shown_ = true;
    WebPage::FirstFrameShown();
  }
  return true;
}

void WebApp::Hidden(bool hidden) {
  if (!session_) {
    return;
  }
  // Page visibility is passed on as a window focus change through SDL's queue. Pushing only queues
  // the event: on hiding, the step below lets the session handle it at once, while on return it
  // waits for the next frame.
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = hidden ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&event);
  if (hidden) {
    session_->Step();  // the browser calls no frame while the page is hidden
  }
}

int WebApp::Frames() const {
  return session_ ? session_->Frames() : 0;
}

bool WebApp::ButtonPoint(const char* name, float& x, float& y) {
  if (!session_) {
    return false;
  }
  const std::optional<glm::vec2> point =
      session_->Scene().Service<engine::UiEventSystem>().ClickPoint(name);
  // x and y are left as they were when there is no such button.
  if (!point) {
    return false;
  }
  x = point->x;
  y = point->y;
  return true;
}

float WebApp::JoystickRadius() {
  if (!session_) {
    return 0;
  }
  const auto* joystick = session_->Scene().FindComponent<PlayerCode::FloatingJoystick>();
  return joystick != nullptr ? joystick->backgroundRadius : 0;
}

std::string WebApp::Status() const {
  // Selected uses session_ unchecked and relies on this test.
  if (!session_ || !reporter_) {
    return "{}";
  }
  return "{\"frames\":" + std::to_string(session_->Frames()) +
         ",\"promo\":" + (promo_ != nullptr && promo_->Visible() ? "true" : "false") +
         ",\"day\":" + std::to_string(reporter_->Day()) +
         ",\"openTiles\":" + std::to_string(reporter_->OpenTiles()) +
         ",\"coins\":" + std::to_string(reporter_->Coins()) +
         ",\"tutorialSteps\":" + std::to_string(reporter_->TutorialStepsDone()) +
         ",\"hero\":" + HeroPlace() + ",\"selected\":\"" + Selected() + "\"}";
}

std::string WebApp::HeroPlace() const {
  const PlayerCode::PlayerController* hero =
      gameSession_ != nullptr ? gameSession_->Dependencies().GetPlayerController() : nullptr;
  if (hero == nullptr) {
    return "null";
  }
  const glm::vec3 at = hero->Owner().Position();
  // The ground plane is x and z; 1.5 and -2 give [1.500000,-2.000000].
  return "[" + std::to_string(at.x) + "," + std::to_string(at.z) + "]";
}

// Widget names are the game's own identifiers: nothing in them needs escaping in JSON.
std::string WebApp::Selected() const {
  const engine::UiSelectable* selected =
      session_->Scene().Service<engine::UiEventSystem>().Selected();
  return selected != nullptr ? selected->Owner().Name() : "";
}
