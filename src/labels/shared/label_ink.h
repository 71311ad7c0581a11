#pragma once
// Keeping a text's ink off its neighbours and on its label, whatever the data:
// a text keeps its place and height and is narrowed (print_text_within) to
// the room left before the first neighbour to its right whose ink lies in
// the rows the text's own ink occupies, or before the label's edge; a turned
// text is condensed along its run the same way (print_upward_clear_of).
// Ordinary data fits and prints as it stands. The quiet zones beside a symbol
// are kept by barcode_paste.h.
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <initializer_list>

#include "platform/ink_rows.h"

namespace platform {
class PrintSurface;
}

namespace labels::shared {

using platform::InkRows;
// The neighbours a text keeps clear of, by their ink (empty ones are ignored).
using Neighbours = std::initializer_list<std::reference_wrapper<const InkRows>>;

// Where the ink of text printed at (x, y) lands, in the surface's current font
// and not narrowed: around it, and row by row. Empty for a text that leaves none.
QRectF text_ink(const platform::PrintSurface& printer, double x_mm, double y_mm,
                const QString& text);
InkRows text_ink_rows(const platform::PrintSurface& printer, double x_mm, double y_mm,
                      const QString& text);
// Where the ink of that text lands when it is printed within max_width_mm.
InkRows text_ink_within(const platform::PrintSurface& printer, double x_mm, double y_mm,
                        const QString& text, double max_width_mm);

// The room for a text starting at x_mm whose ink lies around `ink`: up to
// right_mm, and short of each neighbour's ink, in the text's rows, that lies
// right of x_mm. A kInkClearanceMm gap is kept, across and between rows.
double room_before(double x_mm, const QRectF& ink, double right_mm, Neighbours neighbours);

// The text at (x, y), narrowed by room_before; returns where its ink landed
// (narrowed), so that the texts after it can keep clear of it.
InkRows print_clear_of(platform::PrintSurface& printer, double x_mm, double y_mm,
                       const QString& text, double right_mm, Neighbours neighbours = {});

// Text turned to run up the page from its reference point (x_px, y_px)
// (print_rotated_text_px), condensed along its run to the room left below
// top_mm (the label's upper edge) and below the ink, in the text's own
// columns, of every neighbour that lies wholly above the reference point
// (empty ones are ignored). A kInkClearanceMm gap is kept.
void print_upward_clear_of(platform::PrintSurface& printer, int x_px, int y_px,
                           const QString& text, const QString& font_name, int height_px,
                           int escapement_tenths, double top_mm, Neighbours neighbours = {});

// Where a picture painted into box_mm (the whole picture, or its source_px
// part) puts its ink: its dark pixels, row by row, and around them.
InkRows picture_ink_rows(const QImage& picture, const QRectF& box_mm,
                         const QRectF& source_px = {});
QRectF picture_ink(const QImage& picture, const QRectF& box_mm);

// The y at which a text's ink ends at least kInkClearanceMm above bottom_mm
// (the label's lower edge): y itself when it does already, else moved up
// just enough.
double y_on_label(const platform::PrintSurface& printer, double y_mm, const QString& text,
                  double bottom_mm);

// The lower edge of a label that fills the page's height.
double page_bottom_mm(const platform::PrintSurface& printer);

}  // namespace labels::shared
