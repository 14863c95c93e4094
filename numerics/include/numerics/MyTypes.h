#pragma once

#include <array>
#include <vector>

#include "numerics/GridAllocator.h"

// A grid or one solution on it. The run sizes each array once, for the grid
// it uses; the routines are told the index range in use.
using TGridArray = std::vector<double, GridAllocator<double>>;

// 2x2 matrix stored row by row: M[0] = (M11, M12), M[1] = (M21, M22).
using TMatrix2 = std::array<std::array<double, 2>, 2>;

// Component 0 belongs to Y, component 1 to Z.
using TVector2 = std::array<double, 2>;
