/*
 * Moves the current player record between memory and a key-value store as JSON text. LoadPlayer
 * reads it, falls back to a new record when the text is missing or unreadable, applies the
 * settings and announces the player. SavePlayer and AutosavePlayer share one buffer and the size
 * check; lastWritten_ lets the autosave skip unchanged text. The best result sits beside the save
 * under a derived key, and one replaceable clock supplies the time for results, backups and rating
 * prompts.
 */
#include "game/lifecycle/PlayerStorage.h"

#include "engine/core/Log.h"
#include "engine/core/UtcText.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/GameBaseParameters.h"
#include "game/core/GameStorage.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"
#include "game/lifecycle/GameManager.h"

namespace Common {
namespace {

JsonDateTime SystemNow() {
  return JsonDateTime(std::chrono::system_clock::now());
}

}  // namespace

PlayerStorage::PlayerStorage() : clock_(SystemNow) {}

void PlayerStorage::SetKeyValueStore(engine::KeyValueStore* store) {
  store_ = store;
  best_.SetKeyValueStore(store);
}

bool PlayerStorage::RecordResult() {
  // Derived again on each call, because playerPrefsSaveString is public and may have changed since
  // the load.
  best_.SetKey(playerPrefsSaveString + std::string(kBestKeySuffix));
  return best_.Record(concretePlayer_.SurvivalDays(), clock_());
}

void PlayerStorage::SetClock(Clock clock) {
  // An empty std::function throws when called, so an empty clock is replaced by the system one.
  clock_ = clock ? std::move(clock) : Clock(SystemNow);
}

std::string PlayerStorage::UnreadableKey(JsonDateTime time) const {
  return playerPrefsSaveString + ".unreadable-" + engine::UtcText::Compact(time.ToTimePoint());
}

void PlayerStorage::KeepUnreadable(const std::string& text) {
  const std::string base = UnreadableKey(clock_());
  std::string key = base;
  // A taken key gets a counter: base, then base-2, then base-3, so two unreadable texts found at
  // the same time do not overwrite each other. The caller has already checked store_ for null.
  for (int n = 2; store_->Has(key); ++n) {
    key = base + "-" + std::to_string(n);
  }
  store_->Set(key, text);
}

void PlayerStorage::LoadPlayer() {
  best_.SetKey(playerPrefsSaveString + std::string(kBestKeySuffix));
  best_.Load();
  if (store_ == nullptr) {
    engine::Log::Error("Save game: no key-value store; starting a new game");
    concretePlayer_ = Player();
  } else {
    const std::string text = store_->GetString(playerPrefsSaveString);
    // Remembered before parsing, so a first autosave that produces the same text is skipped, while
    // a repaired or new record differs from it and is written.
    lastWritten_ = text;
    const SaveGameReader::Result result =
        text.empty() ? SaveGameReader::Result{}
                     : SaveGameReader::Read(text, concretePlayer_, hexKinds_);
    if (text.empty()) {
      concretePlayer_ = Player();
    } else if (!result.Ok()) {
      KeepUnreadable(text);
      engine::Log::Error("Save game unreadable (" + result.message +
                         "); kept in the store and starting a new game");
      // The whole record is replaced, so nothing a failed read may have left in it carries over.
      concretePlayer_ = Player();
    } else {
      for (const std::string& line : result.RepairLines()) {
        engine::Log::Warning("Save game repaired: " + line);
      }
    }
  }
  // Settings go first: the game manager asks for the main melody inside the raise, and the music
  // switch must match this player by then.
  ApplyPlayerSettings();
  GameManager::PlayerLoadedAction.Raise();
}

void PlayerStorage::SavePlayer() {
  if (store_ == nullptr) {
    engine::Log::Error("Save game: no key-value store; not saved");
    return;
  }
  SaveGameWriter::WriteTo(concretePlayer_, autosaveText_);
  if (!Writable(autosaveText_)) {
    return;
  }
  store_->Set(playerPrefsSaveString, autosaveText_);
  // The swap makes the new text the one to compare with and leaves the old string as the buffer,
  // which the next WriteTo fills again. No text is copied.
  lastWritten_.swap(autosaveText_);
  store_->Save();
}

bool PlayerStorage::Writable(const std::string& text) {
  if (text.size() <= SaveGameReader::kMaxTextBytes) {
    return true;
  }
  if (refusedSaves_++ == 0) {
    engine::Log::Error("Save game: its text would take " + std::to_string(text.size()) +
                       " bytes, more than the " + std::to_string(SaveGameReader::kMaxTextBytes) +
                       " a start reads back; not saved, the stored save game is kept");
  }
  return false;
}

bool PlayerStorage::AutosavePlayer() {
  if (store_ == nullptr) {
    return false;
  }
  // Both buffers keep their room from one autosave to the next: the minute's autosave of a
  // running game allocates nothing in a store that rewrites its value in place.
  SaveGameWriter::WriteTo(concretePlayer_, autosaveText_);
  // Equality is tested first, so an unchanged text never counts as a refusal. A refused text is
  // not remembered, so later attempts with it are refused and counted again.
  if (autosaveText_ == lastWritten_ || !Writable(autosaveText_)) {
    return false;
  }
  store_->Set(playerPrefsSaveString, autosaveText_);
  lastWritten_.swap(autosaveText_);
  store_->SaveInBackground();
  return true;
}

void PlayerStorage::CreateNewPlayer() {
  concretePlayer_ = Player();
  ApplyPlayerSettings();
  SavePlayer();
}

void PlayerStorage::ApplyPlayerSettings() {
  SoundManagerCode::SoundManager::SetCanPlayMusic(concretePlayer_.IsMusicOn());
  SoundManagerCode::SoundManager::SetCanPlaySounds(concretePlayer_.IsSoundOn());
  Effects::VibrationController::SetCanVibration(concretePlayer_.IsVibrationOn());
}

int PlayerStorage::ReRateUsDelta() const {
  return gameStorageSO_ != nullptr ? gameStorageSO_->GameBaseParameters().ReRateUsDelta
                                   : GameBaseParameters{}.ReRateUsDelta;
}

bool PlayerStorage::PlayerCanRate() const {
  if (concretePlayer_.IsRateUs) {
    return false;
  }
  const JsonDateTime last = concretePlayer_.DateLastRateTry();
  if (last.value == 0) {
    return true;
  }
  // Widened before multiplying, so the product is formed in 64 bits and not in int.
  const int64_t needed = int64_t{ReRateUsDelta()} * JsonDateTime::kTicksPerSecond;
  return clock_().TicksSince(last) >= needed;
}

void PlayerStorage::TryRateUS(UserInterface::RateUsResult result) {
  // The date is set for any answer, so declining starts the full wait again.
  concretePlayer_.SetDateLastRateTry(clock_());
  concretePlayer_.IsRateUs = result == UserInterface::RateUsResult::Rate;
}

}  // namespace Common
