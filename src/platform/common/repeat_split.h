#pragma once
// Repeat addressing for renderers that only take texture coordinates in [0, 1]: a triangle whose
// coordinates run over several texture cells is cut into one piece per cell, each shifted into [0, 1].
#include <vector>

namespace platform {

// A screen-space vertex (y down) with every attribute that interpolates linearly.
struct ClipVertex {
  float x = 0, y = 0, u = 0, v = 0;
  float r = 0, g = 0, b = 0, a = 0;
};

// Appends the triangles of the pieces (three vertices each) to out. Only the part inside the
// viewport [0, w] x [0, h] is kept, so a huge repeating ground costs only its visible cells. An
// axis that does not repeat is not cut (its coordinates are for the caller to clamp). Answers false,
// appending nothing, when more than maxCells cells would be needed.
bool SplitRepeating(const ClipVertex (&triangle)[3], float viewW, float viewH, bool repeatU, bool repeatV,
                    std::vector<ClipVertex>& out, int maxCells = 4096);

}  // namespace platform
