// Box-front labels rendered to PDF and read back as a label printer would
// rasterise them: every EAN-13 must decode to its 13 digits.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "platform/qt_print_surface.h"
#include "support/bar_runs.h"
#include "support/doubles.h"
#include "support/logos.h"
#include "support/pdf_pages.h"
#include "support/zxing_decode.h"

namespace {

// The EAN-13 of one label of the row, or nothing.
std::vector<std::string> decode_label(const QImage& page, int column, int dpi) {
  const int left = qRound((column == 1 ? 0 : 40) * dpi / 25.4);
  const int width = qRound(40 * dpi / 25.4);
  const std::string text = test_support::decode_region(page, QRect(left, 0, width, page.height()),
                                                       ZXing::BarcodeFormat::EAN13);
  if (text.empty()) return {};
  return {text};
}

// Along a row through the bars of the label at column x (mm), the runs of
// dark and light dots from the first bar to the last: whole-dot modules make
// every run 1 to 4 times the narrowest and the symbol 95 modules wide.
void expect_whole_dot_modules(const QImage& page, double x_mm, double y_mm, int dpi) {
  const int y = qRound(y_mm * dpi / 25.4);
  // Start right of the reference box, which may hold dark pixels.
  const int from = qRound((x_mm + 13.9) * dpi / 25.4), to = qRound((x_mm + 40) * dpi / 25.4);
  testing_support::expect_whole_dot_row(page, y, from, to, 95);
}

class BoxFrontPdf : public ::testing::TestWithParam<int> {};

TEST_P(BoxFrontPdf, EveryBarcodeDecodesToItsDigits) {
  const int dpi = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("labels.pdf");
  auto printer = platform::QtPrintSurface::for_pdf(path, dpi);
  printer->set_page_size_twips(9000, 2660);

  labels::shared::PrintState estado;
  estado.margem_fc_col1 = 0;
  estado.margem_fc_col2 = 40;
  estado.margem_fc_topo = 1;
  estado.coluna_atual = 1;
  estado.letra_bandeira = "S";
  QString fonte = "Estrangelo Edessa";
  labels::box_front::BoxFrontSurfaces surfaces;
  const QImage retail = testing_support::banner_logo({1000, 160});
  const QImage brand = testing_support::banner_logo({1100, 290});
  QString txtbarra;
  testing_support::ScriptedDialogs dialogs;
  labels::box_front::BoxFrontContext ctx{*printer, estado, fonte, 1.1f, surfaces.Picture1(),
                                         surfaces.pictureReferencia(), surfaces.pictureNumero(),
                                         retail, brand, txtbarra, "RECEM NASCIDO", "FORRO COURO",
                                         dialogs};

  // Three priced labels of one size, then two without price of another:
  // page 1 A A, page 2 A B, page 3 B.
  const QString a_code = "7891234567895", b_code = "2000000000039";
  QString desc = "TENIS DE CORRIDA COM AMORTECIMENTO", promo;
  labels::box_front::Imprime_40_45_2(ctx, estado.letra_bandeira, desc, "PRETO", "123", "4001234",
                                     a_code, "36", "129,90", 3, promo, "23", "B");
  estado.letra_bandeira = "X";
  desc = "SANDALIA";
  labels::box_front::Imprime_40_45_2_fev2025(ctx, estado.letra_bandeira, desc, "AZUL", "456",
                                             "4005678", b_code, "5", "0,00", 2, promo, "24", "C");
  ASSERT_TRUE(dialogs.shown.empty());
  ASSERT_TRUE(printer->end_doc());

  const auto pages = testing_support::rasterise_pdf(path, dpi);
  ASSERT_EQ(pages.size(), 3u);
  const std::string a = a_code.toStdString(), b = b_code.toStdString();
  using Codes = std::vector<std::string>;
  const std::vector<std::pair<Codes, Codes>> expected = {{{a}, {a}}, {{a}, {b}}, {{b}, {}}};
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "page " << i + 1 << " at " << dpi << " dpi");
    EXPECT_EQ(decode_label(pages[i], 1, dpi), expected[i].first);
    EXPECT_EQ(decode_label(pages[i], 2, dpi), expected[i].second);
    // Rows through the bars, 2 mm below the top of the barcode box.
    expect_whole_dot_modules(pages[i], 0, 1 + 33 + 2, dpi);
    if (!expected[i].second.empty()) expect_whole_dot_modules(pages[i], 40, 1 + 33 + 2, dpi);
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, BoxFrontPdf, ::testing::Values(203, 300, 600));

}  // namespace
