#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

// Collects the problems found while loading an asset folder, one message per problem, each
// naming the file, the entry and what is wrong:
//   assets/config/resources.json: entry 3 ("Wood"): field "Icon" missing
// Loading goes on after a problem so that one run reports everything; the loader fails when any
// message was added. Other subsystems that load their own files (the island layout, ...) report
// through the same collector.
class AssetErrors {
 public:
  // Messages past this many are counted but not kept, so a wildly broken file stays readable.
  static constexpr std::size_t kMaxMessages = 100;

  // "file: problem"
  void Add(std::string_view file, std::string_view problem);
  // "file: where: problem"; `where` may be empty.
  void Add(std::string_view file, std::string_view where, std::string_view problem);

  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  // The kept messages, plus one closing line telling how many more were dropped.
  std::vector<std::string> Messages() const;
  bool Contains(std::string_view text) const;

  // Writes every message as one error line to the engine log.
  void WriteToLog() const;

 private:
  std::vector<std::string> messages_;
  std::size_t count_ = 0;
};

}  // namespace Common
