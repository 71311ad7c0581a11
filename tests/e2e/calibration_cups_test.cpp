// The calibration dialogs from the running main window through a real CUPS
// scheduler: margins typed and saved land under their keys, and the test
// print's labels lie where those margins put them on the page the printer
// rasterises at 203 dpi, and read.
#include "calibration/frm_calibra_tag.h"
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "e2e/cups_fixture.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/shared/label_pictures.h"
#include "labels/shared/barcode_paste.h"
#include "settings/settings_file.h"

namespace {

using e2e::Job;
using e2e::job_documents;
using e2e::kPrinterDpi;
using e2e::new_job;

constexpr double kMmPerDot = 25.4 / kPrinterDpi;
// Within one dot: an edge that falls on a dot boundary may rasterise either side.
constexpr double kOneDot = kMmPerDot + 1e-6;

int dots(double mm) { return qRound(mm / kMmPerDot); }

// The small labels start their symbol on a whole printer dot.
double on_dot(double mm) { return labels::shared::dot_aligned_mm(mm, kPrinterDpi); }

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The first dark column and row of a picture, pixels.
QPoint first_ink(const QImage& picture) {
  QPoint ink(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (dark(picture, x, y)) ink = QPoint(std::min(ink.x(), x), std::min(ink.y(), y));
  return ink;
}

// Where a symbol's first bar starts on the page, mm: its left edge as the
// reader found it, and its top followed up the first bar.
struct Placed {
  std::string text;
  double left_mm = 0, top_mm = 0;
};

Placed placed(const QImage& page, const QRect& region, ZXing::BarcodeFormat format) {
  const test_support::Located found = test_support::locate_region(page, region, format);
  if (found.text.empty()) return {};
  // The reader's line runs across the bars; its first dark dot is the first
  // bar's left edge, whatever the reader reports beside it.
  const int row = found.position.top();
  int x = std::max(region.left(), found.position.left() - 4);
  while (x < found.position.left() + 4 && !dark(page, x, row)) ++x;
  int top = row;
  while (top > 0 && dark(page, x, top - 1)) --top;
  return {found.text, x * kMmPerDot, top * kMmPerDot};
}

// Where the EAN-13 of code, pasted by its layout into a box at (x, y) of the
// given size, has its first bar: the layout's own picture read for its ink.
QPointF first_bar_mm(const QString& code, float fator, double x, double y, double w, double h) {
  labels::box_front::BoxFrontSurfaces surfaces;
  const QImage picture = labels::shared::ean13_picture(surfaces.Picture1(), code, fator);
  const QPoint ink = first_ink(picture);
  const double width = labels::shared::snapped_barcode_width_mm(picture.width(), w, kPrinterDpi);
  return {x + ink.x() * width / picture.width(), y + ink.y() * h / picture.height()};
}

class CalibrationThroughCups : public e2e::ThroughCups {
 protected:
  // The dialog of the label type as "&Calibrar Etiquetas" opens it.
  template <typename Dialogo>
  Dialogo* calibrate(const QString& type, const QString& name) {
    window->cmbtipo->setCurrentText(type);
    QTest::mouseClick(window->cmd_calibra, Qt::LeftButton);
    auto* d = qobject_cast<Dialogo*>(window->dialogs().find(name));
    if (d) QApplication::setActiveWindow(d);
    return d;
  }
  // Each text typed into its box, over what the box held.
  static void type(std::initializer_list<std::pair<QLineEdit*, const char*>> boxes) {
    for (const auto& [box, keys] : boxes) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, keys);
    }
  }
  // "&Impressão de Teste" pressed: the job the scheduler kept, its pages
  // rasterised as the printer prints them.
  std::vector<QImage> test_print(QPushButton* teste, const char* media) {
    const QStringList before = job_documents();
    QTest::mouseClick(teste, Qt::LeftButton);
    e2e::WindowFixture::settle();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    const Job job = new_job(before);
    if (job.document.isEmpty()) {
      ADD_FAILURE() << "no job reached the scheduler";
      return {};
    }
    EXPECT_EQ(job.media, media);
    return testing_support::rasterise_pdf(job.document, kPrinterDpi);
  }
  QString key(const char* section, const char* name) {
    return settings::pega_ini(folder.file("Torvane.ini"), section, name);
  }
  // One row of two small labels (hidden or tag text blocks) at the blocks'
  // left edges xs and top y: each symbol's box stands 9.3 mm right of its
  // block and 10 mm down, 35 x 8 mm, starting on a whole dot.
  void expect_small_row(const std::vector<QImage>& pages, const QString& code,
                        std::initializer_list<double> xs, double y) {
    ASSERT_EQ(pages.size(), 1u);
    for (double x : xs)
      expect_symbol(pages[0], x, x + 44, ZXing::BarcodeFormat::EAN13, code,
                    first_bar_mm(code, window->fator_correcao, on_dot(x + 9.3), y + 10, 35, 8));
  }
  // The symbol read inside [left, right) mm of the page reads as code, with
  // its first bar within one dot of where the margins put it.
  void expect_symbol(const QImage& page, double left, double right, ZXing::BarcodeFormat format,
                     const QString& code, QPointF expected_mm) {
    const Placed p = placed(page, QRect(dots(left), 0, dots(right - left), page.height()), format);
    EXPECT_EQ(p.text, code.toStdString()) << left;
    EXPECT_NEAR(p.left_mm, expected_mm.x(), kOneDot) << left;
    EXPECT_NEAR(p.top_mm, expected_mm.y(), kOneDot) << left;
  }
};

