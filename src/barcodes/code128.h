#pragma once
// Code 128 of ISO/IEC 15417, code sets B and C only, drawn one pixel per
// module into a picture surface. Set B carries the whole text except a final
// run of four or more digits, which goes in set C (an odd run keeps its first
// digit in set B); no shortest encoding is sought.
#include "platform/picture_surface.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace barcodes {

// Draws BarText into zObj and freezes the drawing as zObj's picture. The
// modules start at column 12 (columns 0 to 11 are the left quiet zone) and
// 11 white columns follow the stop; bars run from y = 10 down 10 x zBarH
// pixels; the surface is 20 pixels higher than the bars and 11 x n + 58 pixels
// wide for n data characters. HasCaption prints the text centred under the
// bars in the surface's font, the surface growing by the text's height + 5.
// Raises BarcodeError: kErrInvalidBarText for an empty text (nothing drawn,
// no picture); kErrSubscriptOutOfRange at a character outside ASCII 32 to 126
// (what came before it stays drawn; no picture); kErrOverflow when 10 x zBarH
// leaves the 16-bit range.
void DrawCode128(platform::PictureSurface& zObj, std::int16_t zBarH, const QString& BarText,
                 bool HasCaption);

// What DrawCode128 encodes for a text.
struct Code128Symbol {
  std::vector<int> values;      // start character, data characters, check character
  std::int64_t weighted_sum = 0;
  int check = 0;                // weighted_sum modulo 103
  int n = 0;                    // symbol characters between start and check
};

// Encodes without drawing; raises as DrawCode128 does.
Code128Symbol code128_symbol(const QString& BarText);

// True when every character has a code set B value (ASCII 32 to 126), so
// DrawCode128 can draw the whole text.
bool code128_encodable(const QString& BarText);

// The width DrawCode128 gives the picture of BarText, pixels: 11 x n + 58.
int code128_width_px(const QString& BarText);

// Every module DrawCode128 draws, '1' dark, stop included: 11 x (n + 2) + 13.
QString code128_modules(const QString& BarText);

}  // namespace barcodes
