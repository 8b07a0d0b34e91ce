// The program's icon picture at the sizes a desktop asks for.
#pragma once

#include "tools/package/png.h"
#include "tools/rc/xpm.h"

namespace package {

// The picture (palette indexes of the standard palette, -1 transparent) as
// RGBA at size x size. Each new pixel takes the colours of the source pixels
// it covers, weighted by the area covered; at whole multiples of the
// picture's size that is plain pixel repetition, so 64, 128 and 256 from a
// 32 x 32 icon are exact enlargements. The picture must be square.
Rgba ScaleIcon(const rc::Picture& picture, int size);

} // namespace package
