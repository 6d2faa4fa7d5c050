#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/headless/RunOptions.h"
#include "engine/platform/PlatformServices.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"

class AutoPlayer;
class DayHasher;
class RunRecording;
class FileAnalyticsSink;
class FileKeyValueStore;

namespace engine {
class JoystickInput;
class Scene;
class UiEventSystem;
}  // namespace engine

// The game as the desktop client plays it: the checked content of the asset folder, the save
// game's store and the analytics file in the data directory, and the game scene built on them
// with the client's own services (sound, links, vibration, application info).
class ClientGame {
 public:
  ClientGame();
  ~ClientGame();
  ClientGame(const ClientGame&) = delete;
  ClientGame& operator=(const ClientGame&) = delete;

  // Loads and checks the assets and opens the data directory. False when something is wrong; the
  // messages (one per problem) are written to stderr.
  bool Load(const RunOptions& options);
  // Fills the scene with the game in the language `client` keeps (Chinese without one); `client`
  // carries the window's services.
  void Build(engine::Scene& scene, const engine::PlatformServices& client);
  // After the game: the line saying that every save of the run failed; empty when one was written.
  std::string NothingSaved() const;
  // With --autoplay: the bot's moves for this frame (nothing before the game is built).
  void Drive(engine::JoystickInput& input, engine::UiEventSystem& ui);
  // With --record: the step about to run, and at the end the file (false after one line when it
  // cannot be written).
  void Record(engine::Scene& scene, float dt);
  bool WriteRecording();
  // The save game's store, once loaded.
  FileKeyValueStore* Store() const { return store_.get(); }
  // Called with the game's parts once Build has made them (the browser's page watches the game).
  using Built = std::function<void(engine::Scene&, const Common::GameContent&,
                                   const Common::GameScene::Parts&)>;
  void WhenBuilt(Built built) { built_ = std::move(built); }

 private:
  void StartRecording(engine::Scene& scene, const Common::GameScene::Parts& parts);

  Common::GameContent content_;
  std::unique_ptr<FileKeyValueStore> store_;
  std::unique_ptr<FileAnalyticsSink> analytics_;
  engine::PlatformServices services_;
  bool noAds_ = false;
  bool adTest_ = false;  // the ad test harness instead of the game
  bool autoplay_ = false;
  uint64_t seed_ = 1;
  std::unique_ptr<AutoPlayer> bot_;
  std::string recordPath_;
  std::unique_ptr<RunRecording> recording_;
  std::unique_ptr<DayHasher> hasher_;
  Common::GameSession* session_ = nullptr;
  Built built_;
};
