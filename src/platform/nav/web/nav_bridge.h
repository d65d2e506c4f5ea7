#pragma once
// The JavaScript side of the browser's navigation (web/nav_bridge.js): Recast and Detour's web
// port, reached by mesh and crowd indices. Index 0 names nothing. Vectors are three floats.

#include <cstdint>

/// In the browser Detour's mesh lives in the port's heap: this is what the crowd reaches it by
/// (the header's DetourMeshOf gives it, as on the desktop).
class dtNavMesh {
public:
    int index = 0;  // in the port's table of meshes
};

namespace ember::nav::web {

/// The floats ember_nav_build reads, in this order.
struct NavBuildSettings {
    float cellSize, cellHeight, maxSlopeDegrees;
    float walkableHeight, walkableClimb, walkableRadius;  // cells
    float maxEdgeLength, maxEdgeError, minRegionArea, mergeRegionArea, vertsPerPolygon;
    float detailSampleDistance, detailSampleMaxError;
    float boundsMin[3], boundsMax[3];
    float width, depth;  // cells
    float agentHeight, agentRadius, agentClimb;  // m
    float walkFlag, queryNodes;
};

/// The floats ember_crowd_add and ember_crowd_set_params read: Detour's agent parameters.
struct CrowdAgentParams {
    float radius, height, maxAcceleration, maxSpeed;
    float collisionQueryRange, pathOptimizationRange, separationWeight, updateFlags;
};

/// Detour's obstacle avoidance settings, in the order ember_crowd_new reads them.
struct AvoidanceParams {
    float velBias, weightDesVel, weightCurVel, weightSide, weightToi, horizTime;
    float gridSize, adaptiveDivs, adaptiveRings, adaptiveDepth;
};

inline constexpr int kMaxViewCorners = 4;  // Detour's crowd steers by at most four corners

/// One agent as ember_crowd_read writes it.
struct AgentView {
    float position[3];
    float velocity[3];
    float targetPosition[3];
    float targetState;  // Detour's DT_CROWDAGENT_TARGET_*
    float cornerCount;
    float corners[kMaxViewCorners * 3];
};

// Detour's move request states, as the web port numbers them (DetourCrowd.h).
inline constexpr int kTargetNone = 0;
inline constexpr int kTargetFailed = 1;
inline constexpr int kTargetValid = 2;
inline constexpr int kTargetRequesting = 3;
inline constexpr int kTargetWaitingForQueue = 4;
inline constexpr int kTargetWaitingForPath = 5;

}  // namespace ember::nav::web

extern "C" {
int ember_nav_build(const float* vertices, int vertexCount, const std::uint32_t* indices,
                    int triangleCount, const std::uint8_t* walkable,
                    const ember::nav::web::NavBuildSettings* settings, char* error, int errorSize);
void ember_nav_free(int mesh);
int ember_nav_polygon_count(int mesh);
std::uint32_t ember_nav_nearest(int mesh, const float* point, const float* extents, float* out);
int ember_nav_surface_height(int mesh, std::uint32_t ref, float* point);
void ember_nav_random_point(int mesh, float pick, float s, float t, float* out);
int ember_nav_move_along(int mesh, std::uint32_t ref, const float* from, const float* to, float* out);

int ember_crowd_new(int mesh, int capacity, float maxAgentRadius,
                    const ember::nav::web::AvoidanceParams* avoidance);
void ember_crowd_free(int crowd);
int ember_crowd_add(int crowd, float* position, const ember::nav::web::CrowdAgentParams* params);
void ember_crowd_remove(int crowd, int index);
void ember_crowd_request(int crowd, int index, std::uint32_t ref, const float* target);
void ember_crowd_set_params(int crowd, int index, const ember::nav::web::CrowdAgentParams* params);
void ember_crowd_set_velocity(int crowd, int index, const float* velocity, int still);
void ember_crowd_set_position(int crowd, int index, const float* position);
void ember_crowd_read(int crowd, int index, ember::nav::web::AgentView* out);
void ember_crowd_update(int crowd, float dt);
}
