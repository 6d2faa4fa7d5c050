/*
 * Turns the positions of a listener and a source into a gain and a stereo pan. Both functions are
 * pure arithmetic with no device state, and Spatialize takes its gain from Falloff.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

float AudioOutput::Falloff(float distance, float minDistance, float maxDistance) {
  // The negated test also sends a NaN distance to full volume.
  if (!(distance > minDistance)) {
    return 1;
  }
  // An empty or inverted range becomes a hard cut at minDistance, which also keeps the division
  // below from dividing by zero.
  if (!(maxDistance > minDistance) || distance >= maxDistance) {
    return 0;
  }
  // With a range of 2 to 25, a distance of 13.5 gives 1 - 11.5 / 23 = 0.5.
  return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

AudioOutput::Spatial AudioOutput::Spatialize(const glm::vec3& listener,
                                             const glm::vec3& listenerRight,
                                             const glm::vec3& source, float minDistance,
                                             float maxDistance) {
  const glm::vec3 offset = source - listener;
  const float distance = glm::length(offset);
  Spatial result;
  result.gain = Falloff(distance, minDistance, maxDistance);
  const float rightLength = glm::length(listenerRight);
  // Either vector being near zero has no usable direction to normalise, so the pan keeps its
  // default of 0.
  if (distance > 1e-4f && rightLength > 1e-4f) {
    // Sources close by are heard from the middle; farther ones from their side, never fully.
    const float side = glm::dot(offset / distance, listenerRight / rightLength);
    // A source fully to the right at distance 1 with minDistance 2 has closeness 0.5 and pan 0.4;
    // from distance 2 on it stays at 0.8.
    const float closeness = std::clamp(distance / std::max(minDistance, 1e-3f), 0.0f, 1.0f);
    result.pan = std::clamp(side * 0.8f * closeness, -1.0f, 1.0f);
  }
  return result;
}

}  // namespace engine
