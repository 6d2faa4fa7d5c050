/*
 * Draws debug lines and markers for the world into an ImGui draw list, projecting world points to
 * the screen on the CPU. Draw stores the frame's matrix and screen size, gathers the tiles, agents
 * and attack points from the scene, then runs the four drawing passes. The passes go through
 * Project, directly or by way of Line, so those two stored values must be set before them. Later
 * passes cover earlier ones: surface over tiles, paths over surface, attack points on top.
 */
#include "app/client/WorldOverlay.h"

#include <imgui.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Hex.h"
#include "game/defence/CastleContactPoint.h"
#include "game/world/HexController.h"

namespace {

constexpr float kLift = 0.05f;  // lines sit just above the ground they outline
constexpr ImU32 kOpenTile = IM_COL32(255, 255, 255, 200);
constexpr ImU32 kPayableTile = IM_COL32(90, 170, 255, 200);
constexpr ImU32 kFoggedTile = IM_COL32(160, 160, 160, 90);
constexpr ImU32 kSurface = IM_COL32(60, 230, 120, 150);
constexpr ImU32 kPath = IM_COL32(255, 140, 30, 230);
constexpr ImU32 kFreePoint = IM_COL32(255, 230, 40, 255);
constexpr ImU32 kTakenPoint = IM_COL32(240, 40, 40, 255);

// The list is emptied once, before the loop, so that the finds of all roots end up in it together;
// clear() keeps the capacity for the next frame.
template <typename T>
void Collect(engine::Scene& scene, std::vector<T*>& out) {
  out.clear();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    scene.Root(i).GetComponentsInChildren<T>(out);
  }
}

}  // namespace

bool WorldOverlay::Project(const glm::vec3& point, glm::vec2& out) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(point, 1);
  // At or behind the camera's plane w is zero or negative, and dividing by it would blow up or
  // mirror the point; `out` is left untouched then.
  if (clip.w <= 1e-5f) {
    return false;
  }
  // Clip space runs from -1 to 1 with y up, the screen from 0 with y down. On a 1280 x 720 screen,
  // x = y = 0.5 with w = 1 lands at (960, 180).
  out = {(clip.x / clip.w * 0.5f + 0.5f) * screen_.x, (0.5f - clip.y / clip.w * 0.5f) * screen_.y};
  return true;
}

void WorldOverlay::Line(ImDrawList& draw, const glm::vec3& a, const glm::vec3& b, unsigned colour,
                        float thickness) const {
  glm::vec2 from;
  glm::vec2 to;
  // A line with one end behind the camera is dropped whole, not cut at the near plane.
  if (Project(a, from) && Project(b, to)) {
    draw.AddLine({from.x, from.y}, {to.x, to.y}, colour, thickness);
  }
}

void WorldOverlay::Draw(engine::Scene& scene, const glm::mat4& viewProjection, glm::vec2 screen,
                        ImDrawList& draw) {
  if (!visible_) {
    return;
  }
  viewProjection_ = viewProjection;
  screen_ = screen;
  Collect(scene, tiles_);
  Collect(scene, agents_);
  Collect(scene, attackPoints_);
  DrawTiles(draw);
  DrawSurface(scene, draw);
  DrawPaths(scene, draw);
  DrawAttackPoints(draw);
}

void WorldOverlay::DrawTiles(ImDrawList& draw) {
  for (const Environment::HexController* tile : tiles_) {
    const glm::vec3 centre = tile->Owner().Position() + glm::vec3(0, kLift, 0);
    ImU32 colour = kFoggedTile;
    // A tile without a concrete hex keeps the fogged colour set above.
    if (const auto& hex = tile->ConcreteHex()) {
      const Environment::HexState state = hex->GetHexState();
      colour = state == Environment::HexState::Open        ? kOpenTile
               : state == Environment::HexState::Available ? kPayableTile
                                                           : kFoggedTile;
    }
    // Pointy-topped: corners at 30° + 60° k, the points along the rows' axis (z).
    for (int k = 0; k < 6; ++k) {
      // k = 0 joins 30° to 90°, and k = 5 joins 330° to 390°, which is 30° again and closes the
      // outline. The offsets are along the world axes, so the tile object's own rotation and scale
      // play no part.
      const float a = glm::radians(30.0f + 60.0f * static_cast<float>(k));
      const float b = glm::radians(30.0f + 60.0f * static_cast<float>(k + 1));
      const float r = tile->outerRadius;
      Line(draw, centre + glm::vec3(r * std::cos(a), 0, r * std::sin(a)),
           centre + glm::vec3(r * std::cos(b), 0, r * std::sin(b)), colour, 1.5f);
    }
  }
}

void WorldOverlay::DrawSurface(engine::Scene& scene, ImDrawList& draw) {
  const engine::NavWorld* nav = scene.FindService<engine::NavWorld>();
  if (nav == nullptr) {
    return;
  }
  nav->SurfaceEdges(segments_);
  const glm::vec3 lift(0, kLift, 0);
  // The points come in pairs, one pair a segment, hence the step of 2. Writing i + 1 on the left
  // keeps an empty list from wrapping the unsigned size below zero.
  for (size_t i = 0; i + 1 < segments_.size(); i += 2) {
    Line(draw, segments_[i] + lift, segments_[i + 1] + lift, kSurface, 1.0f);
  }
}

void WorldOverlay::DrawPaths(engine::Scene& scene, ImDrawList& draw) {
  const engine::NavWorld* nav = scene.FindService<engine::NavWorld>();
  if (nav == nullptr) {
    return;
  }
  // Twice the lift of the surface lines, so a path is raised 0.1 where the surface is raised 0.05.
  const glm::vec3 lift(0, 2 * kLift, 0);
  for (const engine::NavAgent* agent : agents_) {
    if (!agent->HasDestination()) {
      continue;
    }
    // The path is searched anew each frame from where the agent stands now, with its own area
    // mask; any result but None is drawn.
    if (nav->FindPath(agent->Owner().Position(), agent->Destination(), corners_,
                      agent->AreaMask()) == engine::NavWorld::PathResult::None) {
      continue;
    }
    // Here neighbouring segments share a corner, so the step is 1: four corners give three lines.
    for (size_t i = 0; i + 1 < corners_.size(); ++i) {
      Line(draw, corners_[i] + lift, corners_[i + 1] + lift, kPath, 2.0f);
    }
    glm::vec2 end;
    // The circle marks the destination the agent asked for, even if the last corner lies
    // elsewhere.
    if (Project(agent->Destination() + lift, end)) {
      draw.AddCircle({end.x, end.y}, 4, kPath, 12, 2.0f);
    }
  }
}

void WorldOverlay::DrawAttackPoints(ImDrawList& draw) {
  for (const Castle::CastleContactPoint* point : attackPoints_) {
    glm::vec2 at;
    if (Project(point->Owner().Position() + glm::vec3(0, kLift, 0), at)) {
      const ImU32 colour = point->IsFree() ? kFreePoint : kTakenPoint;
      // Radii are in screen units, so the markers stay the same size at any distance; the dark
      // ring at 7 sets the disc of 5 off from the ground.
      draw.AddCircleFilled({at.x, at.y}, 5, colour, 12);
      draw.AddCircle({at.x, at.y}, 7, IM_COL32(0, 0, 0, 200), 12, 1.5f);
    }
  }
}
