/*
 * Formats reported problems as "file: where: problem" strings and keeps at most kMaxMessages of
 * them, while count_ goes on counting so that Messages() can tell how many were dropped.
 */
#include "game/core/AssetErrors.h"

#include "engine/core/Log.h"

namespace Common {

void AssetErrors::Add(std::string_view file, std::string_view problem) {
  Add(file, {}, problem);
}

void AssetErrors::Add(std::string_view file, std::string_view where, std::string_view problem) {
  // Counted before the limit check, because AssetReader compares Count() before and after a read
  // to see whether it failed.
  ++count_;
  if (messages_.size() >= kMaxMessages) {
    return;
  }
  std::string message(file);
  message += ": ";
  if (!where.empty()) {
    message += where;
    message += ": ";
  }
  message += problem;
  messages_.push_back(std::move(message));
}

std::vector<std::string> AssetErrors::Messages() const {
  std::vector<std::string> all = messages_;
  if (count_ > messages_.size()) {
    // With 103 problems, 100 are kept and this line reads "... and 3 more problems".
    all.push_back("... and " + std::to_string(count_ - messages_.size()) + " more problems");
  }
  return all;
}

bool AssetErrors::Contains(std::string_view text) const {
  for (const std::string& message : messages_) {
    if (message.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void AssetErrors::WriteToLog() const {
  for (const std::string& message : Messages()) {
    engine::Log::Error(message);
  }
}

}  // namespace Common
