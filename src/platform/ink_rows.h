#pragma once
// Where ink lies, row by row: what a text keeps clear of is its neighbour's
// ink in the rows its own ink occupies, never the neighbour's whole box.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace platform {

struct InkRows {
  // One row: the left and right end of the ink in it, mm; left > right when
  // the row holds none.
  struct Span {
    double left, right;
    bool blank() const { return left > right; }
  };
  double top_mm = 0;  // top of the first row
  double row_mm = 0;  // height of every row
  std::vector<Span> rows;

  // A box taken as solid ink: one row; nothing for an empty box.
  static InkRows solid(const QRectF& box_mm);
  // The pixels of `source` (pixels of image) darker than grey_below, the
  // source stretched into box_mm; a row per source row.
  static InkRows of_pixels(const QImage& image, const QRect& source, const QRectF& box_mm,
                           int grey_below);

  bool empty() const;
  // Around all the ink; empty when there is none.
  QRectF box() const;
  // Around the ink of the rows that reach into top_mm to bottom_mm; empty
  // when they hold none.
  QRectF in_rows(double top_mm, double bottom_mm) const;
  InkRows translated(double dx_mm, double dy_mm) const;
  // The same ink in the printer's dot rows, dot_mm high and counted from the
  // page's top edge: a dot row holds all the ink of this that reaches into it.
  InkRows in_dot_rows(double dot_mm) const;
  // The dots this ink reaches into: its dot rows, each row's ink out to the
  // whole dots its ends fall in. A rasteriser may darken every dot a
  // picture's edge falls in, so a gap kept from these is white on the page.
  InkRows in_dots(double dot_mm) const;
  // Where a pasted picture's ink may print: the dots it reaches into, and one
  // more every way. poppler stretches a picture over every dot its box
  // touches, so its ink can land a dot from its place (Ghostscript puts it
  // in place); a gap kept from these is white on either's page.
  InkRows as_pasted(double dot_mm) const;
  // How far right a picture's ink may reach for its ink as pasted to end by
  // limit_mm.
  static double pasted_within(double limit_mm, double dot_mm);
  // Condensed across about x_mm by scale (a text narrowed about its start).
  InkRows narrowed(double x_mm, double scale) const;
  // Scaled both ways about a point (a picture pasted smaller, its corner kept).
  InkRows scaled(const QPointF& about_mm, double scale) const;
  // Whether some ink of this lies within gap_mm of some ink of the other,
  // row by row.
  bool meets(const InkRows& other, double gap_mm) const;
};

}  // namespace platform
