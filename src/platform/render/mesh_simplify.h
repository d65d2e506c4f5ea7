#pragma once
// Coarser copies of a mesh for models seen small on screen: a unit forty pixels tall does not need
// two thousand triangles, and on a software rasteriser every triangle costs on the main thread.
//
// Vertex clustering: space is cut into cubes of one edge length; the vertices of one colour in
// one cube melt into one (mean position, mean normal), and triangles left with fewer than three
// corners vanish. Shapes smaller than a cube (eyes, claws, studs) shrink to a sliver or nothing
// (at most one corner per cube they reach into); larger ones keep their outline within a cube. Colours never blend across a boundary, so a belly keeps its
// colour. Flat-shaded faces come out smooth-shaded: at the sizes this is for, nobody sees it.
//
// What it does not do: keep texture seams (there are none), preserve volume, or guarantee a
// triangle count; the count falls roughly with the square of the cube size.
#include "platform/render/mesh.h"

namespace ember::render {

/// `cubeSize` in the mesh's units (> 0; anything else returns the mesh unchanged). Triangles keep
/// their winding, and no two triangles of the result share the same three corners.
[[nodiscard]] Mesh SimplifyByClustering(const Mesh& mesh, float cubeSize);

/// As SimplifyByClustering, but each shape (a connected set of triangles, as MeshBuilder adds
/// them) on its own, with cubes of `share` (> 0) times the shortest side of the shape's box: every
/// shape stays, eyes and thin trunks included, each with fewer triangles, and no two shapes melt
/// together. A flat shape (a disc, a sheet) has no thickness and is kept as it is.
[[nodiscard]] Mesh SimplifyEachShape(const Mesh& mesh, float share);

}  // namespace ember::render
