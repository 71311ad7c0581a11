#pragma once
// Turning a surface's drawing into another surface, by whole pixels.
#include "platform/picture_surface.h"

#include <cstdint>

namespace barcodes {

// Copies the drawing of fr_pic into to_pic turned clockwise (y down) by
// angle: 0, 90, 180 or 270 degrees. to_pic is resized to the turned size,
// takes the pixels in fr_pic's pixel format and freezes them as its picture.
// 270 turns a left-to-right barcode to read from bottom to top.
// Raises BarcodeError kErrInvalidCall for any other angle, before touching
// either surface, and the errors of GetBitmapPixels before to_pic is touched.
void RotatePicture(platform::PictureSurface& fr_pic, platform::PictureSurface& to_pic, std::int16_t angle);

}  // namespace barcodes
