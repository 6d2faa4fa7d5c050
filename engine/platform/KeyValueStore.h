#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The platform's preference store: string values under string keys. Changes live in memory until
// Save() makes them durable; a value saved before the application stops is there at the next
// start. Implementations: MemoryKeyValueStore (tests, headless runs) and the desktop's file store.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // The value under `key`, or nothing when the key is absent.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual bool Has(std::string_view key) const = 0;
  // Removes the key; an absent key is ignored.
  virtual void Delete(std::string_view key) = 0;
  // Makes every change durable. False (after one log line) when the store could not or may not
  // write; the values stay in memory either way.
  virtual bool Save() = 0;
  // Like Save(), for a caller that must not wait for the disk (an autosave in a frame): a store
  // may make the changes durable later, on a thread of its own, while a later Save() or the
  // store's end waits for it. The default saves at once.
  virtual void SaveInBackground() { Save(); }

  // The value under `key`, or `fallback` when the key is absent.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const {
    std::optional<std::string> value = Get(key);
    return value ? std::move(*value) : std::string(fallback);
  }
};

}  // namespace engine
