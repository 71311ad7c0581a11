/*
 * Prints a batch of labels with random item data, reads the printed pages back and reports how
 * each label came out. ItemData draws every string from one seeded generator, so a seed repeats a
 * sweep exactly. run_sweep prints through an InkSurface that records each element's ink, ends the
 * document and rasterises the pictures-only PDF with Ghostscript. Then, page by page inside
 * read_back, it decodes each barcode, measures the ink in its quiet zones, names collisions and
 * stray ink by label, and finds what each condensed text gave way to. Texts and gave-way entries
 * are finally sorted by label index.
 */
#define ZX_USE_UTF8
#include "support/label_sweep.h"

#include <QTemporaryDir>
#include <QTransform>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "platform/qt_print_surface.h"
#include "support/ink_check.h"
#include "support/page_ink.h"
#include "support/pdf_pages.h"

namespace testing_support::sweep {

// ---- Items ----------------------------------------------------------------------

int ItemData::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

bool ItemData::chance(double p) { return std::bernoulli_distribution(p)(rng_); }

// 70 % of calls give plain words; the rest put one long unbroken word beside words. For example,
// length 5 forces a word of exactly 5 letters, words(0) gives an empty string, and the result is
// the bare word "ABCDE" once trimmed.
QString ItemData::text(int max_chars) {
  if (!chance(0.3)) return words(max_chars);
  // One long unbroken word among blank-separated ones.
  const int length = between(0, max_chars);
  // The word is at least 12 letters, unless the whole text is shorter than that.
  const int word = between(std::min(length, 12), length);
  QString long_word;
  for (int i = 0; i < word; ++i) long_word += QChar('A' + between(0, 25));
  // The minus one leaves room for the blank that separates the words from the long word.
  const QString before = words(std::max(0, length - word - 1));
  // An empty `before` always puts the long word first, so the trailing blank is the one trimmed
  // away.
  const QString s = before.isEmpty() || chance(0.5) ? long_word + ' ' + before : before + ' ' + long_word;
  // left(length) caps the total at the length drawn, even when the joined text runs longer.
  return s.trimmed().left(length);
}

// n random decimal digits; n of 0 gives an empty string.
QString ItemData::digits(int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QChar('0' + between(0, 9));
  return s;
}

// 80 % of codes are up to four letters or digits (a letter 60 % of the time) followed by an
// ordinary three-character reference. The rest are 1 to 7 characters from the pool, where the
// extra W and M make those wide letters come up more often.
QString ItemData::item_code() {
  if (chance(0.8)) {
    QString code;
    for (int n = between(0, 4); n > 0; --n)
      code += chance(0.6) ? QChar('A' + between(0, 25)) : QChar('0' + between(0, 9));
    return code + ordinary_reference();
  }
  static const QString pool = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZWWMM";
  QString code;
  for (int n = between(1, 7); n > 0; --n) code += pool[between(0, pool.size() - 1)];
  return code;
}

// The last three characters of a code; codes from the pool branch may be shorter, giving fewer
// characters.
QString ItemData::reference() { return item_code().right(3); }

// A lead digit from next_lead over reference_lead_, then two random digits.
QString ItemData::ordinary_reference() {
  return QString(QChar('0' + next_lead(reference_lead_))) + digits(2);
}

// Half the sizes come from the common list. About 1.25 % of all calls give an empty string,
// another 1.25 % a single blank, and the rest 1 to 6 pool characters.
QString ItemData::size() {
  static const QStringList common = {"1",  "5",  "9",  "P",  "M",  "G",  "U",  "33", "36", "40",
                                     "44", "48", "PP", "GG", "XG", "RN", "XGG", "EXG", "G1", "G2",
                                     "33/34", "37/38", "UNICO"};
  if (chance(0.5)) return common[between(0, common.size() - 1)];
  if (chance(0.05)) return chance(0.5) ? QString() : QStringLiteral(" ");
  // Anything an order's grid may hold, the widest letters included.
  static const QString pool = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/-WWMM";
  QString s;
  const int n = between(1, 6);
  for (int i = 0; i < n; ++i) s += pool[between(0, pool.size() - 1)];
  return s;
}

// Appends blank-separated words of 1 to max_word letters until the drawn length is reached, then
// cuts to it. The last word may therefore be truncated, and a length of 0 gives an empty string.
QString ItemData::words(int max_chars, int max_word) {
  const int length = between(0, max_chars);
  QString s;
  while (s.size() < length) {
    if (!s.isEmpty()) s += ' ';
    const int n = between(1, max_word);
    for (int i = 0; i < n; ++i) s += QChar('A' + between(0, 25));
  }
  return s.left(length);
}

// A lead of 0 gives "0"; any other lead is followed by 0 to 3 random digits, e.g. lead 1 gives "1"
// up to "1999".
QString ItemData::whole_part(int lead) {
  return lead == 0 ? QStringLiteral("0") : QString::number(lead) + digits(between(0, 3));
}

// Half of the four-digit whole parts get a thousands dot, so "1234" becomes "1.234", and the
// result reads "1.234,56".
QString ItemData::price() {
  QString whole = whole_part(next_lead(price_lead_));
  if (whole.size() == 4 && chance(0.5)) whole.insert(1, '.');
  return whole + ',' + digits(2);
}

// Weeks 1 to 53; 30 % are padded with a blank on each side.
QString ItemData::week() {
  const QString w = QString::number(between(1, 53));
  return chance(0.3) ? ' ' + w + ' ' : w;
}

// The check digit weights the twelve data digits 1, 3, 1, 3, and so on from the first. A sum of 57
// gives (10 - 7) % 10 = 3, while a sum of 60 gives 0 thanks to the outer modulo.
QString ItemData::ean13() {
  const QString data = digits(12);
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (data[i].unicode() - '0') * (i % 2 ? 3 : 1);
  return data + QChar('0' + (10 - sum % 10) % 10);
}

// Unlike price(), every four-digit whole part gets its thousands dot.
QString ItemData::ordinary_price() {
  QString whole = whole_part(next_lead(price_lead_));
  // Thousands as price lists write them: "1.299,90".
  if (whole.size() == 4) whole.insert(1, '.');
  return whole + ',' + digits(2);
}

// 3 % of sizes are empty; the rest come from the list.
QString ItemData::ordinary_size() {
  static const QStringList sizes = {"1",  "5",  "9",  "P",  "M",  "G",  "U",  "18", "26",
                                    "33", "34", "36", "37", "39", "40", "42", "44", "48",
                                    "PP", "GG", "XG", "RN", "G1", "G2", "XGG", "EXG", "P/M"};
  if (chance(0.03)) return QString();
  return sizes[between(0, sizes.size() - 1)];
}

// Draws 1 to max_words words from the vocabulary, repeats allowed. While more than one word is
// left and the text does not fit, the last word is dropped. The first word is then redrawn up to
// 50 times until it fits alone, so after 50 misses the text may still not fit.
QString ItemData::trade_words(int max_words, const std::function<bool(const QString&)>& fits) {
  static const QStringList vocabulary = {
      "TENIS",   "SANDALIA", "BOTA",     "SAPATO",    "CHINELO",  "SAPATILHA", "MOCASSIM",
      "RASTEIRA", "TAMANCO", "SCARPIN",  "CARTEIRA",  "BOLSA",    "CINTO",     "MOCHILA",
      "MEIA",    "FEMININO", "FEMININA", "MASCULINO", "INFANTIL", "CASUAL",    "ESPORTIVO",
      "CORRIDA", "COURO",    "SINTETICO", "TECIDO",   "CAMURÇA",  "VERNIZ",    "ALGODÃO",
      "PRETO",   "BRANCO",   "AZUL",     "MARINHO",   "CARAMELO", "NUDE",      "ROSA",
      "VERMELHO", "CINZA",   "MARROM",   "BEGE",      "PALMILHA", "GEL",       "VELCRO",
      "SALTO",   "ALTO",     "BAIXO",    "BICO",      "FINO",     "SOLADO",    "BORRACHA",
      "ZIPER",   "FIVELA",   "LISO",     "LAÇO",      "OURO",     "PRATA",     "COM"};
  QStringList words;
  for (int n = between(1, max_words); n > 0; --n) words << vocabulary[between(0, vocabulary.size() - 1)];
  while (words.size() > 1 && !fits(words.join(' '))) words.removeLast();
  // A first word too long for the line gives way to another one.
  for (int tries = 0; tries < 50 && !fits(words.front()); ++tries)
    words.front() = vocabulary[between(0, vocabulary.size() - 1)];
  return words.join(' ');
}

// 8 to 24 characters: half the time only digits, otherwise letters, digits and hyphens.
QString ItemData::uc_code() {
  const int n = between(8, 24);
  if (chance(0.5)) return digits(n);
  static const QString pool = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";
  QString s;
  for (int i = 0; i < n; ++i) s += pool[between(0, pool.size() - 1)];
  return s;
}

// ---- Reading back -----------------------------------------------------------------

namespace {

// Millimetres to dots, rounded: 25.4 mm at 203 dpi gives 203 dots.
int dots(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

// A dot is dark when its grey level is below 128.
bool dark(const QImage& g, int x, int y) { return qGray(g.pixel(x, y)) < 128; }

// The part of the page read for a symbol, turned so the symbol runs left to right.
QImage symbol_image(const QImage& page, const QRectF& area_mm, Direction direction, int dpi) {
  // The area is clipped to the page, so copy() never reads past it; an area wholly off the page
  // gives an empty image.
  const QRect area = QRect(dots(area_mm.x(), dpi), dots(area_mm.y(), dpi), dots(area_mm.width(), dpi),
                           dots(area_mm.height(), dpi))
                         .intersected(page.rect());
  QImage part = page.copy(area);
  // Standing symbols are turned a quarter turn, since the decoder is asked not to try rotations.
  if (direction == Direction::Standing) part = part.transformed(QTransform().rotate(90));
  return part.convertToFormat(QImage::Format_Grayscale8);
}

// Back from the symbol image's dots to the page's.
QRect page_rect(const QRect& r, const QImage& page, const QRectF& area_mm, Direction direction,
                int dpi) {
  // The area is recomputed exactly as symbol_image does, so the two mappings agree.
  const QRect area = QRect(dots(area_mm.x(), dpi), dots(area_mm.y(), dpi), dots(area_mm.width(), dpi),
                           dots(area_mm.height(), dpi))
                         .intersected(page.rect());
  QRect in_area = r;
  if (direction == Direction::Standing) {
    // trueMatrix is the turn as QImage::transformed applies it, shift into positive coordinates
    // included, so its inverse maps the turned image's dots back. The +1 and -1 turn the inclusive
    // QRect into the area it covers and back again.
    const QTransform turn = QImage::trueMatrix(QTransform().rotate(90), area.width(), area.height());
    in_area = turn.inverted().mapRect(QRectF(r).adjusted(0, 0, 1, 1)).toAlignedRect().adjusted(0, 0, -1, -1);
  }
  return in_area.translated(area.topLeft());
}

struct Read {
  std::string text;
  QRect span;  // x from the first bar to the last, y the line read
};

// One symbol at a time, without the downscaled pass: zxing-cpp 1.4.0 asserts
// when it merges 1D results found on several lines.
Read decode(const QImage& grey, ZXing::BarcodeFormat format) {
  // Reads the Grayscale8 bytes in place; bytesPerLine covers any padding at the ends of rows.
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(format).setTryHarder(true).setTryRotate(false).setTryDownscale(false);
  ZXing::Result r = ZXing::ReadBarcode(view, hints);
  // Printed dots are black or white: as decode_region does, read again with a
  // fixed threshold when the local-average binarizer loses short bars.
  if (!r.isValid()) r = ZXing::ReadBarcode(view, hints.setBinarizer(ZXing::Binarizer::FixedThreshold));
  // No read gives an empty text, which never equals an expected symbol's text.
  if (!r.isValid()) return {};
  // The span runs from the leftmost to the rightmost corner of the result's position; its y is the
  // mean of the four corners' y.
  int left = grey.width(), right = -1, y = 0;
  for (const auto& p : r.position()) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    y += p.y;
  }
  return {r.text(), QRect(QPoint(left, y / 4), QPoint(right, y / 4))};
}

// The quiet zones beside the bars, in the symbol image's dots: along every row
// that crosses the bars exactly as the line read does (the rows of the
// full-height bars), quiet_before modules left of the first bar and
// quiet_after right of the last. None when the bars are not found.
std::vector<QRect> quiet_zones(const QImage& g, const Read& read, const ExpectedSymbol& symbol) {
  // A symbol with no quiet zones on either side gets none.
  if (symbol.quiet_before == 0 && symbol.quiet_after == 0) return {};
  // The bars of a picture placed a dot off the one read (another rasteriser's)
  // may miss the line read: the row nearby that crosses most bars.
  const auto edges = [&](int y) {
    // Counts dark/light changes along row y, within three dots of the decoded span; x starts at 1
    // so x - 1 stays in the image.
    int n = 0;
    for (int x = std::max(1, read.span.left() - 3); x <= std::min(g.width() - 1, read.span.right() + 3); ++x)
      n += dark(g, x, y) != dark(g, x - 1, y);
    return n;
  };
  // Only a row with strictly more changes replaces the current best, so ties keep the earlier row.
  int y0 = read.span.y();
  for (int y = std::max(0, read.span.y() - 3); y <= std::min(g.height() - 1, read.span.y() + 3); ++y)
    if (edges(y) > edges(y0)) y0 = y;
  // The first and last bar on the line read, near where the decoder put them.
  int first = std::max(0, read.span.left() - 3);
  while (first < g.width() && !dark(g, first, y0)) ++first;
  int last = std::min(g.width() - 1, read.span.right() + 3);
  while (last > first && !dark(g, last, y0)) --last;
  if (last <= first) return {};
  // One module is the bars' width over the symbol's module count: 190 dots over 95 modules is 2
  // dots, so 9 quiet modules become 18 dots. ceil keeps a zone from coming out shorter than its
  // modules.
  const double module = double(last - first + 1) / symbol.modules;
  const int before = static_cast<int>(std::ceil(symbol.quiet_before * module));
  const int after = static_cast<int>(std::ceil(symbol.quiet_after * module));

  // A row belongs to the bars when every dot from the first bar to the last matches row y0.
  const auto same_bars = [&](int y) {
    for (int x = first; x <= last; ++x)
      if (dark(g, x, y) != dark(g, x, y0)) return false;
    return true;
  };
  // The zones grow up and down only over rows that match y0, so shorter bars or text below end
  // them.
  int top = y0, bottom = y0;
  while (top > 0 && same_bars(top - 1)) --top;
  while (bottom + 1 < g.height() && same_bars(bottom + 1)) ++bottom;
  // The zones sit right against the bars and may reach past the image; dark_dots clips them.
  return {QRect(QPoint(first - before, top), QPoint(first - 1, bottom)),
          QRect(QPoint(last + 1, top), QPoint(last + after, bottom))};
}

// Counts only the part of r that lies inside the image.
int dark_dots(const QImage& g, const QRect& r) {
  int n = 0;
  const QRect in = r.intersected(g.rect());
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x) n += dark(g, x, y);
  return n;
}

// Dark dots of a page outside the label columns.
int stray_dots(const QImage& page, const SweepGeometry& geo, int dpi) {
  // Each column runs from its origin less left_reach_mm to origin plus label width, the right edge
  // excluded. With one label per page the second column is the first one again.
  const int l1 = dots(geo.col1_mm - geo.left_reach_mm, dpi);
  const int r1 = dots(geo.col1_mm + geo.label_width_mm, dpi);
  const bool one = geo.labels_per_page == 1;
  const int l2 = one ? l1 : dots(geo.col2_mm - geo.left_reach_mm, dpi);
  const int r2 = one ? r1 : dots(geo.col2_mm + geo.label_width_mm, dpi);
  int n = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (!((x >= l1 && x < r1) || (x >= l2 && x < r2))) n += dark(page, x, y);
  return n;
}

}  // namespace