TEST_F(CalibrationThroughCups, BoxFrontMarginsSavedThenTestPrintedWhereTheySay) {
  load("Etiquetas_203", 0);
  window->cmbtipo->setCurrentText("Frente de Caixa");
  QTest::mouseClick(window->cmd_calibra, Qt::LeftButton);
  auto* d = qobject_cast<calibration::FrmMargensCxZPL45*>(window->dialogs().find("FrmMargensCxZPL45"));
  ASSERT_NE(d, nullptr);
  QApplication::setActiveWindow(d);
  const std::pair<QLineEdit*, const char*> typed[] = {
      {d->txtmargem1, "2.5"}, {d->txtmargem2, "43"}, {d->txtmargemsuperior, "1.5"}};
  for (const auto& [box, keys] : typed) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, keys);
  }
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  const QString ini = folder.file("Torvane.ini");
  EXPECT_EQ(settings::pega_ini(ini, "MargemOcultaZebra", "Mx4045_1"), "2,5");
  EXPECT_EQ(settings::pega_ini(ini, "MargemOcultaZebra", "Mx4045_2"), "43");
  EXPECT_EQ(settings::pega_ini(ini, "MargemOcultaZebra", "Mx4045"), "1,5");

  // Opened again it shows what was saved; its test print goes to the queue.
  QTest::mouseClick(window->cmd_calibra, Qt::LeftButton);
  d = qobject_cast<calibration::FrmMargensCxZPL45*>(window->dialogs().find("FrmMargensCxZPL45"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->txtmargem1->text(), "2,5");
  const QStringList before = job_documents();
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  e2e::WindowFixture::settle();
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x133");
  const std::vector<QImage> pages = testing_support::rasterise_pdf(job.document, kPrinterDpi);
  ASSERT_EQ(pages.size(), 1u);

  // The first size with pairs, twice; its symbol from the layout's own picture.
  const QString code = "7891000000342";
  labels::box_front::BoxFrontSurfaces surfaces;
  const QImage picture = labels::shared::ean13_picture(surfaces.Picture1(), code,
                                                          window->fator_correcao);
  const QPoint ink = first_ink(picture);
  const double width = labels::shared::snapped_barcode_width_mm(picture.width(), 35, kPrinterDpi);
  for (double column : {2.5, 43.0}) {
    const Placed p = placed(pages[0], QRect(dots(column), 0, dots(40), pages[0].height()),
                            ZXing::BarcodeFormat::EAN13);
    EXPECT_EQ(p.text, code.toStdString()) << column;
    EXPECT_NEAR(p.left_mm, column + 11.4 + ink.x() * width / picture.width(), kOneDot) << column;
    EXPECT_NEAR(p.top_mm, 1.5 + 33 + ink.y() * 14.0 / picture.height(), kOneDot) << column;
  }
  EXPECT_EQ(printers.current_printer(), "Etiquetas_Raw");
}

