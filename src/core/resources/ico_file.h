#pragma once
// A Windows icon file (.ico) of opaque pictures: one uncompressed 32-bit image per picture, in the
// order given, each with an all-zero transparency mask. Windows shows the file's pictures for the
// program in Explorer and on its shortcuts (packaging/windows/oberbeck.ico is the program's icon at
// 32, 64 and 128 pixels, IcoFile(AppIconSizes())).

#include <string>
#include <vector>

#include "picture/pixel_canvas.h"

namespace oberbeck {

// The icon pictures the Windows program carries: the 32 x 32 icon scaled by 1, 2 and 4.
std::vector<PixelCanvas> AppIconSizes();

// The .ico file's bytes. Each picture is square, 1 to 256 pixels wide.
std::string IcoFile(const std::vector<PixelCanvas>& pictures);

}  // namespace oberbeck
