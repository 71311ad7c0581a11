// Pack-accessory labels rendered to PDF and read back as a label printer
// would rasterise them: every standing Code 128 must decode, read from the
// bottom, to its UC code.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>

#include "barcodes/code128.h"
#include "labels/box_front/pack_accessory.h"
#include "platform/qt_print_surface.h"
#include "support/bar_runs.h"
#include "support/doubles.h"
#include "support/logos.h"
#include "support/pack_label_ink.h"
#include "support/pdf_pages.h"
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

int dots(double mm, int dpi) { return qRound(mm * dpi / 25.4); }

// Numeric codes of 8 to 20 digits (set C, an odd one starting in B) and
// alphanumeric ones: even lengths all set B, odd ones ending in a digit run
// that switches to C.
std::vector<QString> uc_codes() {
  std::vector<QString> codes;
  const QString digits = "78912345678901234567";
  const QString mixed = "UCAB12CD34EF56GH78JK";
  for (int n = 8; n <= 20; ++n) {
    codes.push_back(digits.left(n));
    codes.push_back(n % 2 == 0 ? mixed.left(n) : "UC-" + digits.left(n - 3));
  }
  return codes;
}

// The code of the label whose left edge is at x_mm: the strip of the
// barcode box, turned a quarter clockwise so that what stood at the bottom
// comes first. One symbol at a time, without the downscaled pass: zxing-cpp
// 1.4.0 asserts when it merges 1D results found on several lines.
struct Read {
  std::string text;
  int orientation = -1;
};
Read decode_label(const QImage& page, double x_mm, int dpi) {
  const QRect strip(dots(x_mm + 21, dpi), 0, dots(13.5, dpi), page.height());
  const QImage grey = page.copy(strip)
                          .transformed(QTransform().rotate(90))
                          .convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128)
      .setTryHarder(true)
      .setTryRotate(false)
      .setTryDownscale(false);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  if (!r.isValid()) return {};
  return {r.text(), r.orientation()};
}

// Up a column through the middle of the bars, from the first bar to the
// last: with whole-dot modules every run is 1 to 4 times the narrowest and
// the symbol modules x the narrowest long.
void expect_whole_dot_modules(const QImage& page, double x_mm, int modules, int dpi) {
  testing_support::expect_whole_dot_column(page, dots(x_mm + 21 + 18.5 / 2, dpi), 0, page.height(),
                                           modules);
}

// The PDF positions put the turned code 35 mm into each label, clear of the
// bars, and 40 mm down, whatever the resolution.
int code_x(int dpi) { return dots(35, dpi); }
int code_y(int dpi) { return dots(40, dpi); }

// How the turned code is placed, and the margins, as the panel and the
// settings give them.
struct Placing {
  bool chkpdf = true, chklog = false;
  float col1 = 0, col2 = 40, top = 3;
  QString txt190 = "290", txt190a = "620";  // as the panel starts
};

