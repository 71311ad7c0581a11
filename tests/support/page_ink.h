#pragma once
// Each text's ink as the page prints it, read back by a renderer of its own:
// PageInkSurface is the PDF print surface itself, with one difference: each
// text is drawn in a colour of its own (glyphs, places and condensing are
// the surface's own). poppler renders the pages without smoothing at the
// job's resolution; a dot of a text's colour is that text's ink, a dark grey
// dot is a picture's, rule's or box's. Nothing is measured the way the
// layouts measured it.
// Asked to, the rendered pages reach past the page's edges, so that ink the
// stock would cut off is seen; and each text's ink under later ink is seen
// on a second rendering of the texts alone, drawn in the reverse order.
#include <QImage>
#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_print_surface.h"

namespace testing_support::page_ink {

// A text as it was drawn: what and where, for messages, and its condensing.
struct DrawnText {
  std::string what;
  QString text;
  double factor = 1;  // condensed across (a turned text: the smaller of its two)
  QPointF at_mm;      // its cell's top-left (a turned text: its reference point)
};

// One rendered page: whose ink each dot is.
struct Page {
  static constexpr int kBlank = -1, kShape = -2;
  int width = 0, height = 0;
  double dot_mm = 0;
  int margin = 0;  // dots rendered left of and above the page's own corner
  std::vector<int> owner;  // per dot: a text's index, kShape or kBlank
  std::vector<DrawnText> texts;
  // Per text, each row it has ink in: the row, its first and last dot.
  struct Row {
    int y, first, last;
  };
  std::vector<std::vector<Row>> rows;
  // Per text, its dots that later ink covers on the page (read with
  // Reading::beneath; rows hold them too).
  std::vector<std::vector<QPoint>> beneath;

  int at(int x, int y) const { return owner[static_cast<size_t>(y) * width + x]; }
  // The text drawn with this exact string; -1 when none or several were.
  int find(const QString& text) const;
  // The dots of text t as (x, y), those beneath later ink included.
  std::vector<QPoint> dots(int t) const;
  // The page as printed, within its own edges: black where any ink is.
  QImage printed() const;
};

// The least white across, in mm, between the ink of text t and other ink in
// the dot rows both have ink in, looked for up to `look_mm` either side of
// t's ink in each row: `others` are text indexes, or Page::kShape for the
// pictures, rules and boxes. Negative when they touch or cross in a row;
// +infinity when no such row holds both within reach.
double least_white_mm(const Page& page, int t, const std::vector<int>& others,
                      double look_mm = 2);

// The least white down the page, in mm, between the top of text t's ink and
// other ink above it, in each dot column t has ink in, looked for up to
// `look_mm` above t's topmost dot there (a turned text that gave way to ink
// above its run). Negative when other ink lies in t's own rows; +infinity
// when none lies within reach.
double least_white_above_mm(const Page& page, int t, const std::vector<int>& others,
                            double look_mm = 2);

// A place where a text's ink comes nearer other ink than min_white_mm.
struct Finding {
  int page = 0;
  std::string text, other;  // other: a text, or "a picture, rule or box"
  double white_mm = 0;
};
// Every text against every other text and the shapes, on every page.
std::vector<Finding> too_near(const std::vector<Page>& pages, double min_white_mm);

// The ink nearest beyond some ink, across: in each dot row the ink is in, the
// first dot right of its last one, and with `up` in each dot column it is in,
// the first dot above its top one, up to look_mm away. whose(x, y) names a
// dot's ink (any number; Page::kBlank for none, and for the ink's own dots);
// dots off the page are blank.
struct Beyond {
  int whose = Page::kBlank;  // kBlank: nothing within reach
  QPoint dot;                // the nearest dot of it
  bool above = false;        // found above the ink, in its columns
  double white_mm = std::numeric_limits<double>::infinity();
};
Beyond nearest_beyond(const Page& page, const std::vector<QPoint>& ink,
                      const std::function<int(int x, int y)>& whose, double look_mm, bool up);

// How a PageInkSurface reads its pages back.
struct Reading {
  int margin_dots = 0;   // dots rendered past each edge of the page
  bool beneath = false;  // each text's ink under later ink too
};

class PageInkSurface : public platform::QtPrintSurface {
 public:
  // The job's PDF at path, drawn and rendered at dpi.
  PageInkSurface(const QString& path, int dpi, Reading reading = {});

  // Ends the document and renders its pages; empty when it printed nothing.
  std::vector<Page> rendered();
  // The same, each page handed over as it is read, so that a long document
  // is never held whole; false when nothing could be rendered.
  bool rendered(const std::function<void(Page&&)>& each);
  int margin_dots() const { return reading_.margin_dots; }

 protected:
  void do_begin_document() override;
  void do_begin_page(int width_twips, int height_twips, bool first) override;
  void do_text(double x_mm, double y_mm, const QString& text, double x_scale) override;
  void do_rotated_text(int x_px, int y_px, const QString& text, const QString& font_name,
                       int height_px, int escapement_tenths, platform::RotatedScale scale) override;

 private:
  void next_colour();
  // The texts of each page again, alone, the last drawn first, into a PDF of
  // their own.
  bool draw_texts_reversed(const QString& path) const;

  QString path_;
  int dpi_;
  Reading reading_;
  // The texts of each page begun, in order, and how to draw each again on
  // another surface.
  std::vector<std::vector<DrawnText>> texts_;
  std::vector<std::vector<std::function<void(PageInkSurface&)>>> redraw_;
  std::vector<QSize> page_twips_;
};

// The colour of the n-th text of a page: never grey, never white.
QRgb text_colour(int n);

}  // namespace testing_support::page_ink
