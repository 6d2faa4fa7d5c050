#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Common {

class Player;

// Reads a stored save text back into a Player.
//
// The text must be JSON and its top value an object holding at least one of the save's keys;
// otherwise nothing is read. Within such a text, missing keys keep a new record's values and
// unknown keys are ignored. A value of the wrong type, or out of its range, spoils only its own
// field: enums with unknown values and values of the wrong type keep the new record's value,
// counts and levels are clamped into their range, list elements that cannot be used are dropped.
class SaveGameReader {
 public:
  enum class Status { Ok, NotJson, WrongShape, TooLarge };

  struct Result {
    Status status = Status::Ok;
    std::string message;        // what was wrong, for a log line
    int repairedValues = 0;     // values reset, clamped or dropped
    std::string firstRepaired;  // the key of the first of them
    bool Ok() const { return status == Status::Ok; }
  };

  // Far above any real save (a hundred tiles take about 20 KB).
  static constexpr size_t kMaxTextBytes = size_t{16} << 20;

  // Reads `text` into `player`; `player` changes only when the result is Ok.
  static Result Read(std::string_view text, Player& player);
  // The same check without keeping the record.
  static Result Check(std::string_view text);
};

}  // namespace Common