// Only texts of ordinary labels are classed: full width, condensed for a known reason, or
// condensed without one. A text whose index has no label is skipped.
OrdinaryTexts SweepReport::ordinary_texts() const {
  OrdinaryTexts o;
  o.labels = static_cast<int>(std::count(ordinary.begin(), ordinary.end(), true));
  for (const PrintedText& t : texts) {
    if (t.index < 0 || t.index >= static_cast<int>(ordinary.size()) || !ordinary[t.index]) continue;
    ++o.texts;
    if (t.full_width())
      ++o.full_width;
    else if (!t.known.empty())
      ++o.known;
    else
      o.condensed.push_back(t);
  }
  return o;
}

// Gives the offending rectangle in mm from the label's origin; an empty second means the ink
// leaves the label.
std::string describe(const InkCollision& c) {
  char where[96];
  std::snprintf(where, sizeof where, "(%.1f, %.1f)-(%.1f, %.1f) mm from the label's origin",
                c.where_mm.left(), c.where_mm.top(), c.where_mm.right(), c.where_mm.bottom());
  return "label " + std::to_string(c.index) + " [" + c.item + "]: " + c.first +
         (c.second.empty() ? " leaves its label" : " over " + c.second) + ", " +
         std::to_string(c.dots) + " dots in " + where;
}

