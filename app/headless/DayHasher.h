#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
namespace Common {
class GameSession;
}

// The state of a game as one number a day, to tell whether two runs played the same game: the
// save game's text and the position and hit points of every unit (the hero, the castle, the
// enemies alive, the workmen), hashed (64-bit FNV-1a over the text and the floats' bits) as the
// day's invasion ends, before its enemies are cleared. Runs with the same seed, frame time,
// assets, save and inputs give the same numbers.
class DayHasher {
 public:
  struct Day {
    int day = 0;  // the day whose invasion ended
    uint64_t hash = 0;
  };

  DayHasher(engine::Scene& scene, Common::GameSession& session);
  ~DayHasher();
  DayHasher(const DayHasher&) = delete;
  DayHasher& operator=(const DayHasher&) = delete;

  // The state now.
  uint64_t Hash();
  const std::vector<Day>& Days() const { return days_; }

  // "day 3 hash 0123456789abcdef", the form recordings and the regression files keep.
  static std::string Line(const Day& day);

 private:
  void InvasionEnds();

  engine::Scene& scene_;
  Common::GameSession& session_;
  std::vector<Day> days_;
  std::string saveText_;
};
