/*
 * Steps the game in a loop without drawing, steered by a script, a bot or a recording. Run has two
 * uses: with an empty setup it hands over to PlayGame, which loads the content, chooses the store
 * and calls Run again with a setup that builds the game. That inner call holds the frame loop:
 * input first, then the scene's step, and after the last frame the quit and the finish callback.
 * Both sides share options_, recording_ and stick_, so PlayGame must have them ready before the
 * loop reads them.
 */
#include "app/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "app/headless/AssetCheck.h"
#include "app/headless/DayHasher.h"
#include "app/headless/JoystickScript.h"
#include "app/headless/PaymentReporter.h"
#include "app/headless/ProductionReporter.h"
#include "app/headless/RunReporter.h"
#include "app/platform/BuildInfo.h"
#include "app/platform/DataDirectory.h"
#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
#include "app/platform/QuitSignals.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickInput.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSelectable.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/core/DependencyContainer.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"

namespace {

// A full-screen ad of the stand-in closes itself after this many seconds (a video after its end).
constexpr float kUnattendedAdSeconds = 2;

}  // namespace

namespace {

// The scene's camera, looked up once and again only when it is gone.
engine::Camera* FindCamera(const engine::Scene& scene, engine::Ref<engine::Camera>& known) {
  if (engine::Camera* camera = known.Get()) {
    return camera;
  }
  std::vector<engine::Camera*> cameras;
  for (size_t i = 0; i < scene.RootCount() && cameras.empty(); ++i) {
    scene.Root(i).GetComponentsInChildren<engine::Camera>(cameras);
  }
  // With no camera found the reference stays empty, so the next frame searches again.
  known = cameras.empty() ? nullptr : cameras.front();
  return known.Get();
}

// What a script's clicks see: a 1920x1080 screen through the scene's camera, so the bars over
// the island are where a window would show them.
engine::UiView ScriptView(const engine::Camera* camera) {
  engine::UiView view;
  if (camera != nullptr) {
    view.viewProjection = camera->ViewProjection();
    view.cameraRotation = camera->Owner().Rotation();
  }
  return view;
}

}  // namespace

