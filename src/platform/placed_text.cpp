#include "platform/placed_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// A placed origin lies this far past its whole dot, so that a position
// written to the PDF with a rounding error in the last digit still falls in
// that dot, not the one before it.
constexpr double kPastDot = 1.0 / 32;

// A glyph's outline is sampled this many times per dot each way: a dot is
// ink when any sample in it is.
constexpr int kSamplesPerDot = 4;

// From a glyph's own coordinates (x along its baseline, y down from it) to
// the page's, about its origin.
QTransform glyph_to_page(const Placement& p) {
  return QTransform(p.along.x() * p.run_scale, p.along.y() * p.run_scale,
                    p.down.x() * p.across_scale, p.down.y() * p.across_scale, 0, 0);
}

// Down to the dot it falls in, as a rasteriser without smoothing takes it: a
// glyph never lands past the place measured for its text, so a text fitted
// to its room by its outline's extent stays within it.
double whole_dot(double v) { return std::floor(v) + kPastDot; }

}  // namespace

GlyphLayout lay_out(const QFont& font, QPaintDevice* device, const QString& text) {
  GlyphLayout out;
  out.ascent = QFontMetricsF(font, device).ascent();
  if (text.isEmpty()) return out;
  QTextLayout layout(text, font, device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return out;
  // Positions come about the line's own baseline, which a fallback font's
  // taller ascent may have moved down; the text's baseline is its font's.
  const double baseline = line.y() + line.ascent();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont& f = run.rawFont();
    const QString key = f.familyName() + QLatin1Char('|') + f.styleName() + QLatin1Char('|') +
                        QString::number(f.pixelSize(), 'g', 17) + QLatin1Char('|') +
                        QString::number(int(f.weight()));
    GlyphLayout::Run r{f, key, run.glyphIndexes(), {}};
    r.pen.reserve(run.positions().size());
    for (const QPointF& p : run.positions()) r.pen.append({p.x(), p.y() - baseline});
    out.runs.push_back(std::move(r));
  }
  return out;
}

PlacedText place(const GlyphLayout& layout, const Placement& placement) {
  PlacedText out;
  out.placement = placement;
  const QPointF baseline =
      placement.origin + placement.down * (layout.ascent * placement.across_scale);
  for (const GlyphLayout::Run& run : layout.runs) {
    PlacedText::Run r{run.font, run.font_key, run.glyphs, {}};
    r.origins.reserve(run.pen.size());
    for (const QPointF& pen : run.pen) {
      const QPointF at = baseline + placement.along * (pen.x() * placement.run_scale) +
                         placement.down * (pen.y() * placement.across_scale);
      r.origins.append({whole_dot(at.x()), whole_dot(at.y())});
    }
    out.runs.push_back(std::move(r));
  }
  return out;
}

void draw_placed(QPainter& painter, const PlacedText& text) {
  const QTransform shape = glyph_to_page(text.placement);
  bool invertible = false;
  const QTransform back = shape.inverted(&invertible);
  if (!invertible) return;
  painter.save();
  // Condensed and turned about each glyph's own origin: positions are given
  // in the shaped frame, so that the shape takes them back to their dots.
  painter.setTransform(shape, true);
  for (const PlacedText::Run& run : text.runs) {
    QVector<QPointF> at;
    at.reserve(run.origins.size());
    for (const QPointF& o : run.origins) at.append(back.map(o));
    QGlyphRun glyphs;
    glyphs.setRawFont(run.font);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(at);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  painter.restore();
}

size_t qHash(const GlyphInk::Key& k, size_t seed) {
  return qHashMulti(seed, k.font, k.glyph, k.run_scale, k.across_scale, k.along_x, k.along_y,
                    k.down_x, k.down_y);
}

const GlyphInk::Dots& GlyphInk::dots(const PlacedText::Run& run, qsizetype i, const Placement& p) {
  const Key key{run.font_key, run.glyphs[i], p.run_scale, p.across_scale,
                p.along.x(),  p.along.y(),   p.down.x(),  p.down.y()};
  if (const auto hit = kept_.constFind(key); hit != kept_.constEnd()) return *hit;
  // A run of many items must not keep every glyph it measured.
  constexpr qsizetype kGlyphsKept = 4096;
  if (kept_.size() >= kGlyphsKept) kept_.clear();
  const QRawFont& font = run.font;
  const quint32 glyph = run.glyphs[i];

  Dots d;
  const QPainterPath outline =
      (glyph_to_page(p) * QTransform::fromTranslate(kPastDot, kPastDot)).map(font.pathForGlyph(glyph));
  const QRectF bounds = outline.boundingRect();
  if (!bounds.isEmpty()) {
    // Whole dots around the outline, from the origin's dot.
    const int left = static_cast<int>(std::floor(bounds.left()));
    const int top = static_cast<int>(std::floor(bounds.top()));
    const int right = static_cast<int>(std::ceil(bounds.right()));
    const int bottom = static_cast<int>(std::ceil(bounds.bottom()));
    QImage samples((right - left) * kSamplesPerDot, (bottom - top) * kSamplesPerDot,
                   QImage::Format_Grayscale8);
    samples.fill(255);
    {
      QPainter painter(&samples);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.scale(kSamplesPerDot, kSamplesPerDot);
      painter.translate(-left, -top);
      painter.fillPath(outline, Qt::black);
    }
    d.top = top;
    d.spans.assign(static_cast<size_t>(bottom - top), {1, 0});
    for (int y = 0; y < samples.height(); ++y) {
      const uchar* row = samples.constScanLine(y);
      int first = 0, last = samples.width() - 1;
      while (first <= last && row[first] >= 128) ++first;
      if (first > last) continue;
      while (row[last] >= 128) --last;
      auto& span = d.spans[static_cast<size_t>(y / kSamplesPerDot)];
      const int a = left + first / kSamplesPerDot, b = left + last / kSamplesPerDot;
      span = span.first > span.second ? std::pair{a, b}
                                      : std::pair{std::min(span.first, a), std::max(span.second, b)};
    }
  }
  return *kept_.insert(key, std::move(d));
}

InkRows GlyphInk::rows(const PlacedText& text, double dot_mm) {
  // Every glyph's dots by page row: the row, its first and last dot column.
  struct Row {
    int y, first, last;
  };
  std::vector<Row> found;
  int first_row = std::numeric_limits<int>::max(), last_row = std::numeric_limits<int>::min();
  for (const PlacedText::Run& run : text.runs) {
    for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
      const Dots& d = dots(run, i, text.placement);
      const int ox = static_cast<int>(std::floor(run.origins[i].x()));
      const int oy = static_cast<int>(std::floor(run.origins[i].y()));
      for (size_t r = 0; r < d.spans.size(); ++r) {
        const auto [a, b] = d.spans[r];
        if (a > b) continue;
        const int y = oy + d.top + static_cast<int>(r);
        found.push_back({y, ox + a, ox + b});
        first_row = std::min(first_row, y);
        last_row = std::max(last_row, y);
      }
    }
  }
  if (found.empty()) return {};
  constexpr double kNone = std::numeric_limits<double>::infinity();
  InkRows out{first_row * dot_mm, dot_mm,
              std::vector<InkRows::Span>(static_cast<size_t>(last_row - first_row + 1),
                                         InkRows::Span{kNone, -kNone})};
  for (const Row& r : found) {
    InkRows::Span& s = out.rows[static_cast<size_t>(r.y - first_row)];
    s = {std::min(s.left, r.first * dot_mm), std::max(s.right, (r.last + 1) * dot_mm)};
  }
  return out;
}

}  // namespace platform
