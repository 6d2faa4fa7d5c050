/*
 * Runs the client's window from opening to exit. Open builds the window, ImGui, the renderer, the
 * sound and the scene, and must succeed before Run, since Step and Finish use them unchecked. Each
 * Step handles the waiting events, then Frame steps the scene, draws it, lays the UI on top and
 * swaps. The flags running_, paused_ and minimized_, set by events, decide whether a pass ends the
 * loop, draws without stepping or draws nothing. A fixed run ignores pauses and uses a constant
 * step.
 */
#include "app/client/ClientSession.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/client/FontLocator.h"
#include "app/client/Gl.h"
#include "app/client/Screenshot.h"
#include "app/client/ShaderSource.h"
#include "app/headless/AssetCheck.h"
#include "app/platform/AssetLocator.h"
#include "app/platform/DataDirectory.h"
#include "app/platform/QuitSignals.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/JoystickInput.h"
#include "engine/scene/SceneLight.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiView.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/world/VideoMaker.h"

namespace {

constexpr float kBaseTextPixels = 40;  // a typical UI text at the reference resolution
// Sixty frames feed the scene one second, however long they take to draw.
constexpr float kScreenshotDt = 1.0f / 60.0f;
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

std::string AssetDir(const RunOptions& options) {
  return AssetCheck::Folder(options);
}

float Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<float, std::milli>(d).count();
}

}  // namespace

ClientSession::ClientSession(const RunOptions& options, ClientApp::FrameRecord* record)
    : options_(options), record_(record) {
  // Without a usable data directory settingsPath_ stays empty, which Finish reads as having
  // nowhere to save.
  if (!options_.dataDir.empty() && DataDirectory::Ensure(options_.dataDir)) {
    settingsPath_ = options_.dataDir + "/" + ClientSettings::kFileName;
    settings_ = ClientSettings::Load(settingsPath_);
  }
  // Applied after loading, so the command line wins over the stored language.
  if (!options_.language.empty()) {
    settings_.language = options_.language;  // kept with the other settings when the game ends
  }
}

ClientSession::~ClientSession() {
  scene_.reset();  // the scene goes before the services it was given
  // Set only once the context and both backends exist, so a session whose Open failed earlier
  // shuts none of them down.
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
}

Window::Options ClientSession::WindowOptions() const {
  Window::Options w;
  w.width = options_.width > 0 ? options_.width : settings_.width;
  w.height = options_.height > 0 ? options_.height : settings_.height;
  w.fullscreen = options_.fullscreen || (settings_.fullscreen && !options_.windowed);
  // A requested width also cancels the saved maximised state, which would hide it: with 1600 saved
  // and 800 asked for, the window opens 800 wide and not maximised.
  w.maximized = settings_.maximized && !options_.windowed && options_.width == 0;
  w.vsync = settings_.vsync;
  w.multisample = settings_.multisample;
  // Overrides what was chosen above, so saved settings cannot change the size of the picture: 1280
  // by 720 unless the options give another.
  if (FixedRun()) {
    // A picture of a known size, rendered as fast as the machine allows.
    w.width = options_.width > 0 ? options_.width : 1280;
    w.height = options_.height > 0 ? options_.height : 720;
    w.fullscreen = false;
    w.maximized = false;
    w.vsync = false;
  }
  return w;
}