int HeadlessRunner::Run(const Setup& setup, const Finish& finish) {
  if (!setup) {
    // The C standard allows setvbuf only before the stream's first output, so this has to stay
    // ahead of anything PlayGame prints.
    if (out_ == stdout && options_.verbose) {
      // Whole lines as they happen, also into a pipe or a file: a run that is killed has said
      // everything up to its end.
      std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    return PlayGame();
  }
  JoystickScript script;
  if (!options_.script.empty()) {
    std::string error;
    if (!JoystickScript::Load(options_.script, script, error)) {
      std::fprintf(stderr, "hexhold: %s\n", error.c_str());
      return 2;
    }
    if (options_.noAds) {
      script.LeaveOut(OrvanAdManager::OrvanDesktopSdk::kButtonNames, "ads are off");
    }
  }
  // Seeded before setup runs, so random draws made while the scene is being built follow the seed
  // too. In a replay PlayGame has already put the recording's seed into options_.
  engine::Random::Global().Seed(options_.seed);
  engine::Scene scene;
  // Nothing draws here: particle bursts are neither made nor moved.
  scene.Service<engine::ParticleWorld>().SetSimulated(false);
  setup(scene);
  // Counted in frames, not game time, so a frozen time scale cannot run forever.
  const bool replaying = !options_.replay.empty();
  const bool recording = !options_.record.empty();
  // A part of a frame counts as a whole one: 1.1 s at 0.25 s is 4.4, so 5 frames. Taking off 1e-9
  // keeps a quotient that rounding pushed just above a whole number from adding a frame. A replay
  // ignores --seconds and runs as many steps as were recorded.
  const auto frames = replaying
                          ? recording_.steps
                          : static_cast<uint64_t>(std::ceil(options_.seconds / options_.dt - 1e-9));
  RunRecording::Cursor cursor(recording_);
  engine::JoystickInput& joystick = scene.Service<engine::JoystickInput>();
  engine::UiEventSystem& ui = scene.Service<engine::UiEventSystem>();
  // A quit signal ends the run the normal way: the quit below saves the game.
  engine::Ref<engine::Camera> camera;
  // The signal is looked at between frames, so a step under way is finished and counted first.
  for (frames_ = 0; frames_ < frames && !QuitSignals::Requested(); ++frames_) {
    // Set before any input of this frame, so clicks meet the camera as the previous step left it.
    ui.SetView(ScriptView(FindCamera(scene, camera)));
    float dt = options_.dt;
    if (replaying) {
      dt = Replay(frames_, cursor, joystick, ui, scene);
    } else {
      script.Feed(joystick, scene.GetTime(), &ui);
      if (driver_) {
        driver_(joystick, ui);
      }
    }
    // Taken after the input and before the step, so it holds what this step is about to use. A
    // replay adds nothing, because recording_ already holds its steps. When no stick_ was set, as
    // with a caller's own setup, the raw axis is kept instead.
    if (recording && !replaying) {
      recording_.AddStep(dt, scene.GetTime().PlaySpeed(), stick_ ? stick_() : joystick.Axis());
    }
    scene.Step(dt);
  }
  // The quit writes the save game, so it must come before finish: PlayGame's callback reads the
  // number of refused saves, and this last one has to be in it.
  scene.ApplicationQuit();
  if (finish) {
    finish(scene);
  }
  if (options_.verbose) {
    // sigabbrev_np gives the name without its prefix, "INT" for SIGINT, so the line ends in
    // "stopped by SIGINT".
    const std::string stopped = QuitSignals::Requested() ? std::string("; stopped by SIG") +
                                                               sigabbrev_np(QuitSignals::Received())
                                                         : std::string();
    std::fprintf(out_, "headless run: %llu frames, %.2f s of game time%s\n",
                 static_cast<unsigned long long>(frames_), scene.GetTime().GameTime(),
                 stopped.c_str());
  }
  std::fflush(out_);
  return 0;
}

float HeadlessRunner::Replay(uint64_t step, RunRecording::Cursor& cursor,
                             engine::JoystickInput& joystick, engine::UiEventSystem& ui,
                             engine::Scene& scene) const {
  // Seek comes first: the speed, the axis, the clicks and the frame time below are all read at the
  // cursor's position.
  cursor.Seek(step);
  scene.GetTime().SetPlaySpeed(cursor.Speed());
  joystick.SetAxis(cursor.Axis());
  // The end is exclusive, so equal bounds mean a step without clicks. A button that cannot be
  // found is reported and the replay goes on; the day hashes then decide the exit status.
  for (size_t i = cursor.FirstClick(); i < cursor.EndClick(); ++i) {
    if (!ui.ClickByName(recording_.clicks[i].name)) {
      std::fprintf(stderr, "hexhold: replay step %llu: no button \"%s\" to click\n",
                   static_cast<unsigned long long>(step), recording_.clicks[i].name.c_str());
    }
  }
  return cursor.Dt();
}

int HeadlessRunner::FinishRecording(const std::vector<DayHasher::Day>& days) {
  std::string error;
  // --record is looked at first, so with both flags the old hashes are replaced by this replay's
  // and not compared.
  if (!options_.record.empty()) {
    recording_.days = days;
    if (!recording_.Write(options_.record, error)) {
      std::fprintf(stderr, "hexhold: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  std::string line;
  // A negative result means that all days agree; otherwise line holds the text that names the
  // difference.
  if (recording_.FirstDifference(days, line) >= 0) {
    std::fprintf(stderr, "hexhold: replay of %s: %s\n", options_.replay.c_str(), line.c_str());
    return 1;
  }
  std::fprintf(out_, "replay: %zu day hashes agree with %s\n", days.size(),
               options_.replay.c_str());
  return 0;
}

// The content, stores, services and reporters are locals here, so they outlive the scene, which
// exists only inside the inner Run. The checks that can fail come first, before a scene is built.
int HeadlessRunner::PlayGame() {
  Common::GameContent content;
  const AssetCheck::Outcome assets = AssetCheck::Load(AssetCheck::Folder(options_), content);
  if (assets.exitCode != 0) {
    std::fprintf(stderr, "%s\n", assets.message.c_str());
    return assets.exitCode;
  }
  if (const std::string problem = DataDirectory::Problem(options_.dataDir); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return DataDirectory::kExitStatus;
  }
  FileKeyValueStore store(options_.dataDir);
  // A replay starts from the recording's save, in a store of its own: the folder's is left alone.
  engine::MemoryKeyValueStore replayStore;
  const std::string saveKey(Common::PlayerStorage::kDefaultSaveKey);
  if (!options_.replay.empty()) {
    std::string error;
    if (!RunRecording::Read(options_.replay, recording_, error)) {
      std::fprintf(stderr, "hexhold: %s\n", error.c_str());
      return 2;
    }
    // Replaces whatever --seed said; the inner Run seeds the random source from this field.
    options_.seed = recording_.seed;
    // A recording that began without a save leaves this store empty, so its replay also starts
    // without one.
    if (recording_.hasSave) {
      replayStore.Set(saveKey, recording_.save);
    }
  } else if (!options_.record.empty()) {
    recording_ = RunRecording();
    recording_.seed = options_.seed;
    // Read before the game runs, since the quit will write a newer save. hasSave keeps "no save"
    // apart from a save with empty text.
    const std::optional<std::string> save = store.Get(saveKey);
    recording_.hasSave = save.has_value();
    recording_.save = save.value_or("");
  }
  const bool checked = !options_.replay.empty() || !options_.record.empty();
  std::unique_ptr<FileAnalyticsSink> analytics;
  if (!options_.noAnalytics) {
    analytics =
        std::make_unique<FileAnalyticsSink>(options_.dataDir + "/" + FileAnalyticsSink::kFileName);
  }
  engine::NullAppInfo appInfo(BuildInfo::Version());
  engine::PlatformServices services;
  services.keyValueStore =
      options_.replay.empty() ? static_cast<engine::KeyValueStore*>(&store) : &replayStore;
  services.analytics = analytics.get();
  services.appInfo = &appInfo;

  std::unique_ptr<RunReporter> reporter;
  std::unique_ptr<PaymentReporter> payments;
  std::unique_ptr<ProductionReporter> production;
  Common::PlayerStorage* players = nullptr;
  int refusedSaves = 0;
  std::unique_ptr<AutoPlayer> bot;
  std::unique_ptr<DayHasher> hasher;
  std::vector<DayHasher::Day> days;
  const int status = Run(
      [&](engine::Scene& scene) {
        // Made while the scene is still empty, but attached only after the build, because the
        // players and the world come out of parts.
        reporter = std::make_unique<RunReporter>(scene, options_.verbose, out_);
        if (options_.verbose) {
          payments = std::make_unique<PaymentReporter>(scene, out_);
          production = std::make_unique<ProductionReporter>(scene, out_);
        }
        Common::GameScene::Options sceneOptions;
        // The ad layer's log lines are for developers: on with --verbose, else as the asset says.
        content.adSettings.isLog = content.adSettings.isLog || (options_.verbose && !options_.demo);
        // An unknown or missing code gives no language and leaves the content as it was loaded.
        // The change must come before ApplyTo and Build use the content.
        if (const auto language = Common::LanguageOf(options_.language)) {
          content.UseLanguage(*language);
        }
        content.ApplyTo(sceneOptions);
        // Cleared after ApplyTo has filled the options, so that nothing it put there brings the
        // ads back.
        if (options_.noAds) {
          sceneOptions.ads = nullptr;
        }
        const Common::GameScene::Parts parts =
            Common::GameScene::Build(scene, content.assets, content.island, services, sceneOptions);
        if (auto* standIn = scene.FindComponent<OrvanAdManager::OrvanDesktopSdk>()) {
          standIn->autoClose = kUnattendedAdSeconds;  // nobody is there to close the ads
        }
        players = &parts.session->Players();
        if (checked) {
          hasher = std::make_unique<DayHasher>(scene, *parts.session);
          Common::GameSession* session = parts.session;
          // The joystick is looked up at each call, not kept, and a missing one counts as a stick
          // at rest. The captured session is used only from the frame loop, while the scene
          // exists.
          stick_ = [session]() {
            const engine::SceneObject* object = session->Dependencies().Joystick();
            const engine::Joystick* stick =
                object != nullptr ? object->GetComponent<engine::Joystick>() : nullptr;
            return stick != nullptr ? stick->Direction() : glm::vec2(0);
          };
          // Clicks are watched only in a fresh recording. During a replay recording_ already holds
          // them, and adding the replayed ones would double the list that Replay is reading.
          if (options_.replay.empty()) {
            scene.Service<engine::UiEventSystem>().WatchClicks(
                [this](const engine::UiSelectable& clicked) {
                  recording_.AddClick(clicked.Owner().Name());
                });
          }
        }
        reporter->Attach(players, parts.world);
        reporter->WatchTutorial(&content.assets.tutorial);
        if (payments) {
          payments->Attach(parts.world);
        }
        if (options_.autoplay) {
          bot = std::make_unique<AutoPlayer>(scene, *parts.session, content.assets.tutorial,
                                             options_.seed, options_.verbose, out_);
          bot->SetNoUpgrades(options_.autoplayNoUpgrades);
          // The driver refers to the local bot, which lives until PlayGame returns and so outlasts
          // the frame loop that calls it.
          SetDriver([&](engine::JoystickInput& input, engine::UiEventSystem& ui) {
            bot->Feed(input, ui);
          });
        }
      },
      [&](engine::Scene&) {
        reporter->Summary();
        if (bot) {
          bot->Summary();
        }
        if (hasher) {
          days = hasher->Days();
        }
        // Copied out here because the scene is gone once Run returns, and the check for lost
        // progress below still needs the number.
        refusedSaves = players->RefusedSaves();
      });
  // Reached only after a run that ended with 0, so a failure such as an unreadable script keeps
  // its own status and no recording is written.
  if (status == 0 && checked) {
    return FinishRecording(days);
  }
  if (!options_.replay.empty()) {
    return status;  // nothing of a replay is kept
  }
  // A run whose progress is lost says so and fails, whatever it printed before.
  if (const std::string lost = store.NothingSaved(refusedSaves); status == 0 && !lost.empty()) {
    std::fprintf(stderr, "%s\n", lost.c_str());
    return 1;
  }
  return status;
}