// Moves column 1 right by 2.5 mm, column 2 left by 3 mm and the top by calibrated_top_mm.
SweepGeometry calibrated(SweepGeometry g) {
  constexpr double kCol1Mm = 2.5, kCol2Mm = -3;
  g.col1_mm += kCol1Mm;
  g.col2_mm += kCol2Mm;
  g.top_mm += g.calibrated_top_mm;
  // A label that is the whole stock stays the whole stock.
  if (g.labels_per_page == 1) {
    // The left edge col1 - left_reach and the right edge col1 + width both stay where they were,
    // since each change of 2.5 mm cancels.
    g.left_reach_mm += kCol1Mm;
    g.label_width_mm -= kCol1Mm;
  }
  return g;
}

namespace {

// What lies beyond a text on a page, by kind: texts by their index, then
// these.
constexpr int kShapes = 1 << 20, kZones = 2 << 20, kEdge = 3 << 20;

// An element's name without what it says and how it was condensed, its font
// and place kept: "text (Calibri 8 pt bold) at (+17.0, +29.4) mm".
std::string generic_name(const std::string& what) {
  // Keeps the optional "turned ", the font up to its first comma and the place. For example, text
  // "ABC" (Calibri 8 pt bold, 80 %) at (+1.0, +2.0) mm becomes text (Calibri 8 pt bold) at (+1.0,
  // +2.0) mm.
  static const std::regex text(R"re(^((?:turned )?text) ".*" \(([^,)]*)[^)]*\) (at .*)$)re");
  static const std::regex said(R"re( ".*")re");
  std::smatch m;
  // Any other name loses everything from its first quote to its last, together with the blank
  // before it.
  if (std::regex_match(what, m, text)) return m[1].str() + " (" + m[2].str() + ") " + m[3].str();
  return std::regex_replace(what, said, "");
}

}  // namespace

