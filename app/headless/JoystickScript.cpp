/*
 * Turns script text into a time-sorted list of commands and plays it into the joystick frame by
 * frame. Load reads a file and hands its text to Parse, which runs ParseLine on each line and
 * sorts the result. Feed then walks the list with next_; a click that finds no element stops the
 * walk until a later call. The time lost in waiting gathers in shift_, which is added to the
 * written times of later commands.
 */
#include "app/headless/JoystickScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <sstream>

#include "app/platform/BoundedFileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/JoystickInput.h"
#include "engine/ui/UiEventSystem.h"

namespace {

constexpr int kScriptPointer = 0;
constexpr double kLongestStandingFrame = 0.1;
constexpr size_t kMaxScriptBytes = 1 << 20;

bool ReadNumber(std::istringstream& in, double& value) {
  std::string word;
  if (!(in >> word)) {
    return false;
  }
  // strtod must use up the whole word, so "1.5s" fails. It also reads "inf" and "nan", which
  // isfinite turns away: a NaN would slip past the "< 0" checks and upset the sort.
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

}  // namespace

bool JoystickScript::ParseLine(const std::string& text, int number, std::vector<Command>& out,
                               std::string& error) {
  std::istringstream in(text.substr(0, text.find('#')));
  std::string word;
  if (!(in >> word)) {
    return true;  // blank or comment
  }
  const std::string where = "line " + std::to_string(number) + ": ";
  Command command;
  command.line = number;
  if (word != "at" || !ReadNumber(in, command.at) || command.at < 0) {
    error = where + "expected \"at <seconds>\" with seconds >= 0";
    return false;
  }
  std::string verb;
  in >> verb;
  double x = 0;
  double y = 0;
  if (verb == "move" || verb == "down" || verb == "drag") {
    if (!ReadNumber(in, x) || !ReadNumber(in, y)) {
      error = where + "\"" + verb + "\" needs two numbers";
      return false;
    }
    command.kind = verb == "move" ? Kind::Move : verb == "down" ? Kind::Down : Kind::Drag;
    command.value = {static_cast<float>(x), static_cast<float>(y)};
  } else if (verb == "stop" || verb == "up") {
    command.kind = verb == "stop" ? Kind::Stop : Kind::Up;
  } else if (verb == "click") {
    if (!(in >> command.target)) {
      error = where + "\"click\" needs the name of an element";
      return false;
    }
    command.kind = Kind::Click;
  } else {
    error = where + "unknown command \"" + verb + "\" (move, stop, down, drag, up, click)";
    return false;
  }
  // A missing option ends the stream, so the check for leftovers below finds nothing either. For
  // other kinds the word stays unread, and "stop for 3" fails there.
  if (command.kind == Kind::Move && in >> word) {
    if (word != "for" || !ReadNumber(in, command.duration) || command.duration < 0) {
      error = where + "expected \"for <seconds>\" with seconds >= 0";
      return false;
    }
  }
  if (command.kind == Kind::Click && in >> word) {
    if (word != "within" || !ReadNumber(in, command.wait) || command.wait < 0) {
      error = where + "expected \"within <seconds>\" with seconds >= 0";
      return false;
    }
  }
  if (in >> word) {
    error = where + "unexpected \"" + word + "\" at the end";
    return false;
  }
  out.push_back(command);
  return true;
}

bool JoystickScript::Parse(const std::string& text, JoystickScript& out, std::string& error) {
  // The reset also clears the playback position and the LeaveOut list, so LeaveOut has to be
  // called after Parse or Load.
  out = JoystickScript();
  std::vector<Command> commands;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!ParseLine(line, number, commands, error)) {
      return false;
    }
  }
  std::stable_sort(commands.begin(), commands.end(),
                   [](const Command& a, const Command& b) { return a.at < b.at; });
  out.commands_ = std::move(commands);
  return true;
}

bool JoystickScript::Load(const std::string& path, JoystickScript& out, std::string& error) {
  out = JoystickScript();
  std::string text;
  if (!BoundedFileRead::Read(path, kMaxScriptBytes, text, error)) {
    error = "cannot read the script: " + error;
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    error = "the script " + path + " is larger than 1 MiB";
    return false;
  }
  if (!Parse(text, out, error)) {
    error = "script " + path + ", " + error;
    return false;
  }
  return true;
}

