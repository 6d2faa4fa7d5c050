/*
 * Turns a JSON file into a checked AnimatorController. Load reads the text and hands the parsed
 * tree to Parse, which fills a local controller in a fixed order: parameters, states, default
 * state, transitions. The order matters because names are resolved to indices as they are read, so
 * what a transition refers to must already be there. Each step stops at the first problem and
 * leaves a message in `error`, to which callers add where it happened. The caller's controller is
 * replaced only when everything has been accepted.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Controller = AnimatorController;

constexpr std::string_view kAny = "Any";

// Returns false so that a caller can set the message and leave in one statement. The message is
// taken by value, so it can be built from the old text of `error` itself.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The text under `key`, or "" when it is absent or not a text.
std::string Text(const json& entry, const char* key) {
  return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>()
                                                       : std::string();
}

// An empty text counts as missing, and `out` is left alone on failure.
bool ReadName(const json& entry, const char* key, std::string& out) {
  if (!entry.contains(key) || !entry[key].is_string() ||
      entry[key].get_ref<const std::string&>().empty()) {
    return false;
  }
  out = entry[key].get<std::string>();
  return true;
}

// A finite number, or `fallback` when the key is absent; false when present but not a number.
bool ReadNumber(const json& entry, const char* key, float fallback, float& out) {
  if (!entry.contains(key)) {
    out = fallback;
    return true;
  }
  if (!entry[key].is_number() || !std::isfinite(entry[key].get<double>())) {
    return false;
  }
  out = entry[key].get<float>();
  return true;
}

// Accepts JSON true and false alone; a number such as 1 is refused.
bool ReadBool(const json& entry, const char* key, bool fallback, bool& out) {
  if (!entry.contains(key)) {
    out = fallback;
    return true;
  }
  if (!entry[key].is_boolean()) {
    return false;
  }
  out = entry[key].get<bool>();
  return true;
}

// Gives nullptr with `error` set when the list is unusable. Otherwise the pointer leads into
// `root`, or to a shared empty array when an optional list is absent, so callers can loop without
// a special case. It is valid only as long as `root` is.
const json* List(const json& root, const char* key, bool required, std::string& error) {
  static const json kEmpty = json::array();
  if (!root.contains(key)) {
    if (required) {
      Fail(error, Quote(key) + " is missing");
      return nullptr;
    }
    return &kEmpty;
  }
  if (!root[key].is_array()) {
    Fail(error, Quote(key) + " must be a list");
    return nullptr;
  }
  return &root[key];
}

bool ParseParameter(const json& entry, Controller& out, std::string& error) {
  Controller::Parameter p;
  // Uses the index because the name is not known yet; the third entry is reported as parameter 2.
  const std::string where = "parameter " + std::to_string(out.parameters.size());
  if (!entry.is_object() || !ReadName(entry, "name", p.name)) {
    return Fail(error, where + " needs a \"name\"");
  }
  const std::string type = Text(entry, "type");
  if (type == "float") {
    p.type = Controller::ParameterType::Float;
    if (!ReadNumber(entry, "default", 0, p.defaultFloat)) {
      return Fail(error, "parameter " + Quote(p.name) + ": \"default\" must be a number");
    }
  } else if (type == "bool" || type == "trigger") {
    // A trigger may have a default too: with true it starts out set and can be consumed by the
    // first transition that tests it.
    p.type = type == "bool" ? Controller::ParameterType::Bool : Controller::ParameterType::Trigger;
    if (!ReadBool(entry, "default", false, p.defaultBool)) {
      return Fail(error, "parameter " + Quote(p.name) + ": \"default\" must be true or false");
    }
  } else {
    return Fail(error, "parameter " + Quote(p.name) +
                           ": \"type\" must be \"float\", \"bool\" or \"trigger\"");
  }
  p.hash = Controller::Hash(p.name);
  // Compared by hash, as every later lookup is. Two different names with the same hash are
  // therefore refused as well, since the second could never be found.
  if (out.FindParameter(p.hash) >= 0) {
    return Fail(error, "parameter " + Quote(p.name) + " is declared twice");
  }
  out.parameters.push_back(std::move(p));
  return true;
}

// Needs out.length to be set already, because event times are checked against it.
bool ParseEvents(const json& clip, const std::string& state, Controller::Clip& out,
                 std::string& error) {
  const json* events = List(clip, "events", false, error);
  if (events == nullptr) {
    return Fail(error, "state " + Quote(state) + ": " + error);
  }
  for (size_t i = 0; i < events->size(); ++i) {
    const json& e = (*events)[i];
    Controller::ClipEvent event;
    const std::string where = "state " + Quote(state) + ": event " + std::to_string(i);
    // The separate test for "time" is needed because ReadNumber accepts an absent key and would
    // put the event at 0.
    if (!e.is_object() || !ReadName(e, "function", event.function) || !e.contains("time") ||
        !ReadNumber(e, "time", 0, event.time)) {
      return Fail(error, where + " needs a numeric \"time\" and a \"function\"");
    }
    // Both ends are allowed: in a 2 second clip an event at 2.0 is accepted and one at 2.1 is not.
    if (event.time < 0 || event.time > out.length) {
      return Fail(error, where + " (" + event.function + ") lies outside the clip's " +
                             std::to_string(out.length) + " s");
    }
    event.hash = Controller::Hash(event.function);
    out.events.push_back(std::move(event));
  }
  // The animator fires events in list order, so they must be sorted by time. The stable sort keeps
  // events at the same time in file order.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const Controller::ClipEvent& a, const Controller::ClipEvent& b) {
                     return a.time < b.time;
                   });
  return true;
}

bool ParseClip(const json& entry, const std::string& state, Controller::Clip& out,
               std::string& error) {
  if (!entry.contains("clip") || !entry["clip"].is_object()) {
    return Fail(error, "state " + Quote(state) + " needs a \"clip\"");
  }
  const json& clip = entry["clip"];
  // A clip without a name takes the name of its state; one that is present but empty or not a text
  // is an error.
  if (!clip.contains("name")) {
    out.name = state;
  } else if (!ReadName(clip, "name", out.name)) {
    return Fail(error, "state " + Quote(state) + ": the clip's \"name\" must be a text");
  }
  // Zero is refused because the animator divides by the length to get normalized times and pass
  // numbers.
  if (!clip.contains("length") || !ReadNumber(clip, "length", 0, out.length) || out.length <= 0) {
    return Fail(error, "state " + Quote(state) + ": the clip needs a \"length\" above 0 seconds");
  }
  if (!ReadBool(clip, "loop", false, out.loop)) {
    return Fail(error, "state " + Quote(state) + ": \"loop\" must be true or false");
  }
  // Comes last, after the length has been read and checked.
  return ParseEvents(clip, state, out, error);
}

bool ParseState(const json& entry, Controller& out, std::string& error) {
  Controller::State s;
  if (!entry.is_object() || !ReadName(entry, "name", s.name)) {
    return Fail(error, "state " + std::to_string(out.states.size()) + " needs a \"name\"");
  }
  // The comparison is exact, so a state called "any" is still allowed.
  if (s.name == kAny) {
    return Fail(error,
                "a state cannot be called \"Any\" (that name means every state in transitions)");
  }
  // A speed of 0 is valid and holds the clip still. Negative speeds are refused, so a state's time
  // does not run backwards.
  if (!ReadNumber(entry, "speed", 1, s.speed) || s.speed < 0) {
    return Fail(error, "state " + Quote(s.name) + ": \"speed\" must be a number of at least 0");
  }
  if (!ParseClip(entry, s.name, s.clip, error)) {
    return false;
  }
  s.hash = Controller::Hash(s.name);
  // Like parameters, states are told apart by hash, so a clash of hashes is reported as a
  // duplicate.
  if (out.FindState(s.hash) >= 0) {
    return Fail(error, "state " + Quote(s.name) + " is declared twice");
  }
  out.states.push_back(std::move(s));
  return true;
}

// Floats are kept in one field of the animator's values, bools and triggers in another. A mode of
// the wrong kind would test the field its parameter does not use, so the pairing is checked once
// here and not while playing.
bool ModeFits(Controller::ConditionMode mode, Controller::ParameterType type) {
  switch (mode) {
    case Controller::ConditionMode::Greater:
    case Controller::ConditionMode::Less:
      return type == Controller::ParameterType::Float;
    case Controller::ConditionMode::True:
    case Controller::ConditionMode::False:
      return type == Controller::ParameterType::Bool;
    case Controller::ConditionMode::Trigger:
      return type == Controller::ParameterType::Trigger;
  }
  return false;
}

// Leaves `mode` unchanged when the word is unknown. The match is exact, including case.
bool ParseMode(const std::string& text, Controller::ConditionMode& mode) {
  static const std::pair<const char*, Controller::ConditionMode> kModes[] = {
      {"greater", Controller::ConditionMode::Greater},
      {"less", Controller::ConditionMode::Less},
      {"true", Controller::ConditionMode::True},
      {"false", Controller::ConditionMode::False},
      {"trigger", Controller::ConditionMode::Trigger}};
  for (const auto& [name, value] : kModes) {
    if (text == name) {
      mode = value;
      return true;
    }
  }
  return false;
}

bool ParseCondition(const json& entry, const std::string& where, const Controller& controller,
                    Controller::Condition& out, std::string& error) {
  std::string parameter;
  if (!entry.is_object() || !ReadName(entry, "parameter", parameter)) {
    return Fail(error, where + ": a condition needs a \"parameter\"");
  }
  // Stored as an index, so the animator reads the value directly without a lookup. This depends on
  // the parameters keeping their order from here on.
  out.parameter = controller.FindParameter(Controller::Hash(parameter));
  if (out.parameter < 0) {
    return Fail(error, where + ": unknown parameter " + Quote(parameter));
  }
  const std::string mode = Text(entry, "mode");
  const auto type = controller.parameters[static_cast<size_t>(out.parameter)].type;
  // A missing mode matches no known word, so it ends in the same message as one that does not fit.
  if (!ParseMode(mode, out.mode) || !ModeFits(out.mode, type)) {
    return Fail(error,
                where + ": mode " + Quote(mode) + " does not fit parameter " + Quote(parameter) +
                    " (greater/less for floats, true/false for bools, trigger for triggers)");
  }
  // Read and checked for every mode, though only greater and less make use of it.
  if (!ReadNumber(entry, "threshold", 0, out.threshold)) {
    return Fail(error, where + ": \"threshold\" must be a number");
  }
  return true;
}

int StateIndex(const Controller& controller, const std::string& name) {
  return controller.FindState(Controller::Hash(name));
}

bool ParseTransition(const json& entry, Controller& out, std::string& error) {
  Controller::Transition t;
  std::string from;
  std::string to;
  const std::string where = "transition " + std::to_string(out.transitions.size());
  if (!entry.is_object() || !ReadName(entry, "from", from) || !ReadName(entry, "to", to)) {
    return Fail(error, where + " needs \"from\" and \"to\"");
  }
  t.from = from == kAny ? Controller::kAnyState : StateIndex(out, from);
  t.to = StateIndex(out, to);
  // An unknown state and kAnyState are both -1, so `t.from` alone cannot tell them apart. The name
  // is tested to let "Any" through and still catch a misspelt state.
  if ((from != kAny && t.from < 0) || t.to < 0) {
    return Fail(error, where + " (" + from + " -> " + to + ") names a state that does not exist");
  }
  const json* conditions = List(entry, "conditions", false, error);
  if (conditions == nullptr) {
    return Fail(error, where + ": " + error);
  }
  for (const json& c : *conditions) {
    Controller::Condition condition;
    if (!ParseCondition(c, where + " (" + from + " -> " + to + ")", out, condition, error)) {
      return false;
    }
    t.conditions.push_back(condition);
  }
  // The mere presence of the key switches the exit time on. Without it the fallback of 1 is stored
  // but not tested.
  t.hasExitTime = entry.contains("exitTime");
  if (!ReadNumber(entry, "exitTime", 1, t.exitTime) || t.exitTime < 0 ||
      !ReadBool(entry, "canTransitionToSelf", true, t.canTransitionToSelf)) {
    return Fail(
        error,
        where +
            ": \"exitTime\" must be a number of at least 0, \"canTransitionToSelf\" true or false");
  }
  // With neither, the transition would hold on every frame and its source state would be left as
  // soon as it was entered.
  if (t.conditions.empty() && !t.hasExitTime) {
    return Fail(error,
                where + " (" + from + " -> " + to + ") needs a condition or an \"exitTime\"");
  }
  // Taken before the push_back below, so it is the position this transition is about to get.
  // Indices are appended in file order, which is the order in which the animator tries them.
  const int index = static_cast<int>(out.transitions.size());
  if (t.from == Controller::kAnyState) {
    out.anyStateTransitions.push_back(index);
  } else {
    out.states[static_cast<size_t>(t.from)].transitions.push_back(index);
  }
  out.transitions.push_back(std::move(t));
  return true;
}

// Entries are added to `out` one by one, so each parse function can use the current list size as
// the index of the entry it is reading.
bool ParseAll(const json& root, const char* key, bool required, Controller& out, std::string& error,
              bool (*parse)(const json&, Controller&, std::string&)) {
  const json* list = List(root, key, required, error);
  if (list == nullptr) {
    return false;
  }
  for (const json& entry : *list) {
    if (!parse(entry, out, error)) {
      return false;
    }
  }
  return true;
}

// Must run after the states are read. The animator indexes `states` with the default state
// unchecked, so an empty list is refused here.
bool ParseDefaultState(const json& root, Controller& out, std::string& error) {
  if (out.states.empty()) {
    return Fail(error, "\"states\" lists no state");
  }
  std::string name;
  if (!root.contains("defaultState")) {
    out.defaultState = 0;
    return true;
  }
  // The index is assigned inside the test. A failed lookup leaves -1 in it, which does no harm
  // because Parse then discards the whole controller.
  if (!ReadName(root, "defaultState", name) || (out.defaultState = StateIndex(out, name)) < 0) {
    return Fail(error, "\"defaultState\" must name one of the states");
  }
  return true;
}

// Accepts both kinds of slash and cuts at the last dot only: "assets/anim/hero.v2.json" gives
// "hero.v2".
std::string FileStem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = stem.rfind('.');
  return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

bool AnimatorControllerLoader::Parse(const json& root, const std::string& source,
                                     AnimatorController& out, std::string& error) {
  if (!root.is_object()) {
    return Fail(error, source + ": an animation controller must be a JSON object");
  }
  // Filled on the side, so a failure halfway leaves `out` as the caller passed it.
  AnimatorController controller;
  controller.name = root.contains("name") ? Text(root, "name") : FileStem(source);
  const bool ok = ParseAll(root, "parameters", false, controller, error, ParseParameter) &&
                  ParseAll(root, "states", true, controller, error, ParseState) &&
                  ParseDefaultState(root, controller, error) &&
                  ParseAll(root, "transitions", false, controller, error, ParseTransition);
  if (!ok) {
    // Puts the source in front, giving messages such as `hero.json: state 2 needs a "name"`.
    error = source + ": " + error;
    return false;
  }
  out = std::move(controller);
  return true;
}

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Load(const std::string& path) {
  std::error_code code;
  // Only a regular file: reading a folder would throw from inside the stream.
  std::ifstream file;
  // With an error code argument the check reports a missing or unreadable path as false instead of
  // throwing; the stream then stays closed and the test below handles both cases.
  if (std::filesystem::is_regular_file(path, code)) {
    file.open(path, std::ios::binary);
  }
  if (!file.is_open() || !file) {
    Log::Error("animation controller " + path + ": cannot be opened");
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // The last argument turns off exceptions, so bad syntax comes back as a discarded value.
  json root = json::parse(text.str(), nullptr, false);
  if (root.is_discarded()) {
    Log::Error("animation controller " + path + ": not valid JSON");
    return nullptr;
  }
  // Created as non-const so that Parse can fill it, then returned as a pointer to const, which
  // lets many animators share it without changing it.
  auto controller = std::make_shared<AnimatorController>();
  std::string error;
  if (!Parse(root, path, *controller, error)) {
    Log::Error("animation controller " + error);
    return nullptr;
  }
  return controller;
}

}  // namespace engine
