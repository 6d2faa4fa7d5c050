#include "app/client/ClientGame.h"

#include <cstdio>

#include "app/bot/AutoPlayer.h"
#include "app/headless/AssetCheck.h"
#include "app/platform/DataDirectory.h"
#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
#include "engine/platform/LanguageSettings.h"
#include "game/core/Language.h"
#include "game/session/AdTestScene.h"
#include "game/session/GameScene.h"

ClientGame::ClientGame() = default;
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
  if (!options.noAnalytics) {
    analytics_ =
        std::make_unique<FileAnalyticsSink>(options.dataDir + "/" + FileAnalyticsSink::kFileName);
  }
  return true;
}

std::string ClientGame::NothingSaved() const {
  return store_ ? store_->NothingSaved() : std::string();
}

void ClientGame::Build(engine::Scene& scene, const engine::PlatformServices& client) {
  services_ = client;
  services_.keyValueStore = store_.get();
  services_.analytics = analytics_.get();
  if (client.language != nullptr) {
    content_.UseLanguage(
        Common::LanguageOf(client.language->Language()).value_or(Common::Language::Chinese));
  }
  if (adTest_) {
    Common::AdTestScene::Build(scene, content_.assets, content_.adSettings, services_);
    return;
  }
  Common::GameScene::Options options;
  content_.ApplyTo(options);
  if (noAds_) {
    options.ads = nullptr;
  }
  const Common::GameScene::Parts parts =
      Common::GameScene::Build(scene, content_.assets, content_.island, services_, options);
  if (autoplay_) {
    bot_ = std::make_unique<AutoPlayer>(scene, *parts.session, content_.assets.tutorial, seed_,
                                        false, nullptr);
  }
  if (built_) {
    built_(scene, content_, parts);
  }
}

void ClientGame::Drive(engine::JoystickInput& input, engine::UiEventSystem& ui) {
  if (bot_) {
    bot_->Feed(input, ui);
  }
}
