#pragma once

#include <cstdio>
#include <string>

namespace engine {
class Scene;
}

// The lines a headless reporter prints: each goes to `out`, or, without one (tests), is kept.
// A run that prints keeps nothing: a long verbose run must not grow in memory with its output.
// Stamped() puts the game time in front, as every event line of a run has it.
class ReportLog {
 public:
  ReportLog(const engine::Scene& scene, std::FILE* out) : scene_(scene), out_(out) {}

  void Line(const std::string& text);
  void Stamped(const std::string& text);
  const std::string& Lines() const { return lines_; }

 private:
  const engine::Scene& scene_;
  std::FILE* out_;
  std::string lines_;
};