bool ClientSession::Open(const ClientApp::Setup& setup) {
  // The script is read before the window opens, so a bad one fails without showing anything.
  if (!options_.script.empty()) {
    std::string error;
    if (!JoystickScript::Load(options_.script, script_, error)) {
      engine::Log::Error("hexhold: " + error);
      return false;
    }
    if (options_.noAds) {
      script_.LeaveOut(OrvanAdManager::OrvanDesktopSdk::kButtonNames, "ads are off");
    }
    scripted_ = true;
  }
  worldOverlay_.SetVisible(options_.worldOverlay);
  speed_.Start(options_.speed);
  if (!window_.Open(WindowOptions())) {
    return false;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing of ImGui's is written to disk
  ImGui::StyleColorsDark();
  // Both backends need the ImGui context made above and the window's OpenGL context, so they come
  // after both.
  ImGui_ImplSDL2_InitForOpenGL(window_.Handle(), window_.Context());
  ImGui_ImplOpenGL3_Init(ShaderSource::ImGuiVersion());
  imgui_ = true;
  fonts_.Init(FontLocator::FindChinese(), {AssetDir(options_)});
  if (!renderer_.Init()) {
    return false;
  }
  audio_ = std::make_unique<SdlAudioOutput>(AssetLocator::SoundFolders(AssetDir(options_)));
  audio_->Open();
  services_.appInfo = &appInfo_;
  services_.audio = audio_.get();
  services_.urlOpener = &urlOpener_;
  services_.vibration = &vibration_;
  services_.screenPower = &screenPower_;
  services_.graphics = &graphics_;
  services_.language = &languages_;
  // This only lowers the flag: the frame in progress is completed, then Step returns false.
  services_.quit = [this] { running_ = false; };
  // Seeded before the scene is built, so that random draws made during setup also follow from the
  // seed.
  engine::Random::Global().Seed(options_.seed);
  setup_ = setup;
  scene_ = std::make_unique<engine::Scene>();
  setup_(*scene_, services_);
  input_.Attach(*scene_);
  SDL_DisplayMode mode{};
  // A rate of 0 means SDL does not know it; the limiter then keeps the rate it has.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.Handle()), &mode) == 0 &&
      mode.refresh_rate > 0) {
    limiter_.SetRate(mode.refresh_rate);
  }
  // The browser paces frames itself (its frame callback); the desktop waits when vsync is off.
  limiter_.SetEnabled(!window_.VsyncOn() && !FixedRun() && !kBrowser);
  // The clocks start after loading, so the first step does not include the loading time.
  last_ = previousStart_ = Clock::now();
  engine::Log::Info("hexhold: desktop client on " + window_.RendererName());
  return true;
}

// Replaces the scene while the window, the renderer and the services live on. Order matters: held
// input is released and the quit is announced while the old scene still exists, and it is
// destroyed before its successor is built by the same setup function.
void ClientSession::Rebuild() {
  input_.ReleaseAll();
  scene_->ApplicationQuit();
  scene_.reset();
  audio_->StopAll();
  scene_ = std::make_unique<engine::Scene>();
  stripsOf_ = nullptr;  // a new scene may sit where the old one was
  setup_(*scene_, services_);
  input_.Attach(*scene_);
}

void ClientSession::SetPaused(bool paused) {
  // Minimising can bring a focus loss as well; the second call finds the state unchanged, so the
  // scene is told once. A fixed run never pauses, or losing focus would change its frames.
  if (paused == paused_ || FixedRun()) {
    return;
  }
  paused_ = paused;
  // HandleEvent passes no input on while paused, so a key let go during the pause would otherwise
  // still count as held afterwards.
  if (paused) {
    input_.ReleaseAll();
  }
  audio_->SetPaused(paused);
  scene_->ApplicationPause(paused);
}

void ClientSession::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_.NoteResized();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      minimized_ = false;
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Focus alone does not resume a minimised window; the restore event does.
      if (!minimized_) {
        SetPaused(false);
      }
      break;
    default:
      break;
  }
}

// A delta of 0 means reset to 1, not "no change". Other results are rounded to tenths so that
// float error does not build up over many presses: 1.1 + 0.1 becomes 12 after scaling and
// rounding, then 1.2, and is clamped last.
void ClientSession::ChangeUiScale(float delta) {
  settings_.uiScale =
      delta == 0 ? 1.0f
                 : ClientSettings::ClampUiScale(std::round((settings_.uiScale + delta) * 10) / 10);
}

void ClientSession::HandleKey(const SDL_Event& event) {
  // Auto-repeat is dropped, so holding F11 switches fullscreen once instead of flickering.
  if (event.key.repeat != 0) {
    return;
  }
  const SDL_Keycode key = event.key.keysym.sym;
  const Uint16 mods = event.key.keysym.mod;
  if (key == SDLK_F11 || (key == SDLK_RETURN && (mods & KMOD_ALT) != 0)) {
    window_.ToggleFullscreen();
  } else if (key == SDLK_F3) {
    showOverlay_ = !showOverlay_;
  } else if (key == SDLK_F4) {
    worldOverlay_.Toggle();
  } else if (key == SDLK_F12) {
    screenshotRequested_ = true;
  } else if (key == SDLK_F6) {
    graphics_.StepSceneScale();
  } else if ((mods & KMOD_CTRL) != 0 &&
             (key == SDLK_EQUALS || key == SDLK_PLUS || key == SDLK_KP_PLUS)) {
    ChangeUiScale(0.1f);
  } else if ((mods & KMOD_CTRL) != 0 && (key == SDLK_MINUS || key == SDLK_KP_MINUS)) {
    ChangeUiScale(-0.1f);
  } else if ((mods & KMOD_CTRL) != 0 && (key == SDLK_0 || key == SDLK_KP_0)) {
    ChangeUiScale(0);
  } else if ((mods & (KMOD_CTRL | KMOD_ALT)) == 0 && !paused_ && speed_.HandleKey(key)) {
    return;
  } else if (mods == KMOD_NONE && !paused_) {
    SendKeyToVideoMaker(SDL_GetKeyName(key));
  }
}

