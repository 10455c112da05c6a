#include "EditLinePlace.h"

#include <algorithm>

EditLineBand CentredEditLine(int boxTop, int boxBottom, int clientTop, int clientBottom,
                             int lineHeight)
{
    const int spare = (boxBottom - boxTop) - lineHeight;
    if (lineHeight <= 0 || spare <= 0 || clientBottom <= clientTop)
        return EditLineBand{clientTop, clientBottom};
    const int top = std::max(boxTop + spare / 2, clientTop);
    const int bottom = std::min(top + lineHeight, clientBottom);
    return EditLineBand{top, std::max(top, bottom)};
}
