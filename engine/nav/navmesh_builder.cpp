/*
 * Turns triangles and obstacle volumes into a Detour navmesh. Settings are checked, each triangle
 * is given an area, and the ground is divided into one or more tiles. Each tile runs through
 * Recast's voxel, region, contour and polygon stages, is packed by Detour and then added to the
 * mesh. Bad settings throw, while later failures return a null mesh with the reason in the
 * statistics. An input that merely yields no floor returns a null mesh without an error text.
 */
#include "engine/nav/navmesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace eng {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Polygons pass the default query filter only with a flag set.
constexpr unsigned short kWalkPolyFlag = 1;

// Collects Recast's error messages as one text for the build statistics. One context serves the
// whole build, which stops at the first tile that fails.
class BuildContext : public rcContext {
public:
    BuildContext() { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        // Uses the given length rather than a terminator, and treats a negative one as empty.
        errors.append(msg, static_cast<size_t>(std::max(0, len)));
    }
};

// Recast objects must go back through their own free functions; these deleters let buildTile
// return early from any stage without leaking.
struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Result of one tile. The struct does not free data: the block goes to the navmesh when the tile
// is added, or the caller frees it with dtFree.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// Runs the voxel pipeline for one tile. Returns false with ctx.errors set on failure; an empty
// tile (no polygons) succeeds with no data.
bool buildTile(BuildContext& ctx, const rcConfig& cfg, const NavBuildInput& input, const std::vector<unsigned char>& areas,
               int tileX, int tileY, const NavBuildSettings& s, TileData& out) {
    std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    // Needs at least one vertex. buildNavMesh ensures that by returning earlier when it found no
    // floor triangle.
    const float* verts = &input.vertices[0].x;
    if (!rcRasterizeTriangles(&ctx, verts, static_cast<int>(input.vertices.size()), input.indices.data(), areas.data(),
                              static_cast<int>(input.triangleCount()), *hf, cfg.walkableClimb))
        return false;
    // This filter can make a blocked span walkable again when it rises no more than the climb
    // above a walkable one. Obstacle volumes are therefore marked later, on the compact field,
    // where it cannot undo them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return false;
    // The later stages read only the compact field, so the larger one is released before they
    // allocate.
    hf.reset();
    // Success without data: the caller skips the tile.
    if (chf->spanCount == 0) return true;
    for (const NavObstacleVolume& v : input.volumes) {
        std::vector<float> outline;
        // Recast takes xyz points but uses only x and z of the outline; the height range is passed
        // separately.
        for (glm::vec2 p : v.outline) outline.insert(outline.end(), {p.x, 0.f, p.y});
        // The range starts one climb below the volume, so floor just under it is blocked as well:
        // bottom 1.0 with a climb of 0.4 marks from 0.6 up to the top.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(v.outline.size()), v.bottom - s.agentMaxClimb, v.top,
                             RC_NULL_AREA, *chf);
    }
    // Shrinks the floor by the agent radius. It follows the marking so that the margin also forms
    // around obstacle volumes, not just at walls and outer edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // The region build reads these distances, so the order of the two calls is fixed.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0) return true;
    // Detour stores vertex indices in 16 bits and refuses this many; testing here gives a message
    // that names the remedy.
    if (pmesh->nverts >= 0xffff) {
        ctx.errors = "a tile has too many vertices; set a smaller tileSize";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkPolyFlag : 0;

    // Zeroed first, so what is not set below, such as off-mesh connections and the tile layer,
    // stays empty.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.tileX = tileX;
    p.tileY = tileY;
    // The polygon mesh's bounds have the tile border already cut off, whereas cfg.bmin and
    // cfg.bmax still include it.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    // These three are in world units, unlike the cell counts of the same names in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        ctx.errors = "the tile's polygons could not be packed (too many for one tile; set a smaller tileSize)";
        return false;
    }
    out.polygons = pmesh->npolys;
    return true;
}

// Smallest power of two not below v: 5 gives 8, while 0 and 1 give 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Logarithm rounded down: 8 gives 3, while 0 and 1 give 0. After nextPow2 it is the number of bits
// needed to number v tiles.
int ilog2(unsigned v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

}  // namespace