// One volume per code, printed two across to a PDF at dpi, and the PDF kept
// in dir.
QString print_packs_pdf(const QTemporaryDir& dir, const std::vector<QString>& codes, int dpi,
                        const Placing& placing = {}) {
  const QString path = dir.filePath(QString("packs-%1.pdf").arg(dpi));
  auto printer = platform::QtPrintSurface::for_pdf(path, dpi);
  printer->set_page_size_twips(9000, 2660);

  labels::shared::PrintState estado;
  estado.margem_fc_col1 = placing.col1;
  estado.margem_fc_col2 = placing.col2;
  estado.margem_fc_topo = placing.top;
  estado.coluna_atual = 1;
  QString fonte = "Calibri";
  labels::box_front::PackAccessorySurfaces surfaces;
  const QImage retail = testing_support::banner_logo({1000, 160});
  const QImage brand = testing_support::banner_logo({1100, 290});

  QStringList List1;
  for (size_t i = 0; i < codes.size(); ++i)
    List1 << QString("%1;CADARCO PRETO;MAT-A;%2;10").arg(i + 1).arg(codes[i]);

  QString txtuc, lblqtepack;
  QString txtx1 = QString::number(code_x(dpi)), txtx2 = QString::number(dots(75, dpi));
  QString txty1 = QString::number(code_y(dpi)), txt190 = placing.txt190, txt190a = placing.txt190a;
  QString txtmax = "25";
  testing_support::ScriptedDialogs dialogs;
  labels::box_front::PackAccessoryContext ctx{
      *printer, estado, fonte, surfaces.pictacessorio(), surfaces.pictacessorio2(), retail, brand,
      List1, "MAT-A", "CADARCO PRETO", txtuc, lblqtepack, static_cast<int>(List1.size()),
      placing.chkpdf, placing.chklog, txtx1, txtx2, txty1, txt190, txt190a, txtmax, dir.path(),
      dialogs};

  QString descricao = "CADARCO ENCERADO PRETO 120 CM", codbar;
  labels::box_front::Imprime_40_45_2_PackAcessorio(ctx, "X", descricao, "MAT-A", codbar, "260",
                                                   10, "B", "1", QString::number(List1.size()));
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("; ").toStdString();
  EXPECT_TRUE(printer->end_doc()) << "no PDF";
  return path;
}

// The same, rasterised at the printer's resolution.
std::vector<QImage> print_packs(const std::vector<QString>& codes, int dpi,
                                const Placing& placing = {}) {
  QTemporaryDir dir;
  return testing_support::rasterise_pdf(print_packs_pdf(dir, codes, dpi, placing), dpi);
}

class PackAccessoryPdf : public ::testing::TestWithParam<int> {};

// Two rows of UC codes as suppliers send them.
const std::vector<QString> kFourCodes = {"UC0001", "17891234567895", "UC-ABC-0042",
                                         "123456789012345678"};

TEST_P(PackAccessoryPdf, EveryStandingBarcodeDecodesFromTheBottomToItsCode) {
  const int dpi = GetParam();
  const std::vector<QString> codes = uc_codes();
  const auto pages = print_packs(codes, dpi);
  ASSERT_EQ(pages.size(), codes.size() / 2);
  for (size_t i = 0; i < codes.size(); ++i) {
    const QImage& page = pages[i / 2];
    const double x_mm = i % 2 == 0 ? 0 : 40;
    SCOPED_TRACE(testing::Message() << codes[i].toStdString() << " on page " << i / 2 + 1 << " at "
                                    << dpi << " dpi");
    const Read read = decode_label(page, x_mm, dpi);
    EXPECT_EQ(read.text, codes[i].toStdString());
    EXPECT_EQ(read.orientation, 0);  // start character first: it stood at the bottom
    expect_whole_dot_modules(page, x_mm, static_cast<int>(barcodes::code128_modules(codes[i]).size()), dpi);
  }
}

// A code far too long for the 40 mm above its reference point: its ink is
// condensed up to the clearance below the label's top, not cut off by it.
TEST_P(PackAccessoryPdf, LongTurnedCodeInkStaysOnTheLabel) {
  const int dpi = GetParam();
  const auto pages = print_packs({QString("1234567890").repeated(4)}, dpi);
  ASSERT_EQ(pages.size(), 1u);
  const int em = qRound(10.0 * dpi / 72);
  const QRect column(code_x(dpi), 0, qRound(em * 1.3), code_y(dpi) + 2);
  const QRect ink = testing_support::ink_box(pages[0], column);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.top(), dots(0.2, dpi) - 1);
  EXPECT_LE(ink.top(), dots(1, dpi));  // condensed just enough
  EXPECT_LE(ink.bottom(), code_y(dpi) + 1);
}

