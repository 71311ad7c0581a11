#pragma once
// EAN-13 of the GS1 standard, drawn one pixel per module into a
// picture surface that the label layouts paste onto the page.
#include "platform/picture_surface.h"

#include <QString>
#include <cstdint>

namespace barcodes {

// Draws the 12 data digits in BarText, with the check digit it computes, into
// zObj and freezes the drawing as zObj's picture. Modules lie in columns 11
// to 105 (columns 0 to 10 are the left quiet zone), 10 x zBarH pixels tall,
// guard bars 5 pixels longer. The surface is (10 x zBarH + 20) x 0.9 pixels
// high and fator_correcao x 160 twips per digit wide; fator_correcao is the
// program-wide width factor (1.1 unless the settings give another).
// HasCaption prints the digits under the bars in the surface's font.
// Raises BarcodeError kErrInvalidBarText, source "EAN-13", when BarText is
// not 12 characters of "0123456789"; zObj is then left with no picture at
// 5655 x 2340 twips.
void DrawEAN13(platform::PictureSurface& zObj, std::int16_t zBarH, const QString& BarText,
               bool HasCaption, float fator_correcao);

// The 95 modules ('1' dark, '0' light) that DrawEAN13 draws for the 12 data
// digits; raises as DrawEAN13 does.
QString ean13_modules(const QString& BarText);

// The modulo-10 check digit of 12 data digits; raises as DrawEAN13 does.
int ean13_check_digit(const QString& BarText);

// True for 13 digits whose last is the check digit of the first 12: the only
// codes whose printed digits agree with their bars.
bool ean13_valido(const QString& code);

}  // namespace barcodes
