#pragma once

#include <map>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace engine {

// A key-value store held in memory only: the headless runner's and the tests' store. Save()
// succeeds unless told to refuse, and counts how often it was called.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string_view value) override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  bool Save() override;

  int SaveCount() const { return saveCount_; }
  // While refusing, Save() logs one line and returns false (a store that cannot write).
  void SetRefuseSaves(bool refuse) { refuseSaves_ = refuse; }
  const std::map<std::string, std::string, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
  int saveCount_ = 0;
  bool refuseSaves_ = false;
};

}  // namespace engine
