#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/JsonDateTime.h"
#include "game/core/Player.h"
#include "game/core/RateUsResult.h"
#include "game/lifecycle/BestResultStore.h"

namespace engine {
class KeyValueStore;
}

namespace Common {

class GameStorage;
class HexKinds;

// Holds the current save game, reads it from and writes it to the platform's key-value store as
// one JSON text, and applies the player's settings to sound, music and vibration.
//
// The scene set-up gives it the store and the configuration. A stored text that cannot be read
// starts a new game; the text itself is kept in the store under a backup key, so nothing is lost.
class PlayerStorage {
 public:
  // "Now" in UTC; replaceable so that tests can set the time.
  using Clock = std::function<JsonDateTime()>;

  // The store key of a new asset.
  static constexpr std::string_view kDefaultSaveKey = "_playerSave";
  // The best game's key is the save's key followed by this.
  static constexpr std::string_view kBestKeySuffix = ".best";

  PlayerStorage();

  // Key of the save text in the store.
  std::string playerPrefsSaveString{kDefaultSaveKey};

  void SetKeyValueStore(engine::KeyValueStore* store);
  // The configuration read for ReRateUsDelta (gameStorageSO).
  void SetGameStorage(const GameStorage* gameStorage) { gameStorageSO_ = gameStorage; }
  void SetClock(Clock clock);
  // The game's table of tile kinds: a stored tile of a kind registered there besides the named
  // ones reads back as it was saved (null: only the named kinds).
  void SetHexKinds(const HexKinds* kinds) { hexKinds_ = kinds; }

  Player& ConcretePlayer() { return concretePlayer_; }
  const Player& ConcretePlayer() const { return concretePlayer_; }

  // Reads the stored save (or starts a new one when there is none or it cannot be read), applies
  // its settings and raises GameManager::PlayerLoadedAction. Always ends with that raise.
  void LoadPlayer();
  // Writes the current record under the key and makes the store durable. Never a text larger
  // than a start reads back (SaveGameReader::kMaxTextBytes): such a save is refused with one
  // log line (the first time) and the stored save is kept.
  void SavePlayer();
  // Writes the current record unless its text is the one written (or loaded) last; the store
  // makes it durable in the background. True when a new text went to the store.
  bool AutosavePlayer();
  // Makes a new record current, applies its settings and writes it at once.
  void CreateNewPlayer();
  // Music, sound and vibration switches from the current record.
  void ApplyPlayerSettings();

  // False once rated; true when never asked; otherwise true once ReRateUsDelta seconds passed.
  bool PlayerCanRate() const;
  // Remembers now as the last rate-us answer and whether the player rated.
  void TryRateUS(UserInterface::RateUsResult result);

  // The best game so far, read from the store with the save game (LoadPlayer).
  const BestResultStore& Best() const { return best_; }
  // The current game has ended: its days survived, now, may be the new best (see
  // BestResultStore::Record). Called by the fall before the save game is replaced.
  bool RecordResult();

  // Saves refused because their text was too large to be read back.
  int RefusedSaves() const { return refusedSaves_; }

  // The key under which an unreadable save text found at `time` is kept.
  std::string UnreadableKey(JsonDateTime time) const;

 private:
  // Keeps an unreadable text under a backup key that is not taken yet.
  void KeepUnreadable(const std::string& text);
  // Whether `text` may be stored (see SavePlayer); counts and reports a refusal.
  bool Writable(const std::string& text);
  int ReRateUsDelta() const;

  Player concretePlayer_;
  std::string lastWritten_;   // the text last written to or read from the store
  std::string autosaveText_;  // the autosave's buffer: kept with its room, swapped with the above
  engine::KeyValueStore* store_ = nullptr;
  const GameStorage* gameStorageSO_ = nullptr;
  const HexKinds* hexKinds_ = nullptr;
  Clock clock_;
  BestResultStore best_;
  int refusedSaves_ = 0;
};

}  // namespace Common
