#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

class HexKinds;
class Player;

// Reads a stored save text back into a Player.
//
// The text must be JSON (a leading byte-order mark is dropped) and its top value an object
// holding at least one of the save's keys, with no key given twice in one object and no value
// nested deeper than SaveTextParser::kMaxDepth; otherwise nothing is read. Within such a text,
// missing keys keep a new record's values and unknown keys are ignored. A value of the wrong type,
// or out of its range, spoils only its own field: enums with unknown values and values of the wrong
// type keep the new record's value, counts and levels are clamped into their range (the days at
// Player::kMaxSurvivalDays), list elements that cannot be used are dropped. A tile entry that is
// not an object with a usable position, or that repeats a position, or (when the island is
// given) whose position is no tile of the island, is dropped: its tile starts as the island has
// it, as for a tile the save does not list.
//
// Every such repair is reported, one entry per field, so the caller can say what was not taken
// as it stood.
class SaveGameReader {
 public:
  enum class Status { Ok, NotJson, WrongShape, TooLarge };

  // The values of one stored field that were repaired: what happened to the first, and how many.
  struct Repair {
    std::string field;
    std::string what;
    int count = 1;
  };

  struct Result {
    Status status = Status::Ok;
    std::string message;        // what was wrong, for a log line
    int repairedValues = 0;     // values reset, clamped or dropped
    std::string firstRepaired;  // the key of the first of them
    std::vector<Repair> repairs;
    bool Ok() const { return status == Status::Ok; }
    // One line per repaired field: "<field>: <what>", with the count of further values.
    std::vector<std::string> RepairLines() const;
  };

  // Far above any real save (a hundred tiles take about 20 KB).
  static constexpr size_t kMaxTextBytes = size_t{16} << 20;

  // Reads `text` into `player`; `player` changes only when the result is Ok. A tile's type is
  // known when EnumNames::kHexType names it or `kinds` (may be null) holds it. `island`, when not
  // empty, lists the positions of the island's tiles.
  static Result Read(std::string_view text, Player& player, const HexKinds* kinds = nullptr,
                     std::span<const glm::ivec2> island = {});
  // The same check without keeping the record.
  static Result Check(std::string_view text);
};

}  // namespace Common