// Entries with less white than the least allowed and no known reason; the 1e-9 keeps exactly the
// least from counting as too little.
std::vector<GaveWay> SweepReport::too_near() const {
  std::vector<GaveWay> out;
  for (const GaveWay& g : gave_way)
    if (g.white_mm < GaveWay::kLeastWhiteMm - 1e-9 && g.known.empty()) out.push_back(g);
  return out;
}

std::string describe(const GaveWay& g) {
  char white[64] = "";
  // The white is left out when it is not finite, i.e. when no amount was measured.
  if (std::isfinite(g.white_mm)) std::snprintf(white, sizeof white, ", %.3f mm of white", g.white_mm);
  // A factor of 0.876 prints as 88 %.
  return "label " + std::to_string(g.index) + " [" + g.item + "]: " + g.what + " condensed to " +
         std::to_string(static_cast<int>(std::lround(g.factor * 100))) + " %, gave way to " +
         (g.to.empty() ? "nothing within reach" : g.to + " (" + g.neighbour + ")") + white;
}

SweepReport run_sweep(const PrintBatch& batch, int dpi, int count, unsigned seed,
                      const SweepGeometry& geo) {
  SweepReport report;
  // Both PDFs live in a temporary directory that is removed with it when the sweep returns.
  QTemporaryDir dir;
  // The page as printed, each text in a colour of its own.
  page_ink::PageInkSurface pdf(dir.filePath("sweep.pdf"), dpi, ink_reading(dpi));
  // The pictures, rules and boxes alone.
  const QString pictures_path = dir.filePath("pictures.pdf");
  auto pictures_pdf = platform::QtPrintSurface::for_pdf(pictures_path, dpi);
  const bool one = geo.labels_per_page == 1;
  // With one label per page both origins are column 1, and only the first is handed to the
  // surface.
  const std::vector<QPointF> origins = {{geo.col1_mm, geo.top_mm}, {one ? geo.col1_mm : geo.col2_mm, geo.top_mm}};
  InkSurface printer(pdf, one ? std::vector<QPointF>{origins[0]} : origins, pictures_pdf.get());
  printer.set_page_size_twips(geo.page_width_twips, geo.page_height_twips);
  // The batch takes its margins from estado; they are set to the very origins the checks below
  // measure from, starting in column 1.
  labels::shared::PrintState estado;
  estado.margem_fc_col1 = static_cast<float>(geo.col1_mm);
  estado.margem_fc_col2 = static_cast<float>(geo.col2_mm);
  estado.margem_fc_topo = static_cast<float>(geo.top_mm);
  estado.margem_pack_x = static_cast<float>(geo.col1_mm);
  estado.margem_pack_y = static_cast<float>(geo.top_mm);
  estado.coluna_atual = 1;

  ItemData items(seed);
  // One expected symbol comes back for each label printed.
  const std::vector<ExpectedSymbol> symbols = batch(printer, estado, items, count, report.problems);
  // The document is ended before the pictures' PDF is rasterised below.
  if (!printer.end_doc()) report.problems.push_back("the PDF could not be written");
  report.labels = static_cast<int>(symbols.size());
  for (const ExpectedSymbol& s : symbols) report.ordinary.push_back(s.ordinary);
  const size_t per_page = one ? 1 : 2;
  // Expects the labels divided by labels per page, rounded up: 5 labels two to a page need 3
  // pages.
  if (printer.pages().size() != (symbols.size() + per_page - 1) / per_page)
    report.problems.push_back(std::to_string(printer.pages().size()) + " pages for " +
                              std::to_string(symbols.size()) + " labels");
  // Placed as printers place them: poppler puts a pasted picture a dot or two
  // left of where Ghostscript, and the layout, put it.
  const std::vector<QImage> pictures = rasterise_pdf(pictures_path, dpi, Rasteriser::Ghostscript);
  if (pictures.size() != printer.pages().size())
    report.problems.push_back(std::to_string(pictures.size()) + " pages of pictures for " +
                              std::to_string(printer.pages().size()) + " pages");

  const int m = printer.margin_dots();
  const double dot_mm = 25.4 / dpi;
  // Twips to mm: 16838 twips / 1440 is 11.69 in, or 297 mm.
  const int page_h = dots(geo.page_height_twips / 1440.0 * 25.4, dpi);
  std::vector<QRect> labels;  // in the layers' dots
  for (size_t c = 0; c < per_page; ++c) {
    const int left = dots(origins[c].x() - geo.left_reach_mm, dpi);
    const int right = dots(origins[c].x() + geo.label_width_mm, dpi);
    // Each label spans the whole page height; layer dots sit m dots right of and below the page's,
    // and the right edge is exclusive, hence the -1.
    labels.push_back(QRect(QPoint(left + m, m), QPoint(right - 1 + m, page_h - 1 + m)));
  }
  const auto inside_labels = [&](const QPoint& p) {
    return std::any_of(labels.begin(), labels.end(), [&](const QRect& r) { return r.contains(p); });
  };
  const auto has = [](const std::string& side, const std::string& part) {
    return side.find(part) != std::string::npos;
  };
  // Why two elements meet, when the layout's own places bring them together.
  const auto fixed_overlap = [&](const std::string& a, const std::string& b) {
    for (const FixedOverlap& o : geo.fixed_overlaps)
      if (!b.empty() && ((has(a, o.first) && has(b, o.second)) || (has(a, o.second) && has(b, o.first))))
        return o.why;
    return std::string();
  };
  // By its name as drawn, or without what it says and how it was condensed.
  const auto name_of = [&](const std::string& what) {
    const std::string generic = generic_name(what);
    for (const ElementName& n : geo.names)
      if (has(what, n.part) || has(generic, n.part)) return n.name;
    return generic;
  };
  const auto item_of = [&](size_t index) {
    return index < symbols.size() ? symbols[index].item : std::string();
  };
  std::vector<bool> collided(symbols.size(), false);

  const bool read = printer.read_back([&](size_t p, InkPage& ink, const page_ink::Page& page) {
    const QImage printed = page.printed();
    report.stray_dots += stray_dots(printed, geo, dpi);
    // The shapes' layer takes the printers' raster before check_ink and shape_at read it.
    if (p < pictures.size()) take_raster(ink, pictures[p], m);
    // What prints, with the pictures where printers put them: the quiet zones
    // are found beside those bars, and what lies in them counted.
    QImage placed = p < pictures.size() ? pictures[p].convertToFormat(QImage::Format_Grayscale8)
                                        : QImage(printed.size(), QImage::Format_Grayscale8);
    if (p >= pictures.size()) placed.fill(255);
    for (int y = 0; y < placed.height(); ++y)
      for (int x = 0; x < placed.width(); ++x)
        if (x + m < page.width && y + m < page.height && page.at(x + m, y + m) >= 0)
          placed.scanLine(y)[x] = 0;

    std::vector<KeepClear> keep_clear;
    for (size_t c = 0; c < per_page; ++c) {
      const size_t i = p * per_page + c;
      if (i >= symbols.size()) break;
      const ExpectedSymbol& symbol = symbols[i];
      const QRectF area = symbol.decode_mm.translated(origins[c]);
      LabelFinding finding;
      finding.index = static_cast<int>(i);
      finding.expected = symbol.text;
      // The symbol is decoded from the page as printed, but its quiet zones are measured on the
      // placed image.
      const Read got = decode(symbol_image(printed, area, symbol.direction, dpi), symbol.format);
      finding.decoded = got.text;
      // A wrong or missing read goes straight to the failures; a right read counts as clean when
      // no dark dot was counted in its zones.
      if (got.text == symbol.text) {
        ++report.decoded;
        const QImage g = symbol_image(placed, area, symbol.direction, dpi);
        const std::vector<QRect> zones = quiet_zones(g, got, symbol);
        if (zones.empty() && (symbol.quiet_before > 0 || symbol.quiet_after > 0))
          report.problems.push_back("label " + std::to_string(i) + ": no bars found beside its quiet zones");
        for (size_t z = 0; z < zones.size(); ++z) {
          finding.quiet_zone_dots += dark_dots(g, zones[z]);
          // The zones are mapped back to layer dots, so the collision check and the search beyond
          // each text both treat them as ink.
          keep_clear.push_back(
              {std::string(z == 0 ? "the quiet zone before the " : "the quiet zone after the ") +
                   ZXing::ToString(symbol.format) + " bars",
               page_rect(zones[z], placed, area, symbol.direction, dpi).translated(m, m)});
        }
        if (finding.quiet_zone_dots == 0) {
          ++report.clean;
          continue;
        }
      }
      report.failures.push_back(finding);
    }

    // Collisions and ink off the labels, named by label.
    for (const InkFinding& f : check_ink(ink, labels, keep_clear)) {
      // The label whose column the dots lie in, or the nearest.
      size_t column = 0;
      // The finding belongs to the column whose centre lies nearest its own centre.
      const int cx = f.where.center().x();
      for (size_t c = 0; c < labels.size(); ++c)
        if (std::abs(labels[c].center().x() - cx) < std::abs(labels[column].center().x() - cx))
          column = c;
      const size_t index = p * per_page + column;
      InkCollision c;
      c.index = static_cast<int>(index);
      c.item = item_of(index);
      c.first = f.first;
      c.second = f.second;
      c.dots = f.dots;
      // Layer dots less the margin, times the dot size, less the column's origin: at 203 dpi, a
      // left of 400 with m of 80 is 320 × 0.125 = 40 mm from the page edge.
      c.where_mm = QRectF((f.where.left() - m) * dot_mm - origins[column].x(),
                          (f.where.top() - m) * dot_mm - origins[column].y(),
                          (f.where.width()) * dot_mm, (f.where.height()) * dot_mm);
      // Meetings the layout's own places bring about are counted apart and do not mark the label
      // as collided.
      if (!fixed_overlap(c.first, c.second).empty()) {
        ++report.fixed_overlaps;
        continue;
      }
      report.collisions.push_back(c);
      if (index < collided.size()) collided[index] = true;
    }

    // What each text that gave way gave way to, on this page: the ink
    // nearest beyond it.
    const int texts = static_cast<int>(ink.texts.size());
    // Builds the owner test for nearest_beyond. A text's ink gives its index and a dark shape dot
    // gives kShapes + index + 1, where kShapes alone is a picture with no shape found. A
    // keep-clear zone gives kZones + zone, and anywhere off every label gives kEdge. The element's
    // own ink and white inside a label count as blank.
    const auto whose = [&](int self_text, int self_shape) {
      return [&, self_text, self_shape](int x, int y) {
        const int o = page.at(x, y);
        if (o >= 0) return o == self_text ? page_ink::Page::kBlank : o;
        const QPoint d(x, y);
        if (ink.shapes.valid(d) && qGray(ink.shapes.pixel(d)) < 128) {
          const int s = shape_at(ink, d);
          return s == self_shape && s >= 0 ? page_ink::Page::kBlank : kShapes + std::max(s, -1) + 1;
        }
        for (size_t z = 0; z < keep_clear.size(); ++z)
          if (keep_clear[z].box.contains(d)) return kZones + static_cast<int>(z);
        return inside_labels(d) ? page_ink::Page::kBlank : kEdge;
      };
    };
    const auto gave_way = [&](size_t index, const std::string& what, double factor,
                              const std::vector<QPoint>& dots, bool turned, int self_text,
                              int self_shape) {
      GaveWay g;
      g.index = static_cast<int>(index);
      g.item = item_of(index);
      g.what = what;
      g.factor = factor;
      g.ordinary = index < symbols.size() && symbols[index].ordinary;
      const page_ink::Beyond b = page_ink::nearest_beyond(
          page, dots, whose(self_text, self_shape), GaveWay::kLookMm, turned);
      g.white_mm = b.white_mm;
      // Blank means nothing was found within reach, so neighbour and to stay empty.
      if (b.whose == page_ink::Page::kBlank) {
      } else if (b.whose < texts) {
        g.neighbour = ink.texts[static_cast<size_t>(b.whose)].what;
      } else if (b.whose < kZones) {
        const int s = b.whose - kShapes - 1;
        g.neighbour = s >= 0 ? ink.shape_list[static_cast<size_t>(s)].what : "a picture";
      } else if (b.whose < kEdge) {
        g.neighbour = keep_clear[static_cast<size_t>(b.whose - kZones)].what;
      } else {
        g.neighbour = "the label's edge";
        // Right of the ink, from where it ends to the edge itself, which
        // need not fall between two dots.
        if (!b.above) {
          // The ink's end lies the white's width left of the dot found. When a label's exact edge,
          // which may fall between dots, lies within reach right of that end, the white is
          // measured to the edge itself. At 203 dpi, a 50 mm edge is 399.6 dots plus the margin.
          const double ends = b.dot.x() - std::lround(b.white_mm / dot_mm);
          for (size_t c = 0; c < per_page; ++c) {
            const double edge = (origins[c].x() + geo.label_width_mm) * dpi / 25.4 + m;
            if (edge >= ends && edge < ends + GaveWay::kLookMm / dot_mm + 1) {
              g.white_mm = (edge - ends) * dot_mm;
              break;
            }
          }
        }
      }
      if (!g.neighbour.empty()) g.to = name_of(g.neighbour);
      // A known overlap with the neighbour lets too_near pass the entry.
      g.known = fixed_overlap(what, g.neighbour);
      report.gave_way.push_back(g);
    };
    for (int t = 0; t < texts; ++t) {
      const TextInk& text = ink.texts[static_cast<size_t>(t)];
      // Only texts that left ink and were condensed, with the factor below 1 by more than 1e-9,
      // are followed.
      if (text.dots.empty() || text.factor >= 1 - 1e-9) continue;
      // The label index comes from the page and the origin the text was placed from.
      gave_way(p * per_page + static_cast<size_t>(text.origin), text.what, text.factor, text.dots,
               text.what.rfind("turned ", 0) == 0, t, -1);
    }
    // Texts drawn into pictures: the picture's ink on its label.
    for (size_t c = 0; c < per_page; ++c) {
      const size_t i = p * per_page + c;
      if (i >= symbols.size()) break;
      // Each condensed picture text looks for its picture by name, among pictures whose box centre
      // lies in this label, and takes only the dots shape_at gives to that picture.
      for (const PictureText& pt : symbols[i].picture_texts) {
        if (pt.factor >= 1 - 1e-9) continue;
        for (size_t s = 0; s < ink.shape_list.size(); ++s) {
          const ShapeInk& shape = ink.shape_list[s];
          if (!has(shape.what, pt.picture) || !labels[c].contains(shape.box.center())) continue;
          std::vector<QPoint> dots;
          const QRect box = shape.box.intersected(ink.shapes.rect());
          for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
              if (qGray(ink.shapes.pixel(x, y)) < 128 && shape_at(ink, {x, y}) == static_cast<int>(s))
                dots.emplace_back(x, y);
          if (!dots.empty()) gave_way(i, pt.what, pt.factor, dots, false, -1, static_cast<int>(s));
        }
      }
    }
  });
  if (!read) report.problems.push_back("the printed pages could not be read back");
  // A label no collision was pinned on counts as collision-free, even when its page could not be
  // read.
  report.collision_free = static_cast<int>(std::count(collided.begin(), collided.end(), false));

  // Every text that left ink, with the factor it was condensed by, label by label.
  const auto known = [&](const std::string& what) {
    for (const KnownCondensing& k : geo.known_condensing)
      if (what.find(k.text) != std::string::npos) return k.why;
    return std::string();
  };
  const auto record = [&](int index, const std::string& what, double factor) {
    // The reason is looked up only for texts that were not printed at full width.
    PrintedText t{index, item_of(static_cast<size_t>(index)), what, factor, std::string()};
    if (!t.full_width()) t.known = known(what);
    report.texts.push_back(t);
  };
  for (size_t p = 0; p < printer.pages().size(); ++p)
    for (const TextInk& t : printer.pages()[p].texts)
      if (!t.dots.empty()) record(static_cast<int>(p * per_page + t.origin), t.what, t.factor);
  for (size_t i = 0; i < symbols.size(); ++i)
    for (const PictureText& pt : symbols[i].picture_texts) record(static_cast<int>(i), pt.what, pt.factor);
  // Stable sorts keep the drawing order within each label.
  std::stable_sort(report.texts.begin(), report.texts.end(),
                   [](const PrintedText& a, const PrintedText& b) { return a.index < b.index; });
  std::stable_sort(report.gave_way.begin(), report.gave_way.end(),
                   [](const GaveWay& a, const GaveWay& b) { return a.index < b.index; });
  return report;
}

}  // namespace testing_support::sweep
