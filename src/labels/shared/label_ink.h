#pragma once
// Keeping a text's ink off its neighbours and on its label, whatever the data:
// a text keeps its place and height and is narrowed (print_text_within) just
// enough that, in every printer row where both it and a neighbour have ink,
// kInkClearanceMm stays between them, and that it ends short of the label's
// edge; a turned text is condensed along its run the same way, in its own
// columns, and across it short of its label's edge (print_upward_clear_of).
// Ordinary data fits and prints as it stands. The quiet zones beside a symbol
// are kept by barcode_paste.h.
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <initializer_list>
#include <limits>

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

// How far a text starting at x_mm may print, as the factor by which it is
// condensed about x_mm (1: as it stands): no more than `most` (what the
// label's edge leaves it), and only as far as keeps kInkClearanceMm across
// between its ink and each neighbour's in every printer row, dot_mm high from
// the page's top edge, that both have ink in. Rows where only one of them has
// ink set no limit, so an accent counts in its own rows only. A neighbour's
// ink counts as the whole dots it reaches into (InkRows::in_dots): a picture
// may darken every dot its edge falls in. `ink` is where the text's ink lands
// at full width. 0 when no width keeps it clear.
double clear_scale(double x_mm, const InkRows& ink, double most, Neighbours neighbours,
                   double dot_mm);

// The text at (x, y), kept within max_width_mm and short of right_mm, and
// condensed by clear_scale; returns where its ink landed, so that the texts
// after it can keep clear of it.
InkRows print_clear_of(platform::PrintSurface& printer, double x_mm, double y_mm,
                       const QString& text, double right_mm, Neighbours neighbours = {},
                       double max_width_mm = std::numeric_limits<double>::infinity());

// Text turned to run up the page from its reference point (x_px, y_px)
// (print_rotated_text_px), which never moves: condensed across its run (the
// depth of its cell, to the right on the page) to end short of right_mm (the
// label's right edge), and along its run to the room left below top_mm (the
// label's upper edge) and below the ink, in the text's own columns, of every
// neighbour that lies wholly above the reference point (empty ones are
// ignored). Each way only as far as needed, a kInkClearanceMm gap kept.
void print_upward_clear_of(platform::PrintSurface& printer, int x_px, int y_px,
                           const QString& text, const QString& font_name, int height_px,
                           int escapement_tenths, double top_mm, double right_mm,
                           Neighbours neighbours = {});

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
