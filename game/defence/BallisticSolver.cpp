#include "game/defence/BallisticSolver.h"

#include <cmath>
#include <limits>
#include <utility>

// Why double: the flight time solves (v^2 - S^2) t^2 + 2 (d.v) t + d^2 = 0. For a target nearly as
// fast as the shell the leading factor is a difference of near-equal squares, and the textbook
// root sqrt(D) - p then subtracts two large, near-equal numbers: in single precision the time
// keeps one or two digits and the lead misses by whole tiles. The terms are formed in double and
// the smaller root is taken from the product of the roots (q / larger root), which never
// subtracts near-equal values.

namespace Tower {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

int BallisticSolver::SolveQuadric(double c0, double c1, double c2, double& s0, double& s1) {
  s0 = kNaN;
  s1 = kNaN;
  if (IsZero(c0)) {
    if (IsZero(c1)) {
      return 0;
    }
    s0 = -c2 / c1;
    return 1;
  }
  const double p = c1 / (2 * c0);
  const double q = c2 / c0;
  const double discriminant = p * p - q;
  if (IsZero(discriminant)) {
    s0 = -p;
    return 1;
  }
  if (discriminant < 0) {
    return 0;
  }
  const double root = std::sqrt(discriminant);
  // The root of larger size first, without cancellation; the other from the roots' product q.
  const double large = p > 0 ? -p - root : root - p;
  const double small = q / large;
  s0 = large;
  s1 = small;
  if (s1 < s0) {
    std::swap(s0, s1);
  }
  return 2;
}

bool BallisticSolver::Solve_ballistic_arc_lateral(const glm::vec3& proj_pos, float lateral_speed,
                                                  const glm::vec3& target,
                                                  const glm::vec3& target_velocity,
                                                  float max_height_offset, glm::vec3& fire_velocity,
                                                  float& gravity, glm::vec3& impact_point) {
  double flightTime = 0;
  return Solve_ballistic_arc_lateral(proj_pos, lateral_speed, target, target_velocity,
                                     max_height_offset, fire_velocity, gravity, impact_point,
                                     flightTime);
}

bool BallisticSolver::Solve_ballistic_arc_lateral(const glm::vec3& proj_pos, float lateral_speed,
                                                  const glm::vec3& target,
                                                  const glm::vec3& target_velocity,
                                                  float max_height_offset, glm::vec3& fire_velocity,
                                                  float& gravity, glm::vec3& impact_point,
                                                  double& flight_time) {
  fire_velocity = glm::vec3(0);
  gravity = 0;
  impact_point = glm::vec3(0);
  flight_time = 0;
  const double dx = static_cast<double>(target.x) - proj_pos.x;
  const double dz = static_cast<double>(target.z) - proj_pos.z;
  const double vx = target_velocity.x;
  const double vz = target_velocity.z;
  const double speed = lateral_speed;
  const double c0 = vx * vx + vz * vz - speed * speed;
  const double c1 = 2 * (dx * vx + dz * vz);
  const double c2 = dx * dx + dz * dz;
  double t0 = 0;
  double t1 = 0;
  const int roots = SolveQuadric(c0, c1, c2, t0, t1);
  const bool firstCounts = roots >= 1 && t0 > 0;
  const bool secondCounts = roots == 2 && t1 > 0;
  if (!firstCounts && !secondCounts) {
    return false;
  }
  const double t = firstCounts && secondCounts ? std::fmin(t0, t1) : (firstCounts ? t0 : t1);
  const double ix = target.x + target_velocity.x * t;
  const double iy = target.y + target_velocity.y * t;
  const double iz = target.z + target_velocity.z * t;
  const double hx = ix - proj_pos.x;
  const double hz = iz - proj_pos.z;
  const double length = std::sqrt(hx * hx + hz * hz);
  const double a = proj_pos.y;
  const double b = std::fmax(a, iy) + max_height_offset;
  const double c = iy;
  impact_point = glm::vec3(static_cast<float>(ix), static_cast<float>(iy), static_cast<float>(iz));
  if (length > 0) {
    fire_velocity.x = static_cast<float>(hx / length * speed);
    fire_velocity.z = static_cast<float>(hz / length * speed);
  }
  fire_velocity.y = static_cast<float>(-(3 * a - 4 * b + c) / t);
  gravity = static_cast<float>(-4 * (a - 2 * b + c) / (t * t));
  flight_time = t;
  return true;
}

}  // namespace Tower
