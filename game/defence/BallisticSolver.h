#pragma once

#include <glm/vec3.hpp>

namespace Tower {

// The intercept the guns aim by: a shell that keeps a fixed horizontal speed and a target that
// keeps its velocity. Solved in double precision; see BallisticSolver.cpp for why.
class BallisticSolver {
 public:
  // Roots of c0 t^2 + c1 t + c2 = 0, the smaller one in s0 when there are two; roots not found
  // are NaN. Returns how many there are (0, 1 or 2). A leading factor of zero (a target exactly
  // as fast as the shell) leaves the linear equation, with its one root.
  static int SolveQuadric(double c0, double c1, double c2, double& s0, double& s1);

  // Where a shell fired from `proj_pos` at horizontal speed `lateral_speed` meets a target at
  // `target` moving with `target_velocity`, its arc peaking `max_height_offset` above the higher
  // end. Outputs are zeroed first and filled only when there is a positive flight time.
  static bool Solve_ballistic_arc_lateral(const glm::vec3& proj_pos, float lateral_speed,
                                          const glm::vec3& target, const glm::vec3& target_velocity,
                                          float max_height_offset, glm::vec3& fire_velocity,
                                          float& gravity, glm::vec3& impact_point);
  // The same, also telling the flight time.
  static bool Solve_ballistic_arc_lateral(const glm::vec3& proj_pos, float lateral_speed,
                                          const glm::vec3& target, const glm::vec3& target_velocity,
                                          float max_height_offset, glm::vec3& fire_velocity,
                                          float& gravity, glm::vec3& impact_point,
                                          double& flight_time);

  // |x| below 1e-9: the discriminant counts as zero and gives one double root.
  static bool IsZero(double x) { return x > -kEpsilon && x < kEpsilon; }

  static constexpr double kEpsilon = 1e-9;
};

}  // namespace Tower
