/*
 * Records each text drawn on this PDF surface together with a colour that encodes its index on the
 * page, then ends the document, renders every page with pdftoppm and decodes each dot back into a
 * text index, Page::kShape or Page::kBlank. With a margin, each page box is first widened by an
 * inch on every side, and the render is cropped so that margin dots show past each edge. With
 * beneath, a second PDF holding only the texts, drawn last-first, is rendered, and any text dot
 * hidden on the main page is added to that text. The measuring functions scan Page::rows and
 * Page::owner and turn white dot counts into mm through dot_mm.
 */
#include "support/page_ink.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/units.h"

namespace testing_support::page_ink {

namespace {

// Up to 2^14 texts a page: red and green carry the index, blue is full.
int text_of(QRgb c) {
  // Only full blue with red and green both below 128 counts as a text; white, grey and every other
  // colour give -1. text_colour puts the low 7 bits of the index in red and the next 7 in green: n
  // = 200 gives red 72 and green 1, and 72 | (1 << 7) decodes back to 200.
  if (qBlue(c) != 255 || qRed(c) > 127 || qGreen(c) > 127) return -1;
  return qRed(c) | (qGreen(c) << 7);
}

std::string place(const QPointF& mm) {
  char b[64];
  std::snprintf(b, sizeof b, "at (%.2f, %.2f) mm", mm.x(), mm.y());
  return b;
}

std::string described(const QString& text, const platform::PrintFont& font, double factor,
                      const QPointF& at) {
  char f[96];
  std::snprintf(f, sizeof f, " (%s %.4g pt%s", font.name.toStdString().c_str(), font.size_pt,
                font.bold ? " bold" : "");
  std::string s = "text \"" + text.toStdString() + "\"" + f;
  // Only a condensed text names its factor: 0.875 prints as 88 %, because lround rounds 87.5 up.
  if (factor < 1) s += ", condensed to " + std::to_string(std::lround(factor * 100)) + " %";
  return s + ") " + place(at);
}

// A figure as short as it can be written, to two decimals.
QByteArray figure(double v) {
  // Trailing zeros and then a bare point are cut: 12.50 becomes "12.5", 3.00 becomes "3", and
  // -0.00 becomes "0".
  QByteArray s = QByteArray::number(v, 'f', 2);
  while (s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  return s == "-0" ? "0" : s;
}

// A copy of the PDF whose page boxes reach an inch past every edge: poppler
// draws nothing outside a page's box. Each box keeps its bytes' count, so
// that the file's offsets hold; false when a grown box would not fit.
bool grown_copy(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray pdf = in.readAll();
  static constexpr QByteArrayView kBox = "/MediaBox [";
  constexpr double kInch = 72;
  // The search goes on from just past the replaced box, because the replacement keeps the byte
  // count and so the offset still points to the right place.
  for (qsizetype at = pdf.indexOf(kBox); at >= 0; at = pdf.indexOf(kBox, at)) {
    at += kBox.size();
    const qsizetype end = pdf.indexOf(']', at);
    if (end < 0) return false;
    const QList<QByteArray> f = pdf.mid(at, end - at).simplified().split(' ');
    if (f.size() != 4) return false;
    // The left and bottom figures move out by an inch and the right and top figures move in the
    // other direction. For example "0.0 0.0 612.0 792.0" (19 bytes) becomes "-72 -72 684 864" (15
    // bytes), which fits.
    const QByteArray grown = figure(f[0].toDouble() - kInch) + ' ' + figure(f[1].toDouble() - kInch) +
                             ' ' + figure(f[2].toDouble() + kInch) + ' ' +
                             figure(f[3].toDouble() + kInch);
    if (grown.size() > end - at) return false;
    // Padding with spaces keeps the file's byte offsets, such as its cross-reference table,
    // pointing at the same objects.
    pdf.replace(at, end - at, grown.leftJustified(end - at, ' '));
  }
  QFile out(to);
  return out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size() && out.flush();
}

// The PDF's pages at dpi, as files named prefix-N.ppm in dir, margin dots
// past each edge of pages of the given sizes.
QStringList render(const QString& pdf, int dpi, int margin, const QSize& most_twips,
                   const QDir& dir, const QString& prefix) {
  // Smoothing is off, so every dot takes exactly one drawn colour, which text_of needs in order to
  // decode it.
  QStringList args = {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no"};
  if (margin > 0) {
    const auto dots = [&](int twips) {
      // The page size in twips is converted to dots at dpi and rounded up, and margin is added for
      // each side. The crop starts at dpi - margin because the grown box adds an inch (dpi dots):
      // at 300 dpi with margin 20, -x 280 starts 20 dots before the page's own corner.
      return static_cast<int>(std::ceil(twips * dpi / platform::kTwipsPerInch)) + 2 * margin;
    };
    args << "-x" << QString::number(dpi - margin) << "-y" << QString::number(dpi - margin)
         << "-W" << QString::number(dots(most_twips.width())) << "-H"
         << QString::number(dots(most_twips.height()));
  }
  QProcess p;
  p.start("pdftoppm", args << pdf << dir.filePath(prefix));
  // The call waits up to 300 s. A timeout or a non-zero exit gives an empty list, and rendered()
  // treats that as failure. The files are returned sorted by name and matched to pages by
  // position.
  if (!p.waitForFinished(300000) || p.exitCode() != 0) return {};
  return dir.entryList({prefix + "*.ppm"}, QDir::Files, QDir::Name);
}

// Adds a dot of text t to its rows, which run top to bottom.
void add_to_rows(std::vector<Page::Row>& rows, const QPoint& d) {
  // Rows stay sorted by y. lower_bound finds either the dot's row, which is then widened, or the
  // place to insert a new one without breaking that order.
  auto row = std::lower_bound(rows.begin(), rows.end(), d.y(),
                              [](const Page::Row& r, int y) { return r.y < y; });
  if (row != rows.end() && row->y == d.y()) {
    row->first = std::min(row->first, d.x());
    row->last = std::max(row->last, d.x());
  } else {
    rows.insert(row, {d.y(), d.x(), d.x()});
  }
}

}  // namespace

QRgb text_colour(int n) { return qRgb(n & 0x7F, (n >> 7) & 0x7F, 255); }

int Page::find(const QString& text) const {
  int found = -1;
  for (size_t t = 0; t < texts.size(); ++t) {
    if (texts[t].text != text) continue;
    // A second match means the string is ambiguous, so -1 is returned, just as when there is no
    // match.
    if (found >= 0) return -1;
    found = static_cast<int>(t);
  }
  return found;
}

std::vector<QPoint> Page::dots(int t) const {
  std::vector<QPoint> out;
  // A row spans from its first dot to its last, which can take in gaps and other ink, so only dots
  // the page assigns to t are kept. The beneath dots, which the page assigns to other ink, are
  // appended after them.
  for (const Row& r : rows[static_cast<size_t>(t)])
    for (int x = r.first; x <= r.last; ++x)
      if (at(x, r.y) == t) out.emplace_back(x, r.y);
  if (static_cast<size_t>(t) < beneath.size())
    out.insert(out.end(), beneath[static_cast<size_t>(t)].begin(), beneath[static_cast<size_t>(t)].end());
  return out;
}

QImage Page::printed() const {
  // The margin is cropped off, and every dot that is not blank, whether text or shape, turns
  // black.
  QImage img(width - 2 * margin, height - 2 * margin, QImage::Format_Grayscale8);
  img.fill(255);
  for (int y = 0; y < img.height(); ++y) {
    uchar* row = img.scanLine(y);
    for (int x = 0; x < img.width(); ++x)
      if (at(x + margin, y + margin) != kBlank) row[x] = 0;
  }
  return img;
}

double least_white_mm(const Page& page, int t, const std::vector<int>& others, double look_mm) {
  // The reach in dots is rounded up: 2 mm at 300 dpi is about 23.6 dots, so 24 dots.
  const int look = static_cast<int>(std::ceil(look_mm / page.dot_mm));
  int least = std::numeric_limits<int>::max();  // white dots; -1 touching or crossing
  for (const Page::Row& row : page.rows[static_cast<size_t>(t)]) {
    const int y = row.y, first = row.first, last = row.last;
    const int from = std::max(0, first - look), to = std::min(page.width - 1, last + look);
    for (int x = from; x <= to; ++x) {
      const int o = page.at(x, y);
      // The scan skips t's own dots, blank dots and ink that is not listed in others.
      if (o == t || std::find(others.begin(), others.end(), o) == others.end()) continue;
      // Between the text's first and last dot of the row it crosses it; a
      // dot of the other text beside one of t's is touching.
      const int white = x < first ? first - x - 1 : x > last ? x - last - 1 : -1;
      // For example, if t's row runs from 100 to 150 and another text has a dot at 160, the white
      // is 9 dots.
      least = std::min(least, white);
    }
  }
  // Infinity means no listed ink was found in any of t's rows within reach.
  if (least == std::numeric_limits<int>::max()) return std::numeric_limits<double>::infinity();
  return least * page.dot_mm;
}

double least_white_above_mm(const Page& page, int t, const std::vector<int>& others,
                            double look_mm) {
  const int look = static_cast<int>(std::ceil(look_mm / page.dot_mm));
  // Each column's topmost and lowest dot of t.
  std::vector<std::pair<int, int>> columns(static_cast<size_t>(page.width), {-1, -1});
  for (const QPoint& d : page.dots(t)) {
    auto& [top, bottom] = columns[static_cast<size_t>(d.x())];
    // Here top means the smallest y, the highest dot on the page.
    if (top < 0 || d.y() < top) top = d.y();
    bottom = std::max(bottom, d.y());
  }
  int least = std::numeric_limits<int>::max();  // white dots; -1 within t's own rows
  for (int x = 0; x < page.width; ++x) {
    const auto [top, bottom] = columns[static_cast<size_t>(x)];
    if (top < 0) continue;
    // The scan runs from look dots above the top down to t's lowest dot in that column. Listed ink
    // found at or below top counts as -1. For a top of 50, another dot at 45 gives 4 white dots.
    for (int y = std::max(0, top - look); y <= bottom; ++y) {
      const int o = page.at(x, y);
      if (o == t || std::find(others.begin(), others.end(), o) == others.end()) continue;
      least = std::min(least, y < top ? top - y - 1 : -1);
    }
  }
  if (least == std::numeric_limits<int>::max()) return std::numeric_limits<double>::infinity();
  return least * page.dot_mm;
}

std::vector<Finding> too_near(const std::vector<Page>& pages, double min_white_mm) {
  std::vector<Finding> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    for (size_t t = 0; t < page.texts.size(); ++t) {
      // Shapes use the default 2 mm reach. Each pair of texts is checked once, with o > t. The
      // 1e-9 keeps a white exactly equal to the limit from being reported because of rounding in
      // the mm values.
      const double to_shapes = least_white_mm(page, static_cast<int>(t), {Page::kShape});
      if (to_shapes < min_white_mm - 1e-9)
        out.push_back({static_cast<int>(p), page.texts[t].what, "a picture, rule or box", to_shapes});
      for (size_t o = t + 1; o < page.texts.size(); ++o) {
        const double white =
            least_white_mm(page, static_cast<int>(t), {static_cast<int>(o)});
        if (white < min_white_mm - 1e-9)
          out.push_back({static_cast<int>(p), page.texts[t].what, page.texts[o].what, white});
      }
    }
  }
  return out;
}

Beyond nearest_beyond(const Page& page, const std::vector<QPoint>& ink,
                      const std::function<int(int x, int y)>& whose, double look_mm, bool up) {
  const int look = static_cast<int>(std::ceil(look_mm / page.dot_mm));
  std::map<int, int> last_in_row, top_in_column;
  for (const QPoint& d : ink) {
    // Each row keeps its rightmost ink dot, and each column keeps its topmost one.
    auto [r, new_row] = last_in_row.try_emplace(d.y(), d.x());
    if (!new_row) r->second = std::max(r->second, d.x());
    auto [c, new_column] = top_in_column.try_emplace(d.x(), d.y());
    if (!new_column) c->second = std::min(c->second, d.y());
  }
  Beyond best;
  int least = std::numeric_limits<int>::max();  // white dots
  const auto seen = [&](int x, int y, int white, bool above) {
    // Each scan moves away from the ink, so white only grows. Once it reaches the best found so
    // far, nothing further along can be nearer, and the scan stops.
    if (white >= least) return true;  // nothing nearer further on
    const int w = whose(x, y);
    // A blank dot lets the scan go on. whose must report the ink's own dots as kBlank, or they
    // would be found as well.
    if (w == Page::kBlank) return false;
    least = white;
    best.whose = w;
    best.dot = {x, y};
    best.above = above;
    return true;
  };
  for (const auto& [y, last] : last_in_row) {
    if (y < 0 || y >= page.height) continue;
    // Rows off the page were skipped above, and the scan is held within the page width.
    for (int x = std::max(0, last + 1); x <= std::min(page.width - 1, last + look); ++x)
      if (seen(x, y, x - last - 1, false)) break;
  }
  if (up) {
    for (const auto& [x, top] : top_in_column) {
      if (x < 0 || x >= page.width) continue;
      for (int y = std::min(page.height - 1, top - 1); y >= std::max(0, top - look); --y)
        if (seen(x, y, top - y - 1, true)) break;
    }
  }
  // white_mm stays infinite when nothing was within reach.
  if (best.whose != Page::kBlank) best.white_mm = least * page.dot_mm;
  return best;
}

PageInkSurface::PageInkSurface(const QString& path, int dpi, Reading reading)
    : platform::QtPrintSurface(pdf_printer(path, dpi), QString()),
      path_(path),
      dpi_(dpi),
      reading_(reading) {}

void PageInkSurface::do_begin_document() {
  // Clearing here lets a surface start over at a new document, with texts_, redraw_ and
  // page_twips_ indexed by page from zero.
  texts_.clear();
  redraw_.clear();
  page_twips_.clear();
  QtPrintSurface::do_begin_document();
}

void PageInkSurface::do_begin_page(int width_twips, int height_twips, bool first) {
  // Each page begun adds one entry to each list, so the page index and the list index stay in
  // step.
  texts_.emplace_back();
  redraw_.emplace_back();
  page_twips_.emplace_back(width_twips, height_twips);
  QtPrintSurface::do_begin_page(width_twips, height_twips, first);
}

void PageInkSurface::next_colour() {
  // The colour encodes the index that the next text will take in the current page's list, so the
  // decoded colour n is texts_.back()[n].
  set_text_ink(QColor(text_colour(static_cast<int>(texts_.back().size()))));
}

void PageInkSurface::do_text(double x_mm, double y_mm, const QString& text, double x_scale) {
  next_colour();
  texts_.back().push_back(
      {described(text, font(), x_scale, {x_mm, y_mm}), text, x_scale, {x_mm, y_mm}});
  if (reading_.beneath) {
    // The font is captured now, because later calls may change it before the redraw runs on the
    // other surface.
    const platform::PrintFont f = font();
    redraw_.back().push_back([=](PageInkSurface& s) {
      s.set_font(f.name, f.size_pt, f.bold);
      s.QtPrintSurface::do_text(x_mm, y_mm, text, x_scale);
    });
  }
  QtPrintSurface::do_text(x_mm, y_mm, text, x_scale);
}

void PageInkSurface::do_rotated_text(int x_px, int y_px, const QString& text,
                                     const QString& font_name, int height_px,
                                     int escapement_tenths, platform::RotatedScale scale) {
  next_colour();
  // This is the size of one dot of the job's resolution in mm, which turns the pixel position into
  // mm for messages.
  const double dot = platform::kMmPerInch / dpi_;
  const QPointF at(x_px * dot, y_px * dot);
  // The smaller of the two scales is reported as the condensing.
  const double factor = std::min(scale.run, scale.across);
  texts_.back().push_back({"turned " + described(text, {font_name, 0, false}, factor, at), text,
                           factor, at});
  if (reading_.beneath)
    redraw_.back().push_back([=](PageInkSurface& s) {
      s.QtPrintSurface::do_rotated_text(x_px, y_px, text, font_name, height_px, escapement_tenths,
                                        scale);
    });
  QtPrintSurface::do_rotated_text(x_px, y_px, text, font_name, height_px, escapement_tenths,
                                  scale);
}

bool PageInkSurface::draw_texts_reversed(const QString& path) const {
  // The surface takes the default Reading, so it records no redraws and reads nothing beneath.
  PageInkSurface s(path, dpi_);
  s.do_begin_document();
  for (size_t p = 0; p < redraw_.size(); ++p) {
    s.do_begin_page(page_twips_[p].width(), page_twips_[p].height(), p == 0);
    // The texts are drawn last first, each in its original index colour. The closures call the
    // base class's drawing directly, so next_colour does not overwrite that ink.
    for (size_t t = redraw_[p].size(); t-- > 0;) {
      s.set_text_ink(QColor(text_colour(static_cast<int>(t))));
      redraw_[p][t](s);
    }
  }
  return s.do_end_document();
}

std::vector<Page> PageInkSurface::rendered() {
  std::vector<Page> pages;
  rendered([&](Page&& page) { pages.push_back(std::move(page)); });
  return pages;
}

bool PageInkSurface::rendered(const std::function<void(Page&&)>& each) {
  // This fails when the document cannot be ended or no page was ever begun.
  if (!end_doc() || texts_.empty()) return false;
  // The temporary directory and its renderings are removed on return, after every page has been
  // read from them.
  QTemporaryDir dir;
  const int margin = reading_.margin_dots;
  QString pdf = path_, reversed;
  if (reading_.beneath) {
    reversed = dir.filePath("reversed.pdf");
    if (!draw_texts_reversed(reversed)) return false;
  }
  if (margin > 0) {
    if (!grown_copy(pdf, dir.filePath("grown.pdf"))) return false;
    pdf = dir.filePath("grown.pdf");
    if (reading_.beneath) {
      if (!grown_copy(reversed, dir.filePath("grown-reversed.pdf"))) return false;
      reversed = dir.filePath("grown-reversed.pdf");
    }
  }
  QSize most;
  // The largest width and the largest height are taken across all pages, so that one crop size
  // covers every page.
  for (const QSize& s : page_twips_) most = most.expandedTo(s);
  const QStringList files = render(pdf, dpi_, margin, most, QDir(dir.path()), "page");
  const QStringList under =
      reading_.beneath ? render(reversed, dpi_, margin, most, QDir(dir.path()), "under") : QStringList();
  // Reading beneath needs exactly one reversed rendering per page.
  if (files.isEmpty() || (reading_.beneath && under.size() != files.size())) return false;
  // Rendered pages beyond those recorded are ignored.
  for (int i = 0; i < files.size() && i < static_cast<int>(texts_.size()); ++i) {
    const QImage img = QImage(dir.filePath(files[i])).convertToFormat(QImage::Format_RGB32);
    Page page;
    page.width = img.width();
    page.height = img.height();
    page.dot_mm = platform::kMmPerInch / dpi_;
    page.margin = margin;
    page.texts = texts_[static_cast<size_t>(i)];
    const int n = static_cast<int>(page.texts.size());
    page.owner.assign(static_cast<size_t>(page.width) * page.height, Page::kBlank);
    for (int y = 0; y < page.height; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < page.width; ++x) {
        const int t = text_of(row[x]);
        int& o = page.owner[static_cast<size_t>(y) * page.width + x];
        // A text colour decoding to an index outside this page's texts, or any dot darker than
        // middle grey, counts as shape. Lighter colours stay blank.
        if (t >= 0 && t < n)
          o = t;
        else if (qGray(row[x]) < 128)
          o = Page::kShape;
      }
    }
    page.rows.resize(page.texts.size());
    // Scanning top to bottom and left to right builds each text's rows in y order, with first and
    // last as the row's extremes, which add_to_rows relies on.
    for (int y = 0; y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x) {
        const int t = page.at(x, y);
        if (t < 0) continue;
        auto& rows = page.rows[static_cast<size_t>(t)];
        if (rows.empty() || rows.back().y != y)
          rows.push_back({y, x, x});
        else
          rows.back().last = x;
      }
    }
    if (reading_.beneath) {
      // A text's dot that the page shows as other ink lies beneath it.
      const QImage alone = QImage(dir.filePath(under[i])).convertToFormat(QImage::Format_RGB32);
      page.beneath.resize(page.texts.size());
      for (int y = 0; y < std::min(page.height, alone.height()); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
        for (int x = 0; x < std::min(page.width, alone.width()); ++x) {
          const int t = text_of(row[x]);
          // Dots that the page already shows as t are skipped. What remains is t's ink hidden
          // under other ink on the page, and it widens t's row there.
          if (t < 0 || t >= n || page.at(x, y) == t) continue;
          page.beneath[static_cast<size_t>(t)].emplace_back(x, y);
          add_to_rows(page.rows[static_cast<size_t>(t)], {x, y});
        }
      }
    }
    // Each page is handed over as soon as it is complete, so the pages are never all held at once.
    each(std::move(page));
  }
  return true;
}

}  // namespace testing_support::page_ink
