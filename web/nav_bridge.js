// The browser's navigation: Recast and Detour's web port (@recast-navigation/core over its own
// WebAssembly module), driven from src/platform/nav/web through these functions. The port lives
// in its own heap, so every call copies its few numbers across. Meshes and crowds are kept here
// in tables and named by index; index 0 is never used, so C++ can read 0 as "none".
//
// The port is loaded before main runs (a run dependency), from Module.navigationCore and
// Module.navigationWasm when set (the Node checks), else from nav/ beside the page.

var EmberNavLibrary = {
  $EmberNav__postset: 'EmberNav.load();',
  $EmberNav: {
    core: null,
    meshes: [null],
    crowds: [null],

    load: function() {
      addOnPreRun(function() {
        addRunDependency('navigation');
        var besidePage = function(name) { return new URL('nav/' + name, location.href).href; };
        var coreUrl = Module['navigationCore'] || besidePage('core.js');
        var wasmUrl = Module['navigationWasm'] || besidePage('recast-navigation.wasm.js');
        // Through Function: Debian's emscripten parses library code with an older grammar that
        // does not know import().
        var importModule = new Function('url', 'return import(url);');
        Promise.all([importModule(coreUrl), importModule(wasmUrl)]).then(function(modules) {
          var core = modules[0];
          return core.init(modules[1].default).then(function() {
            EmberNav.core = core;
            removeRunDependency('navigation');
          });
        }).catch(function(error) {
          abort('navigation could not be loaded: ' + error);
        });
      });
    },

    add: function(table, value) {
      for (var i = 1; i < table.length; ++i) {
        if (table[i] === null) { table[i] = value; return i; }
      }
      table.push(value);
      return table.length - 1;
    },

    vec: function(pointer) {
      var i = pointer >> 2;
      return {x: HEAPF32[i], y: HEAPF32[i + 1], z: HEAPF32[i + 2]};
    },
    writeVec: function(pointer, v) {
      var i = pointer >> 2;
      HEAPF32[i] = v.x; HEAPF32[i + 1] = v.y; HEAPF32[i + 2] = v.z;
    },
    copyFloats: function(pointer, count) {
      var array = new EmberNav.core.FloatArray();
      array.copy(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count));
      return array;
    },
    copyInts: function(pointer, count) {
      var array = new EmberNav.core.IntArray();
      array.copy(HEAP32.subarray(pointer >> 2, (pointer >> 2) + count));
      return array;
    },

    // The Recast steps of the desktop build, in its order and with its settings. Returns the
    // Detour mesh data, or throws the reason.
    buildTile: function(core, soup, s, walkable) {
      var ctx = new core.RecastBuildContext(false);
      var held = [];  // freed at the end whether or not the build got through
      var hold = function(object, free) { held.push({object: object, free: free}); return object; };
      var freeNow = function(object) {
        var index = held.findIndex(function(entry) { return entry.object === object; });
        held.splice(index, 1)[0].free(object);
      };
      var destroy = function(object) { object.destroy(); };
      hold(ctx, destroy);
      try {
        var areas = hold(new core.UnsignedCharArray(), destroy);
        areas.resize(soup.triangles);
        core.markWalkableTriangles(ctx, s.slope, soup.verts, soup.vertexCount, soup.tris, soup.triangles, areas);
        for (var t = 0; t < soup.triangles; ++t) {
          if (!walkable[t]) areas.set(t, core.Recast.RC_NULL_AREA);
        }
        var solid = hold(core.allocHeightfield(), core.freeHeightfield);
        if (!core.createHeightfield(ctx, solid, s.width, s.depth, s.bmin, s.bmax, s.cs, s.ch)) {
          throw 'out of memory for the heightfield';
        }
        if (!core.rasterizeTriangles(ctx, soup.verts, soup.vertexCount, soup.tris, areas, soup.triangles, solid, s.climb)) {
          throw 'rasterising the ground failed';
        }
        core.filterLowHangingWalkableObstacles(ctx, s.climb, solid);
        core.filterLedgeSpans(ctx, s.height, s.climb, solid);
        core.filterWalkableLowHeightSpans(ctx, s.height, solid);

        var compact = hold(core.allocCompactHeightfield(), core.freeCompactHeightfield);
        if (!core.buildCompactHeightfield(ctx, s.height, s.climb, solid, compact)) {
          throw 'out of memory for the compact heightfield';
        }
        freeNow(solid);  // the largest buffer; not needed past this point
        if (!core.erodeWalkableArea(ctx, s.radius, compact)) throw 'eroding by the agent radius failed';
        if (!core.buildDistanceField(ctx, compact)) throw 'building the distance field failed';
        if (!core.buildRegions(ctx, compact, 0, s.minRegion, s.mergeRegion)) throw 'building regions failed';

        var contours = hold(core.allocContourSet(), core.freeContourSet);
        if (!core.buildContours(ctx, compact, s.edgeError, s.edgeLength, contours, core.Recast.RC_CONTOUR_TESS_WALL_EDGES)) {
          throw 'tracing region outlines failed';
        }
        var polygons = hold(core.allocPolyMesh(), core.freePolyMesh);
        if (!core.buildPolyMesh(ctx, contours, s.nvp, polygons)) throw 'building polygons failed';
        if (polygons.npolys() === 0) {
          throw 'ground has no walkable surface (after removing slopes, obstacle roofs, ' +
                'low headroom and a border of agentRadius)';
        }
        if (polygons.nverts() >= 0xffff) {
          throw 'ground needs ' + polygons.nverts() + ' mesh vertices, more than one tile holds';
        }
        var detail = hold(core.allocPolyMeshDetail(), core.freePolyMeshDetail);
        if (!core.buildPolyMeshDetail(ctx, polygons, compact, s.sampleDistance, s.sampleError, detail)) {
          throw 'building the surface detail failed';
        }
        for (var p = 0; p < polygons.npolys(); ++p) {
          if (polygons.areas(p) === core.Recast.RC_WALKABLE_AREA) polygons.setFlags(p, s.walkFlag);
        }

        var params = hold(new core.NavMeshCreateParams(), destroy);
        params.setPolyMeshCreateParams(polygons);
        params.setPolyMeshDetailCreateParams(detail);
        params.setWalkableHeight(s.agentHeight);
        params.setWalkableRadius(s.agentRadius);
        params.setWalkableClimb(s.agentClimb);
        var low = polygons.bmin(), high = polygons.bmax();
        params.setBoundsMin([low.x, low.y, low.z]);
        params.setBoundsMax([high.x, high.y, high.z]);
        params.setCellSize(s.cs);
        params.setCellHeight(s.ch);
        params.setBuildBvTree(true);
        var result = core.createNavMeshData(params);
        if (!result.success) throw 'packing the Detour tile failed';
        return result.navMeshData;
      } finally {
        held.reverse().forEach(function(entry) { entry.free(entry.object); });
      }
    },

    // Ground polygons with their corners and a running total of their areas, for RandomPoint.
    indexPolygons: function(navMesh) {
      var tile = navMesh.getTile(0);
      var header = tile.header();
      var base = navMesh.getPolyRefBase(tile);
      var polygons = [];
      var total = 0;
      for (var i = 0; i < header.polyCount(); ++i) {
        var poly = tile.polys(i);
        if (poly.getType() !== 0) continue;  // off-mesh links have no area
        var corners = [];
        for (var j = 0; j < poly.vertCount(); ++j) {
          var v = poly.verts(j) * 3;
          corners.push({x: tile.verts(v), y: tile.verts(v + 1), z: tile.verts(v + 2)});
        }
        for (var k = 2; k < corners.length; ++k) total += EmberNav.area2D(corners[0], corners[k - 1], corners[k]);
        polygons.push({ref: base + i, corners: corners, runningArea: total});
      }
      return polygons;
    },
    area2D: function(a, b, c) {
      return Math.abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
    },

    crowdAgent: function(crowd, index) { return crowd.raw.getEditableAgent(index); },
    setAgentParams: function(params, p) {
      var f = HEAPF32, i = p >> 2;
      params.set_radius(f[i]);
      params.set_height(f[i + 1]);
      params.set_maxAcceleration(f[i + 2]);
      params.set_maxSpeed(f[i + 3]);
      params.set_collisionQueryRange(f[i + 4]);
      params.set_pathOptimizationRange(f[i + 5]);
      params.set_separationWeight(f[i + 6]);
      params.set_updateFlags(f[i + 7]);
      params.set_obstacleAvoidanceType(0);
      params.set_queryFilterType(0);
    },
  },

  // settings: the floats of NavBuildSettings (nav_bridge.h). Returns a mesh index, or 0 with
  // the reason in error[0 .. errorSize).
  ember_nav_build__deps: ['$EmberNav'],
  ember_nav_build: function(vertices, vertexCount, indices, triangleCount, walkable, settings, error, errorSize) {
    var core = EmberNav.core;
    var f = HEAPF32, i = settings >> 2;
    var s = {
      cs: f[i], ch: f[i + 1], slope: f[i + 2], height: f[i + 3], climb: f[i + 4], radius: f[i + 5],
      edgeLength: f[i + 6], edgeError: f[i + 7], minRegion: f[i + 8], mergeRegion: f[i + 9],
      nvp: f[i + 10], sampleDistance: f[i + 11], sampleError: f[i + 12],
      bmin: [f[i + 13], f[i + 14], f[i + 15]], bmax: [f[i + 16], f[i + 17], f[i + 18]],
      width: f[i + 19], depth: f[i + 20], agentHeight: f[i + 21], agentRadius: f[i + 22],
      agentClimb: f[i + 23], walkFlag: f[i + 24], queryNodes: f[i + 25],
    };
    var soup = {
      verts: EmberNav.copyFloats(vertices, vertexCount * 3), vertexCount: vertexCount,
      tris: EmberNav.copyInts(indices, triangleCount * 3), triangles: triangleCount,
    };
    try {
      var data = EmberNav.buildTile(core, soup, s, HEAPU8.subarray(walkable, walkable + triangleCount));
      var navMesh = new core.NavMesh();
      if (!navMesh.initSolo(data)) throw 'Detour refused the tile';
      var query = new core.NavMeshQuery(navMesh, {maxNodes: s.queryNodes});
      var filter = new core.QueryFilter();
      filter.includeFlags = s.walkFlag;
      var polygons = EmberNav.indexPolygons(navMesh);
      return EmberNav.add(EmberNav.meshes, {navMesh: navMesh, query: query, filter: filter, polygons: polygons});
    } catch (reason) {
      stringToUTF8(String(reason), error, errorSize);
      return 0;
    } finally {
      soup.verts.destroy();
      soup.tris.destroy();
    }
  },

  ember_nav_free__deps: ['$EmberNav'],
  ember_nav_free: function(mesh) {
    var m = EmberNav.meshes[mesh];
    m.query.destroy();
    m.navMesh.destroy();
    EmberNav.meshes[mesh] = null;
  },

  ember_nav_polygon_count__deps: ['$EmberNav'],
  ember_nav_polygon_count: function(mesh) {
    var polygons = EmberNav.meshes[mesh].polygons;
    return polygons.length > 0 && polygons[polygons.length - 1].runningArea > 0 ? polygons.length : 0;
  },

  // Writes the nearest mesh point to `point` within `extents` and returns its polygon, or 0.
  ember_nav_nearest__deps: ['$EmberNav'],
  ember_nav_nearest: function(mesh, point, extents, out) {
    var m = EmberNav.meshes[mesh];
    var found = m.query.findNearestPoly(EmberNav.vec(point), {filter: m.filter, halfExtents: EmberNav.vec(extents)});
    if (!found.success || !found.nearestRef) return 0;
    EmberNav.writeVec(out, found.nearestPoint);
    return found.nearestRef;
  },

  // Lifts `point` (x and z inside polygon `ref`) onto the polygon's surface; false when it cannot.
  ember_nav_surface_height__deps: ['$EmberNav'],
  ember_nav_surface_height: function(mesh, ref, point) {
    var m = EmberNav.meshes[mesh];
    var p = EmberNav.vec(point);
    var result = m.query.getPolyHeight(ref, p);
    if (!result.success) return 0;
    p.y = result.height;
    EmberNav.writeVec(point, p);
    return 1;
  },

  // A point uniform over the mesh's area from three draws in [0, 1].
  ember_nav_random_point__deps: ['$EmberNav', 'ember_nav_surface_height'],
  ember_nav_random_point: function(mesh, pick, s, t, out) {
    var polygons = EmberNav.meshes[mesh].polygons;
    var wanted = pick * polygons[polygons.length - 1].runningArea;
    var index = 0;
    while (index < polygons.length - 1 && polygons[index].runningArea <= wanted) ++index;
    var corners = polygons[index].corners;
    // A triangle of the fan by area with s, then s's remainder and t place the point in it.
    var areas = [], sum = 0;
    for (var k = 2; k < corners.length; ++k) {
      areas.push(EmberNav.area2D(corners[0], corners[k - 1], corners[k]));
      sum += areas[areas.length - 1];
    }
    var threshold = s * sum, before = 0, tri = 0;
    while (tri < areas.length - 1 && before + areas[tri] < threshold) before += areas[tri++];
    var u = areas[tri] > 0 ? Math.min(Math.max((threshold - before) / areas[tri], 0), 1) : 0;
    var root = Math.sqrt(t);
    var a = 1 - root, b = (1 - u) * root, c = u * root;
    var p0 = corners[0], p1 = corners[tri + 1], p2 = corners[tri + 2];
    EmberNav.writeVec(out, {
      x: a * p0.x + b * p1.x + c * p2.x,
      y: a * p0.y + b * p1.y + c * p2.y,
      z: a * p0.z + b * p1.z + c * p2.z,
    });
    _ember_nav_surface_height(mesh, polygons[index].ref, out);
  },

  // Moves from `from` (on polygon `ref`) towards `to` along the surface; writes where it stops.
  ember_nav_move_along__deps: ['$EmberNav'],
  ember_nav_move_along: function(mesh, ref, from, to, out) {
    var m = EmberNav.meshes[mesh];
    var result = m.query.moveAlongSurface(ref, EmberNav.vec(from), EmberNav.vec(to), {filter: m.filter});
    if (!result.success) return 0;
    EmberNav.writeVec(out, result.resultPosition);
    return 1;
  },

  // avoidance: the ten floats of Detour's obstacle avoidance parameters, in their order.
  ember_crowd_new__deps: ['$EmberNav'],
  ember_crowd_new: function(mesh, capacity, maxAgentRadius, avoidance) {
    var core = EmberNav.core;
    var raw = core.Raw.Detour.allocCrowd();
    if (!raw.init(capacity, maxAgentRadius, EmberNav.meshes[mesh].navMesh.raw.getNavMesh())) {
      core.Raw.Detour.freeCrowd(raw);
      return 0;
    }
    var p = new core.Raw.Module.dtObstacleAvoidanceParams();
    var f = HEAPF32, i = avoidance >> 2;
    p.set_velBias(f[i]); p.set_weightDesVel(f[i + 1]); p.set_weightCurVel(f[i + 2]);
    p.set_weightSide(f[i + 3]); p.set_weightToi(f[i + 4]); p.set_horizTime(f[i + 5]);
    p.set_gridSize(f[i + 6]); p.set_adaptiveDivs(f[i + 7]); p.set_adaptiveRings(f[i + 8]);
    p.set_adaptiveDepth(f[i + 9]);
    raw.setObstacleAvoidanceParams(0, p);
    core.Raw.destroy(p);
    return EmberNav.add(EmberNav.crowds, {raw: raw, params: new core.Raw.Module.dtCrowdAgentParams()});
  },

  ember_crowd_free__deps: ['$EmberNav'],
  ember_crowd_free: function(crowd) {
    var c = EmberNav.crowds[crowd];
    EmberNav.core.Raw.destroy(c.params);
    EmberNav.core.Raw.Detour.freeCrowd(c.raw);
    EmberNav.crowds[crowd] = null;
  },

  // params: the eight floats of CrowdAgentParams (nav_bridge.h). Returns the agent's index and
  // writes where it stands, or -1 when Detour does not take it walking.
  ember_crowd_add__deps: ['$EmberNav'],
  ember_crowd_add: function(crowd, position, params) {
    var c = EmberNav.crowds[crowd];
    EmberNav.setAgentParams(c.params, params);
    var p = EmberNav.vec(position);
    var index = c.raw.addAgent([p.x, p.y, p.z], c.params);
    if (index < 0) return -1;
    var agent = c.raw.getAgent(index);
    if (agent.get_state() !== EmberNav.core.Detour.DT_CROWDAGENT_STATE_WALKING) {
      c.raw.removeAgent(index);
      return -1;
    }
    EmberNav.writeVec(position, {x: agent.get_npos(0), y: agent.get_npos(1), z: agent.get_npos(2)});
    return index;
  },

  ember_crowd_remove__deps: ['$EmberNav'],
  ember_crowd_remove: function(crowd, index) { EmberNav.crowds[crowd].raw.removeAgent(index); },

  ember_crowd_request__deps: ['$EmberNav'],
  ember_crowd_request: function(crowd, index, ref, target) {
    var p = EmberNav.vec(target);
    EmberNav.crowds[crowd].raw.requestMoveTarget(index, ref, [p.x, p.y, p.z]);
  },

  ember_crowd_set_params__deps: ['$EmberNav'],
  ember_crowd_set_params: function(crowd, index, params) {
    EmberNav.setAgentParams(EmberNav.crowdAgent(EmberNav.crowds[crowd], index).get_params(), params);
  },

  // Sets the velocity; with `still`, also the desired and planned ones, so nothing carries on.
  ember_crowd_set_velocity__deps: ['$EmberNav'],
  ember_crowd_set_velocity: function(crowd, index, velocity, still) {
    var agent = EmberNav.crowdAgent(EmberNav.crowds[crowd], index);
    var v = EmberNav.vec(velocity);
    agent.set_vel(0, v.x); agent.set_vel(1, v.y); agent.set_vel(2, v.z);
    if (still) {
      for (var k = 0; k < 3; ++k) { agent.set_dvel(k, 0); agent.set_nvel(k, 0); }
    }
  },

  ember_crowd_set_position__deps: ['$EmberNav'],
  ember_crowd_set_position: function(crowd, index, position) {
    var agent = EmberNav.crowdAgent(EmberNav.crowds[crowd], index);
    var p = EmberNav.vec(position);
    agent.set_npos(0, p.x); agent.set_npos(1, p.y); agent.set_npos(2, p.z);
  },

  // Writes the agent's AgentView (nav_bridge.h).
  ember_crowd_read__deps: ['$EmberNav'],
  ember_crowd_read: function(crowd, index, out) {
    var agent = EmberNav.crowdAgent(EmberNav.crowds[crowd], index);
    var f = HEAPF32, i = out >> 2;
    for (var k = 0; k < 3; ++k) {
      f[i + k] = agent.get_npos(k);
      f[i + 3 + k] = agent.get_vel(k);
      f[i + 6 + k] = agent.get_targetPos(k);
    }
    f[i + 9] = agent.get_targetState();
    var corners = Math.min(agent.get_ncorners(), 4);
    f[i + 10] = corners;
    for (var c = 0; c < corners * 3; ++c) f[i + 11 + c] = agent.get_cornerVerts(c);
  },

  ember_crowd_update__deps: ['$EmberNav'],
  ember_crowd_update: function(crowd, dt) { EmberNav.crowds[crowd].raw.update(dt, null); },
};

autoAddDeps(EmberNavLibrary, '$EmberNav');
mergeInto(LibraryManager.library, EmberNavLibrary);