TEST_F(CalibrationThroughCups, HiddenMarginsSavedThenTestPrintedWhereTheySay) {
  load("Etiquetas_203", 0, "Oculta", "2100");
  auto* d = calibrate<calibration::FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  ASSERT_NE(d, nullptr);
  type({{d->txtmargem1, "2"}, {d->txtmargem2, "48.5"}, {d->txtmargemsuperior, "1.5"}});
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  EXPECT_EQ(key("MargemOcultaZebra", "Margem_oculta1"), "2");
  EXPECT_EQ(key("MargemOcultaZebra", "Margem_oculta11"), "48,5");
  EXPECT_EQ(key("MargemOcultaZebra", "Margem_oculta2"), "1,5");

  d = calibrate<calibration::FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  ASSERT_NE(d, nullptr);
  // The labels stand 2.3 and 5 mm right of their margins.
  expect_small_row(test_print(d->cmd_teste, "Custom.450x58.25"),  // 9000 x 1165 twips
                   "7893000000346", {2 + 2.3, 48.5 + 5}, 1.5);
}

TEST_F(CalibrationThroughCups, TagMarginsSavedThenTestPrintedWhereTheySay) {
  load("Etiquetas_203", 0, "Tag", "2200");
  auto* d = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  ASSERT_NE(d, nullptr);
  type({{d->txtmargemsuperiorTag, "4.5"},
        {d->txtmargemsuperiorPictograma, "40"},
        {d->txtmargem1Coluna, "6"},
        {d->txtmargem2Coluna, "60"},
        {d->txtmargem1ColunaPicto, "25"},
        {d->txtmargem2ColunaPicto, "80"}});
  d->Text1->setText("9500");
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  EXPECT_EQ(key("MargemSuperiorTag", "msTag"), "4,5");
  EXPECT_EQ(key("MargemSuperiorTag", "mgColuna2"), "60");
  EXPECT_EQ(key("MargemSuperiorTag", "mgColuna2Picto"), "80");
  EXPECT_EQ(key("AlturaTag", "alturatag"), "9500");

  d = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  ASSERT_NE(d, nullptr);
  expect_small_row(test_print(d->cmd_teste, "Custom.450x475"),  // 9000 x 9500 twips
                   "7894000000374", {6, 60}, 4.5);
}

TEST_F(CalibrationThroughCups, ShippingBoxOffsetsSavedThenTestPrintedWithTheRealGenerator) {
  load("Etiquetas_203", 0, "Corrugado", "3000");
  window->cmb_vol1->setCurrentText("2");
  auto* d = calibrate<calibration::FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  ASSERT_NE(d, nullptr);
  type({{d->txtmargem1, "5.5"}, {d->txtmargemsuperior, "2"}});
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  EXPECT_EQ(key("MargemOcultaZebra", "PackX"), "5,5");
  EXPECT_EQ(key("MargemOcultaZebra", "PackY"), "2");

  d = calibrate<calibration::FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  ASSERT_NE(d, nullptr);
  const auto pages = test_print(d->cmd_teste, "Custom.450x450");  // 9000 x 9000 twips
  ASSERT_EQ(pages.size(), 1u);  // the first volume chosen, alone
  // The generator's picture of the page's box, pasted 42 mm square at
  // (49.5, 91) mm from the offsets.
  const QString code = "17891000003002";
  const QImage picture(folder.file("tmp/" + code + ".jpg"));
  ASSERT_FALSE(picture.isNull());
  const QPoint ink = first_ink(picture);
  const QPointF expected(5.5 + 49.5 + ink.x() * 42.0 / picture.width(),
                         2 + 91 + ink.y() * 42.0 / picture.height());
  const test_support::Located found = test_support::locate_region(
      pages[0], QRect(dots(5.5 + 49.5 - 2), dots(2 + 91 - 2), dots(46), dots(46)),
      ZXing::BarcodeFormat::QRCode);
  EXPECT_EQ(found.text, code.toStdString());
  EXPECT_NEAR(found.position.left() * kMmPerDot, expected.x(), kOneDot);
  EXPECT_NEAR(found.position.top() * kMmPerDot, expected.y(), kOneDot);
}

}  // namespace
