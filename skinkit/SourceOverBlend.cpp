#include "SourceOverBlend.h"

void BlendSourceOver(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight)
{
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                 blend);
}