// The video maker's keys hide and show every bar and the HUD, for a clean recording.
void ClientSession::SendKeyToVideoMaker(const char* key) {
  // Searched afresh at each press, so no pointer is kept across a Rebuild.
  std::vector<Environment::VideoMaker*> makers;
  for (size_t i = 0; i < scene_->RootCount(); ++i) {
    scene_->Root(i).GetComponentsInChildren<Environment::VideoMaker>(makers);
  }
  for (const Environment::VideoMaker* maker : makers) {
    maker->KeyPressed(key);
  }
}

void ClientSession::HandleEvent(const SDL_Event& event) {
  // ImGui receives every event, even while paused, so its own input state stays current. Its
  // capture flags later decide whether the game may use the mouse and keyboard.
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event);
      return;
    case SDL_KEYDOWN:
      HandleKey(event);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (!paused_) {
        speed_.HandleButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      }
      break;
    default:
      break;
  }
  // The device check stands first on purpose: with the operands swapped, a gamepad plugged in or
  // removed during a pause would go unnoticed.
  if (pads_.HandleDeviceEvent(event) || paused_) {
    return;
  }
  const glm::ivec2 size = window_.Size();
  input_.Handle(event, glm::vec2(size), !io.WantCaptureMouse, !io.WantCaptureKeyboard);
}

void ClientSession::RenderUi(const RenderView& view) {
  const glm::ivec2 size = window_.Size();
  const glm::ivec2 drawable = window_.DrawableSize();
  engine::UiView ui;
  // At least 1 each way, because the height is a divisor below.
  ui.screenSize = glm::vec2(std::max(size.x, 1), std::max(size.y, 1));
  ui.userScale = settings_.uiScale;
  ui.viewProjection = view.viewProjection;
  ui.cameraRotation = view.rotation;
  // Text is baked at the size it is mostly drawn at, in framebuffer pixels.
  const float screenScale =
      engine::UiCanvas::ScaleFactor(ui, engine::UiCanvas::kDefaultReferenceResolution, 0.5f) *
      static_cast<float>(drawable.y) / ui.screenSize.y;
  const double now = std::chrono::duration<double>(Clock::now() - started_).count();
  // If ScaleFactor gives 1, a window 720 high with a framebuffer 1440 high has a screenScale of 2,
  // so 40 * 2 = 80 pixels are asked for. This comes before NewFrame because ImGui's font atlas
  // must not change during a frame.
  fonts_.Update(kBaseTextPixels * screenScale, now);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  auto& events = scene_->Service<engine::UiEventSystem>();
  events.SetView(ui);
  const Clock::time_point uiBegin = Clock::now();
  // Both calls draw into the same background list, so the UI added second covers the world
  // overlay.
  worldOverlay_.Draw(*scene_, view.viewProjection, ui.screenSize, *ImGui::GetBackgroundDrawList());
  ui_.Draw(*scene_, ui, *ImGui::GetBackgroundDrawList(), fonts_, &events);
  uiMs_ = Milliseconds(Clock::now() - uiBegin);
  if (!kBrowser) {
    // The search by name runs once per scene, not once per frame, and finding nothing is
    // remembered too.
    if (stripsOf_ != scene_.get()) {
      stripsOf_ = scene_.get();
      engine::SceneObject* strips = scene_->Find(OrvanAdManager::OrvanDesktopSdk::kStripsName);
      adStrips_ = strips;
    }
    const engine::SceneObject* strips = adStrips_.Get();
    // A watching tool for the desktop, out of a phone's way and over the banner ad.
    speed_.Draw(fonts_.OverlayFont(), strips != nullptr ? speed_.LiftOver(*strips, ui) : 0);
  }
  // The overlay shows the figures the previous frame left in info_, since Frame fills them in
  // after the UI is drawn.
  if (showOverlay_) {
    overlay_.Draw(info_, fonts_.OverlayFont());
  }
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  // Counted from the finished lists, so the overlays' own draw commands are included.
  info_.uiDraws = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    info_.uiDraws += data->CmdLists[i]->CmdBuffer.Size;
  }
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

