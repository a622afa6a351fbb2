#pragma once
#include <array>

namespace runner {

// Tops of the search page's four navigation buttons (first, previous, next,
// last; 25 pixels high, 27 apart) in a panel of the given height: the group sits
// about the panel's middle h, half the height rounded to the nearest integer with
// a half going to the even neighbour.
std::array<int, 4> navButtonTops(int panelHeight);

}  // namespace runner
