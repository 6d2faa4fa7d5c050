/*
 * Records vibration requests in call order and counts the cancels, so a test can read back what
 * was asked for.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Vibration.h"

namespace engine {

// Remembers every pulse instead of vibrating. `hasVibrator` says what HasVibrator answers.
class NullVibration : public Vibration {
 public:
  explicit NullVibration(bool hasVibrator = true) : hasVibrator_(hasVibrator) {}

  bool HasVibrator() const override { return hasVibrator_; }
  // Recorded even when HasVibrator answers false.
  void Vibrate(int64_t milliseconds) override { pulses_.push_back(milliseconds); }
  // Leaves the recorded pulses in place.
  void Cancel() override { ++cancels_; }

  const std::vector<int64_t>& Pulses() const { return pulses_; }
  int Cancels() const { return cancels_; }

 private:
  bool hasVibrator_;
  std::vector<int64_t> pulses_;
  int cancels_ = 0;
};

}  // namespace engine