// The turned code's dots are a 203 dpi printer's: at any resolution the text
// stands beside its bars where it stands at 203 dpi, in both columns, with no
// option ticked, with the position boxes as the panel starts, and as the pack
// test print puts it (packs 1 and 2, at the margins typed in its dialog).
TEST_P(PackAccessoryPdf, TurnedCodeStandsBesideItsBarsAsAt203Dpi) {
  const int dpi = GetParam();
  const std::vector<QString>& codes = kFourCodes;
  struct Case {
    const char* what;
    Placing placing;
    size_t labels;
  };
  const Case cases[] = {
      {"no option", {false, false}, 4},
      {"position option, boxes 290 and 620", {false, true}, 4},
      {"the pack test print", {false, true, 1, 41.5f, 2}, 2},
  };
  const auto mm = [](int dot, int at_dpi) { return dot * 25.4 / at_dpi; };
  for (const Case& c : cases) {
    const std::vector<QString> printed(codes.begin(), codes.begin() + c.labels);
    const auto at203 = print_packs(printed, 203, c.placing);
    const auto pages = print_packs(printed, dpi, c.placing);
    ASSERT_EQ(pages.size(), (c.labels + 1) / 2);
    ASSERT_EQ(at203.size(), pages.size());
    for (size_t i = 0; i < printed.size(); ++i) {
      const double x = i % 2 == 0 ? c.placing.col1 : c.placing.col2;
      SCOPED_TRACE(testing::Message() << c.what << ": " << printed[i].toStdString() << " at x "
                                      << x << " mm, " << dpi << " dpi");
      const auto here = testing_support::pack_bars_and_code(pages[i / 2], x, c.placing.top, dpi);
      const auto there = testing_support::pack_bars_and_code(at203[i / 2], x, c.placing.top, 203);
      ASSERT_EQ(there.code_runs, 1) << "at 203 dpi";
      ASSERT_EQ(here.code_runs, 1) << "the code text does not stand beside the bars";
      // Right of the bars and clear of them, at the place it has at 203 dpi.
      EXPECT_GE(mm(here.code.left() - here.bars.right(), dpi), 1.0);
      EXPECT_NEAR(mm(here.code.left(), dpi), mm(there.code.left(), 203), 0.3);
      // Its depth ends on the last whole dot inside its room: at 203 dpi up
      // to a dot sooner.
      EXPECT_NEAR(mm(here.code.right(), dpi), mm(there.code.right(), 203), 0.3 + 25.4 / 203);
      EXPECT_NEAR(mm(here.code.bottom(), dpi), mm(there.code.bottom(), 203), 0.3);
      EXPECT_EQ(decode_label(pages[i / 2], x, dpi).text, printed[i].toStdString());
    }
  }
}

