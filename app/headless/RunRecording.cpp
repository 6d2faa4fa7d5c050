/*
 * Records a run as lists of changes, writes them as text and plays them back. AddStep stores a
 * value just when it differs from the step before, Write merges the lists by step, and Read
 * rebuilds them, checking the step order as it goes. A Cursor then walks the lists forward to give
 * each step its values, and FirstDifference compares the day hashes of the recorded run with those
 * of another.
 */
#include "app/headless/RunRecording.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMagic = "hexhold-recording 1";

std::string Hex(float value) {
  char text[48];
  // %a prints the exact binary value, so a finite float comes back from the text unchanged; a
  // rounded decimal could let a replay drift from its run.
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  return text;
}

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') {
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

}  // namespace

void RunRecording::AddStep(float dt, float speed, glm::vec2 axis) {
  // lastDt_ and lastSpeed_ start at -1 and lastAxis_ at (-2, -2), so ordinary values are stored at
  // step 0. A change carries the index of the step about to run, which is why ++steps comes last
  // and why AddClick must be called before AddStep to land on the same step.
  if (dt != lastDt_) {
    dts.push_back({steps, dt, 0});
    lastDt_ = dt;
  }
  if (speed != lastSpeed_) {
    speeds.push_back({steps, speed, 0});
    lastSpeed_ = speed;
  }
  if (axis != lastAxis_) {
    axes.push_back({steps, axis.x, axis.y});
    lastAxis_ = axis;
  }
  ++steps;
}

bool RunRecording::Write(const std::string& path, std::string& error) const {
  // Binary mode keeps '\n' as it is on Windows too; Read also opens in binary, where an added '\r'
  // would spoil its compare with kMagic.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot write the recording " + path;
    return false;
  }
  file << kMagic << "\nseed " << seed << "\n";
  // The save text must hold no line break, since Read takes it back from a single line. hasSave
  // tells an empty save from none.
  if (hasSave) {
    file << "save " << save << "\n";
  }
  // Changes in step order, so the file reads as the run went.
  size_t d = 0, s = 0, a = 0, c = 0;
  for (uint64_t step = 0; step < steps; ++step) {
    for (; d < dts.size() && dts[d].step == step; ++d) {
      file << "dt " << step << " " << Hex(dts[d].a) << "\n";
    }
    for (; s < speeds.size() && speeds[s].step == step; ++s) {
      file << "speed " << step << " " << Hex(speeds[s].a) << "\n";
    }
    for (; a < axes.size() && axes[a].step == step; ++a) {
      file << "axis " << step << " " << Hex(axes[a].a) << " " << Hex(axes[a].b) << "\n";
    }
    for (; c < clicks.size() && clicks[c].step == step; ++c) {
      file << "click " << step << " " << clicks[c].name << "\n";
    }
  }
  file << "steps " << steps << "\n";
  for (const DayHasher::Day& day : days) {
    file << DayHasher::Line(day) << "\n";
  }
  // Buffered output may fail as late as here, on a full disk for instance, so the stream is tested
  // again after the flush.
  file.flush();
  if (!file) {
    error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

bool RunRecording::Read(const std::string& path, RunRecording& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the recording " + path;
    return false;
  }
  out = RunRecording();
  std::string line;
  if (!std::getline(file, line) || line != kMagic) {
    error = path + " is not a hexhold recording";
    return false;
  }
  uint64_t lastStep = 0;
  for (int number = 2; std::getline(file, line); ++number) {
    const auto bad = [&](const char* what) {
      error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "save") {
      out.hasSave = true;
      // Cut from the line as it stands, since reading it word by word would lose its spacing.
      out.save = line.size() > 5 ? line.substr(5) : std::string();
      continue;
    }
    if (kind == "seed") {
      if (!(words >> out.seed)) {
        return bad("a seed is a whole number");
      }
      continue;
    }
    if (kind == "day") {
      DayHasher::Day day;
      std::string hashWord, hash;
      if (!(words >> day.day >> hashWord >> hash) || hashWord != "hash" || hash.size() != 16) {
        return bad("a day line reads \"day D hash H\"");
      }
      day.hash = std::strtoull(hash.c_str(), nullptr, 16);
      out.days.push_back(day);
      continue;
    }
    uint64_t step = 0;
    // Steps may repeat but not fall, across kinds too: an axis at 4 after a click at 5 is refused.
    // Cursor relies on this order.
    if (!(words >> step) || step < lastStep) {
      return bad("a step number, in order, follows the word");
    }
    lastStep = step;
    std::string first, second;
    words >> first;
    Change change{step, 0, 0};
    if (kind == "steps") {
      out.steps = step;
    } else if (kind == "click") {
      // first holds one word and getline adds the rest with its blanks: "click 5 Play Again" gives
      // "Play" and " Again".
      std::getline(words, second);
      const std::string name = first + second;
      if (name.empty()) {
        return bad("a click names its button");
      }
      out.clicks.push_back({step, name});
    } else if (kind == "dt" && ParseFloat(first, change.a) && change.a > 0) {
      out.dts.push_back(change);
    } else if (kind == "speed" && ParseFloat(first, change.a) && change.a >= 0) {
      out.speeds.push_back(change);
    } else if (kind == "axis" && words >> second && ParseFloat(first, change.a) &&
               ParseFloat(second, change.b)) {
      out.axes.push_back(change);
    } else {
      return bad("not a line of a recording");
    }
  }
  // Without a dt line a Cursor would stay at its starting frame time of 0.
  if (out.steps == 0 || out.dts.empty()) {
    error = path + " records no steps";
    return false;
  }
  return true;
}

void RunRecording::Cursor::Seek(uint64_t step) {
  const auto advance = [step](const std::vector<Change>& list, size_t& at, auto apply) {
    // The last change at or before step holds: with changes at 0 and 10, Seek(9) keeps the first.
    for (; at < list.size() && list[at].step <= step; ++at) {
      apply(list[at]);
    }
  };
  advance(recording_.dts, dtAt_, [this](const Change& c) { dt_ = c.a; });
  advance(recording_.speeds, speedAt_, [this](const Change& c) { speed_ = c.a; });
  advance(recording_.axes, axisAt_, [this](const Change& c) { axis_ = {c.a, c.b}; });
  // The new range starts where the last one ended. With clicks at 3, 3 and 5, stepping through
  // gives [0, 2) at step 3, the empty [2, 2) at step 4 and [2, 3) at step 5. Seeking the same step
  // twice leaves the range empty.
  firstClick_ = endClick_;
  while (endClick_ < recording_.clicks.size() && recording_.clicks[endClick_].step <= step) {
    ++endClick_;
  }
}

int RunRecording::FirstDifference(const std::vector<DayHasher::Day>& other,
                                  std::string& line) const {
  const size_t count = std::max(days.size(), other.size());
  for (size_t i = 0; i < count; ++i) {
    // Days are matched by position: with 5 recorded and 3 replayed that agree, the fourth recorded
    // day is returned.
    if (i >= days.size() || i >= other.size()) {
      const DayHasher::Day& day = i < days.size() ? days[i] : other[i];
      line =
          "day " + std::to_string(day.day) +
          (i < days.size() ? " was recorded but not replayed" : " was replayed but not recorded");
      return day.day;
    }
    if (days[i].day != other[i].day || days[i].hash != other[i].hash) {
      line = "day " + std::to_string(days[i].day) + " differs: recorded \"" +
             DayHasher::Line(days[i]) + "\", replayed \"" + DayHasher::Line(other[i]) + "\"";
      return days[i].day;
    }
  }
  return -1;
}