// A failed write does not stop the session, but it makes the exit status 1, for F12 pictures as
// well.
void ClientSession::TakeScreenshot(const std::string& path) {
  const glm::ivec2 drawable = window_.DrawableSize();
  if (Screenshot::WritePng(path, drawable, Screenshot::Capture(drawable))) {
    engine::Log::Info("screenshot written to " + path);
  } else {
    exitCode_ = 1;
  }
}

void ClientSession::Frame(float dt) {
  const Clock::time_point begin = Clock::now();
  const glm::ivec2 drawable = window_.DrawableSize();
  const float aspect =
      static_cast<float>(std::max(drawable.x, 1)) / static_cast<float>(std::max(drawable.y, 1));
  // While paused the scene stands still, but everything below still runs, so the window keeps
  // being repainted.
  if (!paused_) {
    input_.Update(SDL_GetKeyboardState(nullptr), !ImGui::GetIO().WantCaptureKeyboard);
    if (scripted_) {
      // Clicks find their element in the layout of the frame last drawn.
      script_.Feed(scene_->Service<engine::JoystickInput>(), scene_->GetTime(),
                   &scene_->Service<engine::UiEventSystem>());
    }
    if (driver_) {
      driver_(scene_->Service<engine::JoystickInput>(), scene_->Service<engine::UiEventSystem>());
    }
    if (engine::Camera* camera = RenderView::FindCamera(*scene_)) {
      camera->aspect = aspect;
    }
    speed_.Apply(scene_->GetTime());
    // Called last before the step, after input is fed and the speed applied, so the watcher sees
    // the state the step starts from.
    if (beforeStep_) {
      beforeStep_(*scene_, dt);
    }
    scene_->Step(dt);
  }
  const Clock::time_point stepped = Clock::now();
  // The collected visuals supply the ground bounds that the view needs, and the view's rotation
  // then gives the direction for sorting, so these three steps cannot change places.
  visuals_.Collect(*scene_);
  const RenderView view = RenderView::Make(*scene_, aspect, visuals_.GroundBounds());
  visuals_.SortTranslucent(view.rotation * glm::vec3(0, 0, 1));
  audio_->SetListener(view.focus, view.rotation * glm::vec3(1, 0, 0));
  audio_->Update();
  const float seconds = static_cast<float>(scene_->GetTime().RealTime());
  // The scene is drawn at its scaled size between Begin and End. The UI follows End, so a lower
  // scene scale leaves its text sharp.
  const glm::ivec2 sceneSize = sceneTarget_.Begin(drawable, settings_.sceneScale);
  const engine::SceneLight* light = scene_->FindService<engine::SceneLight>();
  const engine::Color tint = light != nullptr ? light->tint : engine::Color::White();
  renderer_.SetTint({tint.r, tint.g, tint.b});
  renderer_.SetShadows(settings_.shadows);
  renderer_.Render(visuals_, view.viewProjection, sceneSize, seconds);
  sceneTarget_.End(drawable);
  RenderUi(view);
  ++frame_;
  // frame_ has already been counted up: with 120 frames asked for, the 120th takes the picture and
  // ends the run. The capture precedes the swap, after which the back buffer's content is
  // undefined.
  if (FixedRun() && frame_ >= options_.frames) {
    if (!options_.screenshot.empty()) {
      TakeScreenshot(options_.screenshot);
    }
    running_ = false;
  } else if (screenshotRequested_ && !options_.dataDir.empty()) {
    screenshotRequested_ = false;
    TakeScreenshot(Screenshot::NextPath(options_.dataDir));
  }
  // Taken before the swap, so waiting for vsync does not count as render time, while writing a
  // screenshot does.
  const Clock::time_point end = Clock::now();
  const glm::ivec2 size = window_.Size();
  info_.stepMs = Milliseconds(stepped - begin);
  info_.renderMs = Milliseconds(end - stepped);
  info_.sceneDraws = renderer_.LastStats().drawCalls;
  info_.instances = renderer_.LastStats().instances;
  info_.blobs = renderer_.LastStats().blobs;
  info_.uiElements = ui_.LastStats().elements;
  info_.texts = ui_.LastStats().texts;
  info_.width = size.x;
  info_.height = size.y;
  info_.drawableWidth = drawable.x;
  info_.drawableHeight = drawable.y;
  info_.uiScale = settings_.uiScale;
  info_.vsync = window_.VsyncOn();
  info_.limiter = limiter_.Enabled();
  info_.samples = window_.Samples();
  info_.fontPixels = fonts_.BakedSize();
  if (info_.renderer.empty()) {
    info_.renderer = window_.RendererName();
  }
  window_.Swap();
}

