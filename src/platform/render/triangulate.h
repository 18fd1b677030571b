// Ear clipping for simple polygons (convex or not, either winding).
#pragma once
#include <vector>

#include "platform/math.h"

namespace vx {

// Writes index triples into out (cleared first); scratch is reused between calls so steady
// drawing does not allocate. A polygon with crossing edges still gets a fan, never a hang.
void Triangulate(const Vec2* points, int count, std::vector<int>& out, std::vector<int>& scratch);

// Twice the signed area: positive for counter-clockwise points (y up).
float SignedArea2(const Vec2* points, int count);

}  // namespace vx
