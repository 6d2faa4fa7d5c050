#pragma once

#include <string>

#include "game/core/JsonDateTime.h"

namespace engine {
class KeyValueStore;
}

namespace Common {

// The player's best game: the most days survived and when that game ended. It lives in the
// key-value store under a key of its own beside the save game ("<save key>.best"), so the save's
// text stays as it is and a fall, which replaces the save, keeps it. A value that cannot be read
// counts as no best yet (and is overwritten by the next one).
class BestResultStore {
 public:
  void SetKeyValueStore(engine::KeyValueStore* store) { store_ = store; }
  void SetKey(std::string key) { key_ = std::move(key); }

  // Reads the stored best; none (0 days) when there is none or it cannot be read.
  void Load();
  // A game ended after `days` at `when`: more days than the best make it the new best, set in
  // the store at once (made durable by the store's next Save(), which a fall makes right after).
  // Returns whether it did.
  bool Record(int days, JsonDateTime when);

  int Days() const { return days_; }
  JsonDateTime When() const { return when_; }
  // Whether the last recorded game was a new best.
  bool LastWasNew() const { return lastWasNew_; }

  // The stored text of a best, and back; false when `text` is not one.
  static std::string Text(int days, JsonDateTime when);
  static bool Parse(const std::string& text, int& days, JsonDateTime& when);

 private:
  engine::KeyValueStore* store_ = nullptr;
  std::string key_;
  int days_ = 0;
  JsonDateTime when_;
  bool lastWasNew_ = false;
};

}  // namespace Common