std::string navBuildSettingsProblem(const NavBuildSettings& s) {
    auto bad = [](const char* name, float value, const char* limit) {
        return std::string("navigation build setting ") + name + " = " + std::to_string(value) + " is outside " + limit;
    };
    // The float checks are negated comparisons so that NaN fails them. The first bad setting ends
    // the check.
    if (!(s.cellSize > 0.f)) return bad("cellSize", s.cellSize, "> 0");
    if (!(s.cellHeight > 0.f)) return bad("cellHeight", s.cellHeight, "> 0");
    if (!(s.agentRadius >= 0.f)) return bad("agentRadius", s.agentRadius, ">= 0");
    if (!(s.agentHeight >= 3.f * s.cellHeight)) return bad("agentHeight", s.agentHeight, ">= 3 cell heights");
    if (!(s.agentMaxClimb >= 0.f)) return bad("agentMaxClimb", s.agentMaxClimb, ">= 0");
    // Staying below 90 degrees keeps the cosine used in buildNavMesh above zero, so a vertical
    // triangle counts neither as floor nor as facing down.
    if (!(s.agentMaxSlope >= 0.f && s.agentMaxSlope <= 89.9f)) return bad("agentMaxSlope", s.agentMaxSlope, "0 .. 89.9");
    if (!(s.regionMinArea >= 0.f)) return bad("regionMinArea", s.regionMinArea, ">= 0");
    if (!(s.regionMergeArea >= 0.f)) return bad("regionMergeArea", s.regionMergeArea, ">= 0");
    if (!(s.edgeMaxLength >= 0.f)) return bad("edgeMaxLength", s.edgeMaxLength, ">= 0");
    if (!(s.edgeMaxError >= 0.1f)) return bad("edgeMaxError", s.edgeMaxError, ">= 0.1");
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON)
        return bad("vertsPerPoly", static_cast<float>(s.vertsPerPoly), "3 .. 6");
    if (!(s.detailSampleDistance == 0.f || s.detailSampleDistance >= 0.9f))
        return bad("detailSampleDistance", s.detailSampleDistance, "0 or >= 0.9");
    if (!(s.detailSampleMaxError >= 0.f)) return bad("detailSampleMaxError", s.detailSampleMaxError, ">= 0");
    if (s.tileSize != 0 && (s.tileSize < 16 || s.tileSize > 1024))
        return bad("tileSize", static_cast<float>(s.tileSize), "0 or 16 .. 1024");
    return {};
}

