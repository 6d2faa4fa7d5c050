/*
 * Turns a triangle surface and its footprints into a single Detour tile. Validate rejects unusable
 * input, then Build voxelises the triangles, filters the spans, cuts out footprints and an
 * agent-wide margin, and grows regions, outlines and polygons from what is left. Each stage reads
 * the previous one's result, so their order is fixed. A failure stops the build, describes itself
 * in error and leaves no data in the output; on success the bytes belong to the caller until Free.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Grids bigger than this come from coordinates far off the island: refuse rather than allocate.
constexpr long long kMaxCells = 4096LL * 4096LL;
// Detour stores at most six vertices per polygon and refuses to build data with more.
constexpr int kVertsPerPoly = 6;

// One deleter for all the Recast types: the overload matching the pointer calls the right free
// function, so every early return in Build releases what was made so far.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

bool Finite(float v) {
  return std::isfinite(v);
}

// Clears the walkable area inside the footprint, from one unit below its centre, so that ground
// dipping slightly under it is cut too. The top stays at center.y + height: with center.y 2 and
// height 4, both shapes block from 1 to 6.
void MarkFootprint(rcContext& ctx, const Footprint& f, rcCompactHeightfield& chf) {
  const float base = f.center.y - 1.0f;
  if (f.shape == Footprint::Shape::Circle) {
    const float bottom[3] = {f.center.x, base, f.center.z};
    rcMarkCylinderArea(&ctx, bottom, f.radius, f.height + 1.0f, RC_NULL_AREA, chf);
    return;
  }
  glm::vec2 corners[4];
  f.Corners(corners);
  float verts[12];
  for (int i = 0; i < 4; ++i) {
    verts[i * 3 + 0] = corners[i].x;
    verts[i * 3 + 1] = f.center.y;
    verts[i * 3 + 2] = corners[i].y;
  }
  rcMarkConvexPolyArea(&ctx, verts, 4, base, f.center.y + f.height, RC_NULL_AREA, chf);
}

}  // namespace

bool NavMeshBuilder::Validate(const NavWorld::Source& source, const NavWorld::Settings& s,
                              std::string& error) {
  const size_t triangles = source.triangles.size() / 3;
  if (source.vertices.empty() || triangles == 0 || source.triangles.size() % 3 != 0) {
    error = "the surface needs vertices and whole triangles";
    return false;
  }
  for (const glm::vec3& v : source.vertices) {
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) {
      error = "a surface vertex is not a finite number";
      return false;
    }
  }
  // The rasteriser uses these indices to read the vertices directly, so one past the end would
  // read outside the array.
  for (uint32_t index : source.triangles) {
    if (index >= source.vertices.size()) {
      error = "triangle index " + std::to_string(index) + " is past the last vertex";
      return false;
    }
  }
  if (!source.areas.empty() && source.areas.size() != triangles) {
    error = "there must be one area per triangle";
    return false;
  }
  // Area 0 is Recast's mark for unwalkable ground, so it cannot serve as a surface area.
  for (uint8_t area : source.areas) {
    if (area < 1 || area > NavWorld::kMaxArea) {
      error = "area " + std::to_string(area) + " is outside 1..16";
      return false;
    }
  }
  for (const Footprint& f : source.footprints) {
    if (!f.IsValid()) {
      error = "a footprint has no valid size or place";
      return false;
    }
  }
  // The comparisons are written as !(x > limit) so that NaN, which fails every comparison, is
  // rejected too.
  if (!(s.cellSize > 0.01f) || !(s.cellHeight > 0.01f) || !(s.agentRadius >= 0) ||
      !(s.agentHeight > 0) || !(s.agentClimb >= 0) || s.maxAgents < 1) {
    error = "the build settings are out of range";
    return false;
  }
  return true;
}

bool NavMeshBuilder::Build(const NavWorld::Source& source, const NavWorld::Settings& s, Data& out,
                           std::string& error) {
  // Overwrites the result without freeing it, so data from an earlier build must go through Free
  // first.
  out = {};
  if (!Validate(source, s, error)) {
    return false;
  }
  const int vertCount = static_cast<int>(source.vertices.size());
  const int triCount = static_cast<int>(source.triangles.size() / 3);
  // Reads the vertices as a flat run of x, y, z floats. Validate has made sure there is a first
  // one.
  const float* verts = &source.vertices[0].x;
  std::vector<int> tris(source.triangles.begin(), source.triangles.end());
  std::vector<unsigned char> areas(source.areas.begin(), source.areas.end());
  // Without given areas every triangle gets area 1; otherwise the count already matches and
  // nothing changes.
  areas.resize(static_cast<size_t>(triCount), 1);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = 90;
  // Rounding goes against the agent, so the grid never promises more room than there is. With
  // cells of 0.25, a height of 1.9 becomes 8 cells, a climb of 0.4 becomes 1, and a radius of 0.4
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes are counted in cells, so their real size follows cellSize: 64 cells of 0.25 cover
  // 4 square units. Smaller isolated regions are dropped, and those under 400 cells are merged
  // into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
  // Voxel tops are rounded up to the next cell; starting the grid just under a cell below the
  // lowest point puts a flat floor's surface at its own height rather than a cell above it.
  cfg.bmin[1] -= cfg.ch * 0.999f;
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken in 64 bits, as two large int sizes could overflow before the comparison.
  // With cells of 0.25, the limit is a square 1024 units wide.
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
    error = "the surface is too large for its cell size";
    return false;
  }

  // Recast's own logging and timing are off, so error is the only report of a failure.
  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch) ||
      !rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb)) {
    error = "the triangles could not be rasterised";
    return false;
  }
  // This filter can make spans walkable again, so it runs before the two that remove ledges and
  // low ceilings; run later, it could undo the ledge filter's work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "the walkable cells could not be gathered";
    return false;
  }
  // The compact field now holds all that later steps read, so the solid one is released before
  // more memory is needed.
  solid.reset();
  // Footprints first, so that the erosion keeps agents an agent radius away from them too.
  for (const Footprint& f : source.footprints) {
    MarkFootprint(ctx, f, *chf);
  }
  // Erosion comes before the distance field because regions are grown from those distances and
  // must not reach into the margin. The border size is 0, as this one tile has no neighbours to
  // join.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the surface could not be split into regions";
    return false;
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!contours || !mesh || !detail ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) ||
      !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *detail)) {
    error = "the surface polygons could not be made";
    return false;
  }
  // The steps above can succeed with nothing left, for example when footprints cover the surface
  // or erosion closes a passage narrower than twice the agent radius.
  if (mesh->npolys == 0) {
    error = "no walkable place is left on the surface";
    return false;
  }
  // Polygons refer to vertices by 16-bit index and 0xffff marks an empty slot, so the count has to
  // stay below it.
  if (mesh->nverts >= 0xffff) {
    error = "the surface has too many vertices for one tile";
    return false;
  }
  // Each area gets its own flag bit: area 1 gives 1, area 3 gives 4, area 16 gives 0x8000. A
  // Detour filter passes polygons that share a bit with its include flags, so a flag of 0 is never
  // passed.
  for (int i = 0; i < mesh->npolys; ++i) {
    const unsigned char area = mesh->areas[i];
    mesh->flags[i] = area >= 1 && area <= NavWorld::kMaxArea
                         ? static_cast<unsigned short>(1u << (area - 1))
                         : static_cast<unsigned short>(0);
  }

  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes the agent's sizes in world units, so the settings are used here rather than the
  // cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Detour copies the arrays into one block of its own, so the Recast meshes may be freed when
  // Build returns.
  if (!dtCreateNavMeshData(&params, &out.bytes, &out.size)) {
    error = "the navigation data could not be made";
    out = {};
    return false;
  }
  out.polygons = mesh->npolys;
  return true;
}

// The block came from Detour's allocator and has to go back through dtFree. Clearing data
// afterwards makes a second call do nothing.
void NavMeshBuilder::Free(Data& data) {
  if (data.bytes != nullptr) {
    dtFree(data.bytes);
  }
  data = {};
}

}  // namespace engine
