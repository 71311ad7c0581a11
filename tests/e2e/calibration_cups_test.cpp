// The calibration dialogs from the running main window through a real CUPS
// scheduler: margins typed and saved land under their keys, and the test
// print's labels lie where those margins put them on the page the printer
// rasterises at 203 dpi, and read.
#include "calibration/frm_margens_cx_zpl45.h"
#include "e2e/cups_fixture.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/shared/label_pictures.h"
#include "print_run/barcode_paste.h"
#include "settings/settings_file.h"

namespace {

using e2e::Job;
using e2e::job_documents;
using e2e::kPrinterDpi;
using e2e::new_job;

constexpr double kMmPerDot = 25.4 / kPrinterDpi;

int dots(double mm) { return qRound(mm / kMmPerDot); }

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
  const int x = found.position.left() + 1;
  int top = found.position.top();
  while (top > 0 && dark(page, x, top - 1)) --top;
  return {found.text, found.position.left() * kMmPerDot, top * kMmPerDot};
}

using CalibrationThroughCups = e2e::ThroughCups;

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
  const double width = print_run::snapped_barcode_width_mm(picture.width(), 35, kPrinterDpi);
  for (double column : {2.5, 43.0}) {
    const Placed p = placed(pages[0], QRect(dots(column), 0, dots(40), pages[0].height()),
                            ZXing::BarcodeFormat::EAN13);
    EXPECT_EQ(p.text, code.toStdString()) << column;
    EXPECT_NEAR(p.left_mm, column + 11.4 + ink.x() * width / picture.width(), kMmPerDot) << column;
    EXPECT_NEAR(p.top_mm, 1.5 + 33 + ink.y() * 14.0 / picture.height(), kMmPerDot) << column;
  }
  EXPECT_EQ(printers.current_printer(), "Etiquetas_Raw");
}

}  // namespace
