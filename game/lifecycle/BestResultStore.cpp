/*
 * Keeps one day count and its date as a small JSON text in a key-value store, with a cached copy
 * in memory. Load fills the copy through Parse; Record compares against the copy and writes
 * through Text. Load must therefore come first, or a lower result could replace a better stored
 * one.
 */
#include "game/lifecycle/BestResultStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace Common {

std::string BestResultStore::Text(int days, JsonDateTime when) {
  return nlohmann::json{{"Days", days}, {"Date", when.value}}.dump();
}

bool BestResultStore::Parse(const std::string& text, int& days, JsonDateTime& when) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    return false;
  }
  const auto daysAt = document.find("Days");
  const auto dateAt = document.find("Date");
  if (daysAt == document.end() || dateAt == document.end() || !daysAt->is_number_integer() ||
      !dateAt->is_number_integer()) {
    return false;
  }
  // Range-checked at 64 bits, so 2147483648 is refused instead of being cut down to an int.
  const int64_t stored = daysAt->get<int64_t>();
  if (stored < 0 || stored > INT32_MAX) {
    return false;
  }
  days = static_cast<int>(stored);
  when = JsonDateTime(dateAt->get<int64_t>());
  return true;
}

void BestResultStore::Load() {
  days_ = 0;
  when_ = JsonDateTime();
  lastWasNew_ = false;
  if (store_ == nullptr) {
    return;
  }
  const std::string text = store_->GetString(key_);
  if (!text.empty() && !Parse(text, days_, when_)) {
    engine::Log::Warning("Best result unreadable; counting from none");
    days_ = 0;
    when_ = JsonDateTime();
  }
}

bool BestResultStore::Record(int days, JsonDateTime when) {
  // A tie is no new best: 7 days after 7 keep the older date.
  lastWasNew_ = days > days_;
  if (!lastWasNew_) {
    return false;
  }
  days_ = days;
  when_ = when;
  if (store_ != nullptr) {
    store_->Set(key_, Text(days_, when_));
  }
  return true;
}

}  // namespace Common
