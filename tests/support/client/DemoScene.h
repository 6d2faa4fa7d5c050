#pragma once

namespace engine {
class Scene;
}

// A small island made of the engine's pieces only, for the client's tests, its benchmark and
// runs without the game: hex tiles in their states, a castle, trees, rocks, crystals, a factory,
// a market, a portal, the rider (steerable), a payment ring with its price, a HUD with resource
// counters, the day banner, a progress bar and buttons, a floating joystick and the camera rig.
class DemoScene {
 public:
  static void Build(engine::Scene& scene);
};
