/*
 * Ink is kept as one left-to-right span per row of fixed height, row i running from top_mm +
 * i*row_mm to one row_mm lower. It is built from a box or from an image's dark pixels, then moved,
 * narrowed, scaled or regridded onto printer dot rows. Each of these returns a new copy. meets()
 * and in_rows() read it back row by row against another InkRows or a band of height.
 */
#include "platform/ink_rows.h"

#include "platform/units.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Left at +infinity and right at -infinity, so blank() holds and a min/max merge with any span
// gives that span; merge loops start from it.
constexpr InkRows::Span kBlank{std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};

// The rows of r that reach into top to bottom, as an index range [first, last).
std::pair<int, int> rows_within(const InkRows& r, double top, double bottom) {
  // !(row_mm > 0) also catches NaN.
  if (r.rows.empty() || !(r.row_mm > 0)) return {0, 0};
  const int n = static_cast<int>(r.rows.size());
  // Partly covered rows count: top_mm 10, row_mm 0.5, band 10.7 to 11.2 gives floor(1.4)=1 and
  // ceil(2.4)=3, rows 1 and 2.
  const int first = std::clamp(static_cast<int>(std::floor((top - r.top_mm) / r.row_mm)), 0, n);
  const int last = std::clamp(static_cast<int>(std::ceil((bottom - r.top_mm) / r.row_mm)), 0, n);
  return {first, last};
}

QRectF box_of(const InkRows& r, int first, int last) {
  double left = kBlank.left, right = kBlank.right, top = 0, bottom = 0;
  bool any = false;
  for (int i = first; i < last; ++i) {
    const InkRows::Span& s = r.rows[i];
    if (s.blank()) continue;
    // Top comes from the first inked row and bottom from the last, so blank rows between them lie
    // inside the box.
    if (!any) top = r.top_mm + i * r.row_mm;
    bottom = r.top_mm + (i + 1) * r.row_mm;
    left = std::min(left, s.left);
    right = std::max(right, s.right);
    any = true;
  }
  return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

}  // namespace

InkRows InkRows::solid(const QRectF& box_mm) {
  if (box_mm.isEmpty()) return {};
  return {box_mm.top(), box_mm.height(), {{box_mm.left(), box_mm.right()}}};
}

InkRows InkRows::of_pixels(const QImage& image, const QRect& source, const QRectF& box_mm,
                           int grey_below) {
  // Millimetres still scale from the whole source, so a source clipped by the image keeps its
  // pixels in place.
  const QRect area = source.intersected(image.rect());
  if (area.isEmpty() || source.isEmpty() || box_mm.isEmpty()) return {};
  // Read as they are for the formats the program's pictures come in; any
  // other first flattened, transparent pixels being the white stock they are
  // printed on.
  QImage flat;
  const QImage* pixels = &image;
  QRect read = area;
  switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      break;
    default:
      flat = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
      flat.fill(Qt::white);
      // Drawing onto white composes any transparency over the stock, and moves the area to (0,0),
      // hence read becomes flat.rect().
      QPainter(&flat).drawImage(QPoint(0, 0), image, area);
      pixels = &flat;
      read = flat.rect();
  }
  const bool grey8 = pixels->format() == QImage::Format_Grayscale8;
  const bool straight_alpha = pixels->format() == QImage::Format_ARGB32;
  const bool premultiplied = pixels->format() == QImage::Format_ARGB32_Premultiplied;
  // The grey a pixel prints as on white stock.
  const auto grey_of = [&](const uchar* row, int x) {
    if (grey8) return int(row[x]);
    const QRgb c = reinterpret_cast<const QRgb*>(row)[x];
    const int g = qGray(c);
    // Blends with white by alpha: black at alpha 128 gives (0 + 255*127)/255 = 127.
    if (straight_alpha) return (g * qAlpha(c) + 255 * (255 - qAlpha(c))) / 255;
    // Colour is already scaled by alpha, so only the uncovered white is added: half-alpha black
    // gives 0 + 127, the same 127.
    if (premultiplied) return g + (255 - qAlpha(c));
    return g;
  };
  // Millimetres per source pixel: 200 px stretched over 25 mm gives sx = 0.125.
  const double sx = box_mm.width() / source.width(), sy = box_mm.height() / source.height();
  const double left0 = box_mm.left() + (area.left() - source.left()) * sx;
  InkRows r{box_mm.top() + (area.top() - source.top()) * sy, sy,
            std::vector<Span>(static_cast<size_t>(area.height()), kBlank)};
  for (int y = 0; y < read.height(); ++y) {
    const uchar* row = pixels->constScanLine(read.top() + y);
    int first = -1, last = -1;
    for (int x = 0; x < read.width(); ++x) {
      if (grey_of(row, read.left() + x) < grey_below) {
        first = x;
        break;
      }
    }
    if (first < 0) continue;
    // The search from the right stops at first, so last >= first, and the span runs from the left
    // edge of pixel first to the right edge of pixel last.
    for (int x = read.width() - 1; x >= first; --x) {
      if (grey_of(row, read.left() + x) < grey_below) {
        last = x;
        break;
      }
    }
    r.rows[y] = {left0 + first * sx, left0 + (last + 1) * sx};
  }
  return r;
}

