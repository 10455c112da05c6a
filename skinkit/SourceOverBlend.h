// Drawing a picture that carries its own transparency: the skin's PNG pictures are held with
// premultiplied alpha (see PictureLoading), and every control blends them the same way.
#pragma once

#include <windows.h>

// [sourceX, sourceX + sourceWidth) x [sourceY, sourceY + sourceHeight) of the bitmap selected
// into `source` blended over [x, x + width) x [y, y + height) of `dest` by each pixel's own
// alpha (source over, constant alpha 255), stretched when the sizes differ.
void BlendSourceOver(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight);