// Calibrated margins move the whole label by their millimetres, the turned
// code with it: beside its bars, at the place on the label it has at the
// default margins to a dot, and every code reads. With the position option
// the typed X is where the code goes, and the top margin moves it down.
TEST_P(PackAccessoryPdf, CalibratedMarginsMoveTheTurnedCodeWithItsLabel) {
  const int dpi = GetParam();
  const std::vector<QString>& codes = kFourCodes;
  struct Case {
    const char* what;
    Placing placing;
    Placing defaults;  // what the code's place is measured against
  };
  const Placing none{false, false};
  const Placing option{false, true};
  // 290 + 5 mm and 575 + 45 mm as dots of a 203 dpi printer.
  Placing typed{false, true, 5, 45, 5, "330", "655"};
  Placing option_top{false, true, 0, 40, 5};
  const Case cases[] = {
      {"5/45/5", {false, false, 5, 45, 5}, none},
      {"-2/38/1", {false, false, -2, 38, 1}, none},
      {"2/44.5/0.5", {false, false, 2, 44.5f, 0.5f}, none},
      {"position option typed for 5/45/5", typed, none},
      {"position option, top 5", option_top, option},
  };
  const auto mm = [dpi](int dot) { return dot * 25.4 / dpi; };
  for (const Case& c : cases) {
    const auto pages = print_packs(codes, dpi, c.placing);
    const auto reference = print_packs(codes, dpi, c.defaults);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(reference.size(), 2u);
    for (size_t i = 0; i < codes.size(); ++i) {
      const bool col1 = i % 2 == 0;
      const double x = col1 ? c.placing.col1 : c.placing.col2;
      const double x0 = col1 ? c.defaults.col1 : c.defaults.col2;
      SCOPED_TRACE(testing::Message() << c.what << ": " << codes[i].toStdString() << " at x " << x
                                      << " mm, " << dpi << " dpi");
      const auto here = testing_support::pack_bars_and_code(pages[i / 2], x, c.placing.top, dpi);
      const auto there = testing_support::pack_bars_and_code(reference[i / 2], x0, c.defaults.top, dpi);
      ASSERT_EQ(there.code_runs, 1) << "at the default margins";
      ASSERT_EQ(here.code_runs, 1) << "the code text does not stand beside the bars";
      EXPECT_GE(mm(here.code.left() - here.bars.right()), 1.0);
      // From the label's corner, as at the default margins, within a dot.
      const double one_dot = 25.4 / dpi + 1e-9;
      // The tops of its letters move with its condensing across, which the
      // label's edge sets in millimetres while its place is in whole dots.
      EXPECT_NEAR(mm(here.code.left()) - x, mm(there.code.left()) - x0, 2 * one_dot);
      EXPECT_NEAR(mm(here.code.bottom()) - c.placing.top, mm(there.code.bottom()) - c.defaults.top,
                  one_dot);
      EXPECT_NEAR(mm(here.bars.left()) - x, mm(there.bars.left()) - x0, one_dot);
      EXPECT_EQ(decode_label(pages[i / 2], x, dpi).text, codes[i].toStdString());
    }
  }
}

// Where label printers put it (no option), the turned code's place is 290
// dots into column 1 but 575 past the 40 mm margin in column 2, about 0.67 mm
// further right on its label: there its digits would end past the label's
// edge, and a Q's tail would in either column. Each is condensed across its
// run just short of the edge, at the default and calibrated margins, and
// every code still reads.
TEST_P(PackAccessoryPdf, TurnedCodeInkEndsShortOfItsLabelsRightEdge) {
  const int dpi = GetParam();
  // Each code in both columns.
  const std::vector<QString> codes = {"17891234567895", "17891234567895", "UCQQ-0042", "UCQQ-0042"};
  const Placing none{false, false};
  const Placing placings[] = {none, {false, false, 5, 45, 5}, {false, false, -2, 38, 1}};
  const double dot = 25.4 / dpi;
  const auto mm = [dot](int d) { return d * dot; };
  for (const Placing& placing : placings) {
    const auto pages = print_packs(codes, dpi, placing);
    ASSERT_EQ(pages.size(), 2u);
    for (size_t i = 0; i < codes.size(); ++i) {
      const bool col1 = i % 2 == 0;
      const double x = col1 ? placing.col1 : placing.col2;
      SCOPED_TRACE(testing::Message() << codes[i].toStdString() << " at x " << x << " mm, top "
                                      << placing.top << " mm, " << dpi << " dpi");
      const auto here = testing_support::pack_bars_and_code(pages[i / 2], x, placing.top, dpi);
      ASSERT_EQ(here.code_runs, 1) << "the code text does not stand beside the bars";
      EXPECT_GE(mm(here.code.left() - here.bars.right()), 1.0);
      // Its ink's far side: the right edge of its last dot.
      const double ink_end = mm(here.code.right() + 1) - x;
      EXPECT_LE(ink_end, 40 - 0.2 + dot);
      // Digits in column 1 fit as they stand; the rest are condensed just enough.
      if (!col1 || codes[i].contains('Q')) EXPECT_GE(ink_end, 40 - 0.2 - 2 * dot);
      EXPECT_EQ(decode_label(pages[i / 2], x, dpi).text, codes[i].toStdString());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, PackAccessoryPdf, ::testing::Values(203, 300, 600));

}  // namespace
