/*
 * Keeps preferences in a map for as long as the object lives; saving writes nothing and only
 * counts the call and reports the chosen outcome.
 */
#include "engine/platform/MemoryKeyValueStore.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> MemoryKeyValueStore::Get(std::string_view key) const {
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    return std::nullopt;
  }
  return found->second;
}

void MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::string(value));
    return;
  }
  found->second.assign(value);  // keeps the old value's room: a same-size rewrite allocates nothing
}

bool MemoryKeyValueStore::Has(std::string_view key) const {
  return entries_.contains(key);
}

void MemoryKeyValueStore::Delete(std::string_view key) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    entries_.erase(found);
  }
}

bool MemoryKeyValueStore::Save() {
  // Counted before the refusal check, so refused saves are included.
  ++saveCount_;
  if (refuseSaves_) {
    Log::Warning("Key-value store: save refused");
    return false;
  }
  return true;
}

}  // namespace engine
