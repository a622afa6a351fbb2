#include "runner/nav_buttons.h"

namespace runner {

std::array<int, 4> navButtonTops(int panelHeight) {
    int h = panelHeight / 2;
    if (panelHeight % 2 != 0 && h % 2 != 0) ++h;  // x.5 goes to the even neighbour
    return {h - 52, h - 25, h + 2, h + 29};
}

}  // namespace runner
