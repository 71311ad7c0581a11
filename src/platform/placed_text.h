#pragma once
// Glyphs placed on the printer's dots. A rasteriser that prints without
// smoothing draws each glyph from its origin moved to a whole dot (poppler
// moves it down to the dot it falls in, a printer's own may round it): a glyph
// half a dot from the place measured for it prints up to a dot away, into
// the room its neighbour was kept clear of. Each glyph's origin is put on a
// whole dot before it is drawn, so every rasteriser draws it where it was
// measured, and its ink is measured in the dots it darkens there.
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QVector>
#include <vector>

#include "platform/ink_rows.h"

class QPainter;
class QPaintDevice;

namespace platform {

// A text laid out once in its font, before it is placed: each run of glyphs of
// one font with their pen positions in device dots from the text's left end
// on its baseline.
struct GlyphLayout {
  struct Run {
    QRawFont font;
    QString font_key;  // tells the run's font from every other
    QVector<quint32> glyphs;
    QVector<QPointF> pen;
  };
  std::vector<Run> runs;
  double ascent = 0;  // from the cell's top to the baseline, dots
};

GlyphLayout lay_out(const QFont& font, QPaintDevice* device, const QString& text);

// The glyphs of a laid-out text turned and condensed on the page: each pen
// position p (run along the baseline, across down from it) lands at
// origin + run_scale * p.x along `along` and (ascent + p.y) * across_scale
// along `down`, then on the whole dot it falls in. Unturned text runs along
// (1, 0) with down (0, 1).
struct Placement {
  QPointF origin;  // the cell's top-left, dots from the page's corner
  double run_scale = 1, across_scale = 1;
  QPointF along{1, 0}, down{0, 1};
};

struct PlacedText {
  struct Run {
    QRawFont font;
    QString font_key;
    QVector<quint32> glyphs;
    QVector<QPointF> origins;  // on whole dots, dots from the page's corner
  };
  std::vector<Run> runs;
  Placement placement;
};

PlacedText place(const GlyphLayout& layout, const Placement& placement);

// Draws the placed glyphs in the painter's pen; the painter's unit is the dot.
void draw_placed(QPainter& painter, const PlacedText& text);

// The dots each glyph darkens, kept per glyph, font, turn and condensing: a
// glyph placed on a whole dot darkens the same dots wherever it lands.
class GlyphInk {
 public:
  // The dots the placed text darkens, row by row, in mm from the page's
  // corner: every dot any part of a glyph reaches, so a rasteriser that inks
  // only the dots a glyph covers the centre of inks none outside them.
  InkRows rows(const PlacedText& text, double dot_mm);

 private:
  struct Dots {
    int top = 0;  // first row, dots from the glyph's origin dot
    std::vector<std::pair<int, int>> spans;  // per row: first and last dot column, first > last when blank
  };
  struct Key {
    QString font;
    quint32 glyph;
    double run_scale, across_scale, along_x, along_y, down_x, down_y;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& k, size_t seed);
  const Dots& dots(const PlacedText::Run& run, qsizetype i, const Placement& placement);
  QHash<Key, Dots> kept_;
};

}  // namespace platform