bool InkRows::empty() const {
  // Also true with no rows at all.
  return std::all_of(rows.begin(), rows.end(), [](const Span& s) { return s.blank(); });
}

QRectF InkRows::box() const { return box_of(*this, 0, static_cast<int>(rows.size())); }

QRectF InkRows::in_rows(double top, double bottom) const {
  const auto [first, last] = rows_within(*this, top, bottom);
  return box_of(*this, first, last);
}

InkRows InkRows::translated(double dx_mm, double dy_mm) const {
  InkRows r = *this;
  r.top_mm += dy_mm;
  for (Span& s : r.rows)
    if (!s.blank()) s = {s.left + dx_mm, s.right + dx_mm};
  return r;
}

InkRows InkRows::in_dot_rows(double dot_mm) const {
  if (!(dot_mm > 0)) return {};
  // A hair of ink at a row's edge is float noise, not ink in the next row.
  constexpr double kEdgeMm = 1e-9;
  std::vector<std::pair<long, Span>> spans;  // dot row, ink
  long first = std::numeric_limits<long>::max(), last = std::numeric_limits<long>::min();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].blank()) continue;
    const double top = top_mm + static_cast<double>(i) * row_mm;
    // Row top 1.0, row_mm 0.1, dot_mm 0.125: floor(8.0000…) = 8 and ceil(8.8) = 9, so dot row 8
    // only; a row thinner than a dot still gets one through max(to, from + 1).
    const long from = static_cast<long>(std::floor((top + kEdgeMm) / dot_mm));
    const long to = static_cast<long>(std::ceil((top + row_mm - kEdgeMm) / dot_mm));
    for (long k = from; k < std::max(to, from + 1); ++k) spans.emplace_back(k, rows[i]);
    first = std::min(first, from);
    last = std::max(last, std::max(to, from + 1));
  }
  if (spans.empty()) return {};
  // The result starts on dot row first, so its rows lie on the page's dot grid; indices may be
  // negative for ink above the page's top edge.
  InkRows r{static_cast<double>(first) * dot_mm, dot_mm,
            std::vector<Span>(static_cast<size_t>(last - first), kBlank)};
  for (const auto& [k, s] : spans) {
    Span& d = r.rows[static_cast<size_t>(k - first)];
    // Several source rows falling in one dot row widen it to their union.
    d = {std::min(d.left, s.left), std::max(d.right, s.right)};
  }
  return r;
}

InkRows InkRows::in_dots(double dot_mm) const {
  InkRows r = in_dot_rows(dot_mm);
  for (Span& s : r.rows)
    if (!s.blank()) s = {dot_start_mm(s.left, dot_mm), dot_end_mm(s.right, dot_mm)};
  return r;
}

double InkRows::pasted_within(double limit_mm, double dot_mm) {
  // One dot short of the limit's dot, matching the dot as_pasted adds to each right end.
  return dot_start_mm(limit_mm, dot_mm) - dot_mm;
}

InkRows InkRows::as_pasted(double dot_mm) const {
  const InkRows dots = in_dots(dot_mm);
  if (dots.rows.empty()) return dots;
  // Starts a dot higher with two more rows, so dots row i lands at i+1; k from i to i+2 covers the
  // rows above, at and below it, each widened a dot either side.
  InkRows r{dots.top_mm - dot_mm, dot_mm, std::vector<Span>(dots.rows.size() + 2, kBlank)};
  for (size_t i = 0; i < dots.rows.size(); ++i) {
    const Span& s = dots.rows[i];
    if (s.blank()) continue;
    for (size_t k = i; k <= i + 2; ++k)
      r.rows[k] = {std::min(r.rows[k].left, s.left - dot_mm),
                   std::max(r.rows[k].right, s.right + dot_mm)};
  }
  return r;
}

InkRows InkRows::narrowed(double x_mm, double scale) const {
  InkRows r = *this;
  for (Span& s : r.rows)
    if (!s.blank()) s = {x_mm + (s.left - x_mm) * scale, x_mm + (s.right - x_mm) * scale};
  return r;
}

InkRows InkRows::scaled(const QPointF& about_mm, double scale) const {
  InkRows r = narrowed(about_mm.x(), scale);
  // The top moves about the point's y and rows shrink by the same scale, so vertical extent scales
  // like the horizontal.
  r.top_mm = about_mm.y() + (top_mm - about_mm.y()) * scale;
  r.row_mm = row_mm * scale;
  return r;
}

bool InkRows::meets(const InkRows& other, double gap_mm) const {
  for (size_t i = 0; i < rows.size(); ++i) {
    const Span& a = rows[i];
    if (a.blank()) continue;
    const double top = top_mm + i * row_mm;
    // Only rows of other within gap_mm above or below this row are checked; the comparisons are
    // strict, so with gap 0 spans that only touch do not meet.
    const auto [first, last] = rows_within(other, top - gap_mm, top + row_mm + gap_mm);
    for (int j = first; j < last; ++j) {
      const Span& b = other.rows[j];
      if (!b.blank() && a.left < b.right + gap_mm && b.left < a.right + gap_mm) return true;
    }
  }
  return false;
}

}  // namespace platform