NavBuildResult buildNavMesh(const NavBuildInput& input, const NavBuildSettings& s) {
    if (std::string problem = navBuildSettingsProblem(s); !problem.empty()) throw std::invalid_argument(problem);
    NavBuildResult result;
    if (input.empty()) return result;

    // Areas are chosen here rather than by Recast's own marking so obstacles never become floor.
    const float cosSlope = std::cos(glm::radians(s.agentMaxSlope));
    // Obstacle triangles keep the null area. They are still rasterised with the rest, which is how
    // they block.
    std::vector<unsigned char> areas(input.triangleCount(), RC_NULL_AREA);
    for (size_t t = 0; t < input.triangleCount(); ++t) {
        if (input.kinds[t] != NavSurfaceKind::Walkable) continue;
        const glm::vec3 a = input.vertices[static_cast<size_t>(input.indices[t * 3])];
        const glm::vec3 b = input.vertices[static_cast<size_t>(input.indices[t * 3 + 1])];
        const glm::vec3 c = input.vertices[static_cast<size_t>(input.indices[t * 3 + 2])];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length <= 0.f) continue;
        // n.y / length is the cosine of the tilt, compared here without dividing. With a limit of
        // 45 degrees (0.707), a tilt of 30 degrees (0.866) is floor and one of 60 (0.5) is not.
        if (n.y > cosSlope * length) {
            areas[t] = RC_WALKABLE_AREA;
            ++result.stats.floorTriangles;
        } else if (n.y < -cosSlope * length) {
            ++result.stats.downFacingWalkable;
        }
    }
    // No error is set; the caller can tell the reason from the two triangle counts.
    if (result.stats.floorTriangles == 0) return result;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than the settings. With cellHeight 0.2, a height of 1.9 becomes 10 cells and a
    // climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Areas are converted to cell counts: 2.0 at a cell size of 0.5 is 2.0 / 0.25 = 8 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    float bmin[3], bmax[3];
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), bmin, bmax);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
    // Input narrower than half a cell rounds to 0 cells, which would leave no grid.
    gridW = std::max(gridW, 1);
    gridH = std::max(gridH, 1);

    int tileCells = s.tileSize;
    if (tileCells == 0 && std::max(gridW, gridH) > NavBuildSettings::kMaxSingleTileCells)
        tileCells = NavBuildSettings::kAutoTileCells;
    const bool single = tileCells == 0;
    // Rounds up so the last, partly filled tile is kept: 600 cells in tiles of 256 give 855 / 256
    // = 3.
    const int tilesX = single ? 1 : (gridW + tileCells - 1) / tileCells;
    const int tilesZ = single ? 1 : (gridH + tileCells - 1) / tileCells;
    const float tileWorldX = single ? static_cast<float>(gridW) * cfg.cs : static_cast<float>(tileCells) * cfg.cs;
    const float tileWorldZ = single ? static_cast<float>(gridH) * cfg.cs : static_cast<float>(tileCells) * cfg.cs;
    // Neighbouring tiles must agree on their shared edges, so each is built with a border.
    cfg.borderSize = single ? 0 : cfg.walkableRadius + 3;
    cfg.tileSize = single ? 0 : tileCells;
    // The border lies on both sides: 64 cells with a walkableRadius of 2 have a border of 5 and a
    // width of 74.
    cfg.width = single ? gridW : tileCells + cfg.borderSize * 2;
    cfg.height = single ? gridH : tileCells + cfg.borderSize * 2;

    // 32-bit polygon references: tile bits + polygon bits leave at least 10 bits of salt.
    const int tileBits = ilog2(nextPow2(static_cast<unsigned>(tilesX * tilesZ)));
    // 14 bits are exactly 16384 tiles, which still pass and leave 8 bits, or 256 polygons, per
    // tile.
    if (tileBits > 14) {
        result.stats.error = "the walkable area needs " + std::to_string(tilesX * tilesZ) + " tiles, more than 16384; raise tileSize";
        return result;
    }
    dtNavMeshParams params{};
    rcVcopy(params.orig, bmin);
    params.tileWidth = tileWorldX;
    params.tileHeight = tileWorldZ;
    params.maxTiles = tilesX * tilesZ;
    // Tile and polygon bits share 22: 20 tiles round up to 32, take 5 bits and leave 17, so 131072
    // polygons per tile.
    params.maxPolys = 1 << (22 - tileBits);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        result.stats.error = "the navmesh could not be set up";
        return result;
    }

    BuildContext ctx;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            rcConfig tileCfg = cfg;
            rcVcopy(tileCfg.bmin, bmin);
            rcVcopy(tileCfg.bmax, bmax);
            // Tile bounds start one border before the tile proper. With bmin 0, tiles 20 wide, a
            // border of 5 and cells of 0.5, tile 1 starts at 20 - 2.5 = 17.5. The y range stays
            // that of the whole input.
            tileCfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorldX - static_cast<float>(cfg.borderSize) * cfg.cs;
            tileCfg.bmin[2] = bmin[2] + static_cast<float>(tz) * tileWorldZ - static_cast<float>(cfg.borderSize) * cfg.cs;
            tileCfg.bmax[0] = tileCfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
            tileCfg.bmax[2] = tileCfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;
            TileData tile;
            if (!buildTile(ctx, tileCfg, input, areas, tx, tz, s, tile)) {
                // A failed allocation returns null without logging, hence the fallback text. The
                // local mesh frees the tiles added so far.
                result.stats.error = ctx.errors.empty() ? "the voxel build failed (out of memory?)" : ctx.errors;
                return result;
            }
            if (!tile.data) continue;
            // DT_TILE_FREE_DATA makes the navmesh owner of the block, but only when the call
            // succeeds; after a failure it must be freed here.
            if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                result.stats.error = "a tile could not be added to the navmesh";
                return result;
            }
            ++result.stats.tiles;
            result.stats.polygons += tile.polygons;
        }
    }
    // A navmesh without tiles is dropped, so a non-null mesh holds at least one polygon.
    if (result.stats.tiles > 0) result.mesh = std::move(mesh);
    return result;
}

}  // namespace eng
