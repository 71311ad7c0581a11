#include "support/page_ink.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/units.h"

namespace testing_support::page_ink {

namespace {

// Up to 2^14 texts a page: red and green carry the index, blue is full.
int text_of(QRgb c) {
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
  if (factor < 1) s += ", condensed to " + std::to_string(std::lround(factor * 100)) + " %";
  return s + ") " + place(at);
}

}  // namespace

QRgb text_colour(int n) { return qRgb(n & 0x7F, (n >> 7) & 0x7F, 255); }

int Page::find(const QString& text) const {
  int found = -1;
  for (size_t t = 0; t < texts.size(); ++t) {
    if (texts[t].text != text) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(t);
  }
  return found;
}

std::vector<QPoint> Page::dots(int t) const {
  std::vector<QPoint> out;
  for (const Row& r : rows[static_cast<size_t>(t)])
    for (int x = r.first; x <= r.last; ++x)
      if (at(x, r.y) == t) out.emplace_back(x, r.y);
  return out;
}

double least_white_mm(const Page& page, int t, const std::vector<int>& others, double look_mm) {
  const int look = static_cast<int>(std::ceil(look_mm / page.dot_mm));
  int least = std::numeric_limits<int>::max();  // white dots; -1 touching or crossing
  for (const Page::Row& row : page.rows[static_cast<size_t>(t)]) {
    const int y = row.y, first = row.first, last = row.last;
    const int from = std::max(0, first - look), to = std::min(page.width - 1, last + look);
    for (int x = from; x <= to; ++x) {
      const int o = page.at(x, y);
      if (o == t || std::find(others.begin(), others.end(), o) == others.end()) continue;
      // Between the text's first and last dot of the row it crosses it; a
      // dot of the other text beside one of t's is touching.
      const int white = x < first ? first - x - 1 : x > last ? x - last - 1 : -1;
      least = std::min(least, white);
    }
  }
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
    if (top < 0 || d.y() < top) top = d.y();
    bottom = std::max(bottom, d.y());
  }
  int least = std::numeric_limits<int>::max();  // white dots; -1 within t's own rows
  for (int x = 0; x < page.width; ++x) {
    const auto [top, bottom] = columns[static_cast<size_t>(x)];
    if (top < 0) continue;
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

PageInkSurface::PageInkSurface(const QString& path, int dpi)
    : platform::QtPrintSurface(pdf_printer(path, dpi), QString()), path_(path), dpi_(dpi) {}

void PageInkSurface::do_begin_document() {
  texts_.clear();
  QtPrintSurface::do_begin_document();
}

void PageInkSurface::do_begin_page(int width_twips, int height_twips, bool first) {
  texts_.emplace_back();
  QtPrintSurface::do_begin_page(width_twips, height_twips, first);
}

void PageInkSurface::next_colour() {
  set_text_ink(QColor(text_colour(static_cast<int>(texts_.back().size()))));
}

void PageInkSurface::do_text(double x_mm, double y_mm, const QString& text, double x_scale) {
  next_colour();
  texts_.back().push_back(
      {described(text, font(), x_scale, {x_mm, y_mm}), text, x_scale, {x_mm, y_mm}});
  QtPrintSurface::do_text(x_mm, y_mm, text, x_scale);
}

void PageInkSurface::do_rotated_text(int x_px, int y_px, const QString& text,
                                     const QString& font_name, int height_px,
                                     int escapement_tenths, platform::RotatedScale scale) {
  next_colour();
  const double dot = platform::kMmPerInch / dpi_;
  const QPointF at(x_px * dot, y_px * dot);
  const double factor = std::min(scale.run, scale.across);
  texts_.back().push_back({"turned " + described(text, {font_name, 0, false}, factor, at), text,
                           factor, at});
  QtPrintSurface::do_rotated_text(x_px, y_px, text, font_name, height_px, escapement_tenths,
                                  scale);
}

std::vector<Page> PageInkSurface::rendered() {
  std::vector<Page> pages;
  if (!end_doc() || texts_.empty()) return pages;
  QTemporaryDir dir;
  QProcess p;
  p.start("pdftoppm", {"-r", QString::number(dpi_), "-aa", "no", "-aaVector", "no", path_,
                       dir.filePath("page")});
  if (!p.waitForFinished(300000) || p.exitCode() != 0) return pages;
  const QStringList files = QDir(dir.path()).entryList({"page*.ppm"}, QDir::Files, QDir::Name);
  for (int i = 0; i < files.size() && i < static_cast<int>(texts_.size()); ++i) {
    const QImage img = QImage(dir.filePath(files[i])).convertToFormat(QImage::Format_RGB32);
    Page page;
    page.width = img.width();
    page.height = img.height();
    page.dot_mm = platform::kMmPerInch / dpi_;
    page.texts = texts_[static_cast<size_t>(i)];
    page.owner.assign(static_cast<size_t>(page.width) * page.height, Page::kBlank);
    for (int y = 0; y < page.height; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < page.width; ++x) {
        const int t = text_of(row[x]);
        int& o = page.owner[static_cast<size_t>(y) * page.width + x];
        if (t >= 0 && t < static_cast<int>(page.texts.size()))
          o = t;
        else if (qGray(row[x]) < 128)
          o = Page::kShape;
      }
    }
    page.rows.resize(page.texts.size());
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
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace testing_support::page_ink
