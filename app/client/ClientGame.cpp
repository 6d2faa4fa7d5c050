/*
 * Turns the run options into a running game in two stages. Load checks the content and opens the
 * store and analytics file, then Build joins these to the window's services and fills a scene with
 * them. Build may run again on a fresh scene, reusing the loaded content and store, but Load has
 * to succeed first. A recording starts inside Build, grows by one entry per Record call and is
 * written out once by WriteRecording.
 */
#include "app/client/ClientGame.h"

#include <cstdio>

#include "app/bot/AutoPlayer.h"
#include "app/headless/AssetCheck.h"
#include "app/headless/DayHasher.h"
#include "app/headless/RunRecording.h"
#include "app/platform/DataDirectory.h"
#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
#include "engine/input/Joystick.h"
#include "engine/platform/LanguageSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Language.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/AdTestScene.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"

ClientGame::ClientGame() = default;
// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
ClientGame::~ClientGame() = default;

bool ClientGame::Load(const RunOptions& options) {
  const AssetCheck::Outcome assets = AssetCheck::Load(AssetCheck::Folder(options), content_);
  if (assets.exitCode != 0) {
    std::fprintf(stderr, "%s\n", assets.message.c_str());
    return false;
  }
  if (const std::string problem = DataDirectory::Problem(options.dataDir); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
  }
  store_ = std::make_unique<FileKeyValueStore>(options.dataDir);
  noAds_ = options.noAds;
  // The ad layer's log lines are for developers: on with --verbose, else as the asset says.
  content_.adSettings.isLog = content_.adSettings.isLog || options.verbose;
  adTest_ = options.adTest;
  autoplay_ = options.autoplay;
  seed_ = options.seed;
  recordPath_ = options.record;
  if (!options.noAnalytics) {
    // With analytics off the pointer stays null, and Build passes that null on in the services.
    analytics_ =
        std::make_unique<FileAnalyticsSink>(options.dataDir + "/" + FileAnalyticsSink::kFileName);
  }
  return true;
}

std::string ClientGame::NothingSaved() const {
  return store_ ? store_->NothingSaved() : std::string();
}

void ClientGame::Build(engine::Scene& scene, const engine::PlatformServices& client) {
  // The copy comes first: taken after the next two lines, it would overwrite the store and
  // analytics set there.
  services_ = client;
  services_.keyValueStore = store_.get();
  services_.analytics = analytics_.get();
  if (client.language != nullptr) {
    // A code that LanguageOf does not know becomes Chinese. Without a language service the content
    // keeps the language it already has.
    content_.UseLanguage(
        Common::LanguageOf(client.language->Language()).value_or(Common::Language::Chinese));
  }
  if (adTest_) {
    Common::AdTestScene::Build(scene, content_.assets, content_.adSettings, services_);
    // The ad test has no game session, so the bot, the recording and the built_ callback are
    // skipped.
    return;
  }
  Common::GameScene::Options options;
  content_.ApplyTo(options);
  if (noAds_) {
    // Cleared after ApplyTo, so the content's options cannot put the ads back.
    options.ads = nullptr;
  }
  const Common::GameScene::Parts parts =
      Common::GameScene::Build(scene, content_.assets, content_.island, services_, options);
  if (autoplay_) {
    bot_ = std::make_unique<AutoPlayer>(scene, *parts.session, content_.assets.tutorial, seed_,
                                        false, nullptr);
  }
  if (!recordPath_.empty()) {
    StartRecording(scene, parts);
  }
  if (built_) {
    built_(scene, content_, parts);
  }
}

void ClientGame::StartRecording(engine::Scene& scene, const Common::GameScene::Parts& parts) {
  recording_ = std::make_unique<RunRecording>();
  recording_->seed = seed_;
  const std::optional<std::string> save =
      store_->Get(std::string(Common::PlayerStorage::kDefaultSaveKey));
  // Kept apart from the text, since a missing save and an empty one both leave `save` empty.
  recording_->hasSave = save.has_value();
  recording_->save = save.value_or("");
  hasher_ = std::make_unique<DayHasher>(scene, *parts.session);
  session_ = parts.session;
  // The callback holds `this`, so this object has to outlive the scene's clicks.
  scene.Service<engine::UiEventSystem>().WatchClicks([this](const engine::UiSelectable& clicked) {
    recording_->AddClick(clicked.Owner().Name());
  });
}

void ClientGame::Record(engine::Scene& scene, float dt) {
  if (!recording_ || session_ == nullptr) {
    return;
  }
  const engine::SceneObject* object = session_->Dependencies().Joystick();
  const engine::Joystick* stick =
      object != nullptr ? object->GetComponent<engine::Joystick>() : nullptr;
  // Without a joystick a zero direction is stored, so the step still gets its entry.
  recording_->AddStep(dt, scene.GetTime().PlaySpeed(),
                      stick != nullptr ? stick->Direction() : glm::vec2(0));
}

bool ClientGame::WriteRecording() {
  if (!recording_) {
    return true;
  }
  recording_->days = hasher_->Days();
  hasher_.reset();
  std::string error;
  if (!recording_->Write(recordPath_, error)) {
    std::fprintf(stderr, "hexhold: %s\n", error.c_str());
    return false;
  }
  return true;
}

void ClientGame::Drive(engine::JoystickInput& input, engine::UiEventSystem& ui) {
  if (bot_) {
    bot_->Feed(input, ui);
  }
}
