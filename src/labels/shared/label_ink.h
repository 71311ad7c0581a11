#pragma once
// Keeping a text's ink off its neighbours and on its label, whatever the data:
// a text keeps its place and height and is narrowed (print_text_within) to
// the room left before the first neighbour to its right that shares some of
// its rows, or before the label's edge. Ordinary data fits and prints as it
// stands. The quiet zones beside a symbol are kept by barcode_paste.h.
#include <QImage>
#include <QRectF>
#include <QString>
#include <initializer_list>

namespace platform {
class PrintSurface;
}

namespace labels::shared {

// Where the ink of text printed at (x, y) lands, in the surface's current font
// and not narrowed; empty for a text that leaves none.
QRectF text_ink(const platform::PrintSurface& printer, double x_mm, double y_mm,
                const QString& text);

// The room for a text starting at x_mm whose ink would be `ink`: up to
// right_mm, and short of every neighbour (an ink box; empty ones are
// ignored) that starts right of x_mm and shares some of the text's rows. A
// kInkClearanceMm gap is kept on every side.
double room_before(double x_mm, const QRectF& ink, double right_mm,
                   std::initializer_list<QRectF> neighbours);

// The text at (x, y), narrowed by room_before; returns where its ink landed
// (narrowed), so that the texts after it can keep clear of it.
QRectF print_clear_of(platform::PrintSurface& printer, double x_mm, double y_mm,
                      const QString& text, double right_mm,
                      std::initializer_list<QRectF> neighbours = {});

// Where a picture painted whole into box_mm puts its ink: around its dark
// pixels; empty when it has none.
QRectF picture_ink(const QImage& picture, const QRectF& box_mm);

// The y at which a text's ink ends at least kInkClearanceMm above bottom_mm
// (the label's lower edge): y itself when it does already, else moved up
// just enough.
double y_on_label(const platform::PrintSurface& printer, double y_mm, const QString& text,
                  double bottom_mm);

// The lower edge of a label that fills the page's height.
double page_bottom_mm(const platform::PrintSurface& printer);

}  // namespace labels::shared