int ClientSession::Run() {
  while (Step()) {
  }
  return Finish();
}

bool ClientSession::Step() {
  // Space is reserved up front so that growing these lists does not allocate during measured
  // frames. A negative count is raised to 0, since as a size_t it would be enormous.
  if (frame_ == 0 && record_ != nullptr && record_->renderer.empty()) {
    record_->renderer = window_.RendererName();
    record_->milliseconds.reserve(static_cast<size_t>(std::max(options_.frames, 0)));
    record_->allocations.reserve(static_cast<size_t>(std::max(options_.frames, 0)));
  }
  SDL_Event event;
#ifndef __EMSCRIPTEN__
  // The wait takes the event off the queue, so it is handled here or lost. The 100 ms limit lets
  // the loop still look for quit signals about ten times a second.
  if (minimized_ && SDL_WaitEventTimeout(&event, 100) != 0) {
    HandleEvent(event);  // nothing to draw while minimised: wait for the window to come back
  }
#endif
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(event);
  }
  if (QuitSignals::Requested()) {
    running_ = false;  // Ctrl+C, a kill or a closed terminal: quit as the window's close does
  }
  if (!running_) {
    return false;
  }
  const Clock::time_point now = Clock::now();
  // A long stall is cut short: after three seconds without a frame the scene moves on by 0.25 s,
  // not by 3.
  float dt = std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, 0.25f);
  last_ = now;
  if (FixedRun() || fixedFrameTime_) {
    dt = kScreenshotDt;  // the same frames on every machine
  }
  // last_ is already updated, so the time spent minimised does not arrive as one large step on
  // return.
  if (minimized_) {
    return true;
  }
  Frame(dt);
  // Checked once Frame is over, because Rebuild destroys the scene that Frame works on.
  if (languages_.TakeChange()) {
    Rebuild();
  }
  overlay_.AddFrame(Milliseconds(Clock::now() - now));
  if (record_ != nullptr && frame_ > 2) {  // the first frame bakes the font and builds shaders
    // This is the time from the previous frame's start to this one's, swap and limiter included.
    // Recording begins at the third frame, so a run of 100 frames gives 98 entries.
    record_->milliseconds.push_back(
        std::chrono::duration<double, std::milli>(now - previousStart_).count());
    record_->uiMilliseconds.push_back(uiMs_);
    record_->sceneDraws = info_.sceneDraws;
    record_->uiDraws = info_.uiDraws;
    record_->instances = info_.instances;
    if (record_->allocationCounter != nullptr) {
      const size_t count = record_->allocationCounter();
      record_->allocations.push_back(count - previousAllocations_);
    }
  }
  // Read again after the entries above were stored, so the recorder's own allocations are not
  // charged to the next frame. It also runs in the unrecorded frames, which gives the first
  // recorded one its baseline.
  if (record_ != nullptr && record_->allocationCounter != nullptr) {
    previousAllocations_ = record_->allocationCounter();
  }
  previousStart_ = now;
  if (!FixedRun()) {
    limiter_.EndFrame(window_.VsyncOn());
  }
  return running_;
}

int ClientSession::Finish() {
  scene_->ApplicationQuit();
  // A fixed run forces its own window size, so saving would replace the player's.
  if (!FixedRun() && !settingsPath_.empty()) {
    // The windowed size is stored even from fullscreen, so leaving fullscreen in a later run has a
    // sensible size to return to.
    const glm::ivec2 windowed = window_.WindowedSize();
    settings_.width = windowed.x;
    settings_.height = windowed.y;
    settings_.fullscreen = window_.Fullscreen();
    settings_.maximized = !window_.Fullscreen() && window_.Maximized();
    settings_.Save(settingsPath_);
  }
  return exitCode_;
}