void JoystickScript::Feed(engine::JoystickInput& input, const engine::Time& time,
                          engine::UiEventSystem* ui) {
  const double game = time.GameTime();
  // Equal game time means the game stood still this frame. standing_ is kept when the game
  // resumes, so the script's clock does not jump back: game time 5 after 2 s of standing reads 7,
  // and game time 6 reads 8.
  if (game == lastGameTime_) {
    standing_ += std::min(static_cast<double>(time.UnscaledDeltaTime()), kLongestStandingFrame);
  }
  lastGameTime_ = game;
  Feed(input, game + standing_, ui);
}

void JoystickScript::LeaveOut(std::span<const std::string_view> names, std::string why) {
  leftOut_.assign(names.begin(), names.end());
  leftOutWhy_ = std::move(why);
}

bool JoystickScript::Click(const Command& c, double now, engine::UiEventSystem* ui) {
  if (std::find(leftOut_.begin(), leftOut_.end(), c.target) != leftOut_.end()) {
    engine::Log::Info("script line " + std::to_string(c.line) + ": \"" + c.target +
                      "\" never shows in this run (" + leftOutWhy_ + "); its click is passed over");
    return true;
  }
  if (ui != nullptr && ui->ClickByName(c.target)) {
    // A click first tried at 2 and found at 5 adds 3 to shift_, so a command written for 4 runs at
    // 7.
    if (waitingSince_ >= 0) {
      shift_ += now - waitingSince_;  // the rest keeps its distance to this click
    }
    waitingSince_ = -1;
    return true;
  }
  if (waitingSince_ < 0) {
    waitingSince_ = now;
  }
  // A wait of 0 gives up on the first try. Giving up leaves shift_ alone, so commands that fell
  // due meanwhile run in the same call.
  if (now - waitingSince_ < c.wait) {
    return false;
  }
  char waited[32];
  std::snprintf(waited, sizeof waited, "%g", c.wait);
  engine::Log::Warning("script line " + std::to_string(c.line) + ": no \"" + c.target +
                       "\" to click on the screen; it never came in " + waited +
                       " s of waiting, and the script goes on as written");
  waitingSince_ = -1;
  return true;
}

void JoystickScript::Feed(engine::JoystickInput& input, double now, engine::UiEventSystem* ui) {
  for (; next_ < commands_.size() && commands_[next_].at + shift_ <= now; ++next_) {
    const Command& c = commands_[next_];
    // This break leaves the loop before ++next_, so the next call tries the same click; the breaks
    // in the switch leave just the switch.
    if (c.kind == Kind::Click && !Click(c, now, ui)) {
      break;  // held here until the element comes
    }
    switch (c.kind) {
      case Kind::Move: {
        const float length = glm::length(c.value);
        // (3, 4) has length 5 and becomes (0.6, 0.8); shorter vectors stay as written, which also
        // keeps (0, 0) out of the division.
        stick_ = length > 1 ? c.value / length : c.value;
        // The end counts from the planned time, not from now, so a late frame does not lengthen
        // the move: at 0.5 for 3 ends at 3.5.
        stickUntil_ = c.duration < 0 ? -1 : c.at + shift_ + c.duration;
        break;
      }
      case Kind::Stop:
        stick_ = {0, 0};
        stickUntil_ = -1;
        break;
      case Kind::Down:
        input.PointerDown(kScriptPointer, c.value);
        break;
      case Kind::Drag:
        input.PointerMove(kScriptPointer, c.value);
        break;
      case Kind::Up:
        input.PointerUp(kScriptPointer, c.value);
        break;
      case Kind::Click:
        break;  // done above
    }
  }
  // Checked outside the loop, so a timed move still ends while a click holds the script.
  if (stickUntil_ >= 0 && now >= stickUntil_) {
    stick_ = {0, 0};
    stickUntil_ = -1;
  }
  input.SetAxis(stick_);
}
