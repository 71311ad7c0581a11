// Shipping-box labels of generated items through the Qt PDF backend at the
// label printers' resolutions, with the real "Qr.jar" making the pictures:
// whatever the texts around it, every page's QR reads as its box code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "labels/shipping/shipping.h"
#include "platform/qt_print_surface.h"
#include "support/doubles.h"
#include "support/pdf_pages.h"
#include "support/temp_folder.h"
#include "support/zxing_decode.h"

namespace {

// Words of every width, so texts run from short to far past their room.
QString words(QRandomGenerator& rng, int max_words) {
  static const QStringList pool = {"W",        "MMMMMMMM", "I",     "PROMOÇÃO", "TÊNIS",
                                   "CALÇADOS", "0000",     "DE",    "VERÃO",    "LIQUIDA",
                                   "XXXXXXXXXXXXXXX",      "CAMPANHA"};
  QStringList out;
  const int n = rng.bounded(max_words + 1);
  for (int i = 0; i < n; ++i) out << pool[rng.bounded(pool.size())];
  return out.join(' ');
}

QString box_code(QRandomGenerator& rng) {
  static const QString chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.";
  QString code = QString::number(rng.bounded(10));
  const int length = 6 + rng.bounded(30);
  while (code.size() < length) code += chars[rng.bounded(chars.size())];
  return code;
}

// The pictures of a PDF as pdfimages lists them: colour, bits per
// component and encoding ("image" is a plain deflated one, "jpeg" DCT).
std::vector<QStringList> pdf_pictures(const QString& pdf) {
  QProcess list;
  list.start("pdfimages", {"-list", pdf});
  list.waitForFinished();
  std::vector<QStringList> out;
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n');
  for (const QString& line : lines.mid(2)) {
    const QStringList f = line.split(' ', Qt::SkipEmptyParts);
    if (f.size() >= 9) out.push_back({f[5], f[7], f[8]});
  }
  return out;
}

class ShippingPdf : public ::testing::TestWithParam<int> {};

TEST_P(ShippingPdf, EveryPageQrReadsAsItsBoxCode) {
  const int dpi = GetParam();
  const QString java = QFileInfo(QStandardPaths::findExecutable("java")).canonicalFilePath();
  ASSERT_FALSE(java.isEmpty()) << "no Java runtime";
  testing_support::TempFolder program;
  QDir(program.path()).mkdir("tmp");
  ASSERT_TRUE(QFile::copy(QR_JAR, program.file("Qr.jar")));

  const QString pdf = program.file("labels.pdf");
  auto printer = platform::QtPrintSurface::for_pdf(pdf, dpi);
  printer->set_page_size_twips(9000, 9000);  // the whole label, as the test print's page
  testing_support::ScriptedDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte, txtdepartamento, txtbarra;
  QImage pictqrcode;
  bool imprime_qrcode = false;

  QRandomGenerator rng(20261214 + dpi);
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) {
    labels::shipping::ItemCaixa item;
    item.txtdestino1 = words(rng, 4);
    item.txtarquivo = QString::number(rng.bounded(1000000));
    item.txtsemana1 = words(rng, 2);
    item.txtcampanha = words(rng, 6);
    item.txtiniciopromocao = words(rng, 2);
    item.txtfornecedor1 = words(rng, 6);
    item.txtcodigo1 = "M" + QString::number(i);
    item.txtdescricao1 = words(rng, 6);
    item.txtgrade1 = words(rng, 8);
    item.txtgrade2 = words(rng, 8);
    item.tem_departamento = i % 2 == 1;
    txtdepartamento = words(rng, 4);
    const int volumes = 1 + rng.bounded(3);
    item.lblmax = QString::number(volumes);
    for (int n = 1; n <= volumes; ++n) {
      const QString code = box_code(rng);
      item.lsteanpack << QString("%1|%2|%3/%4").arg(item.txtcodigo1, code).arg(n).arg(volumes);
      expected.push_back(code.toStdString());
    }
    estado.margem_pack_x = rng.bounded(40) / 10.0f;
    estado.margem_pack_y = rng.bounded(40) / 10.0f;
    labels::shipping::ShippingContext ctx{*printer, estado, fonte, item, txtdepartamento,
                                          txtbarra, pictqrcode, imprime_qrcode,
                                          {QFileInfo(java).path(), program.path(), dialogs}};
    QString m_cd, m_codigo;
    const QString total = QString::number(rng.bounded(40000));
    labels::shipping::Novo_EtiPack(ctx, "S", m_cd, "", "", "", "", words(rng, 3), m_codigo, "",
                                   "", total, 1, static_cast<std::int16_t>(volumes), "");
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();

    // Each item's pages, read now: the next generation empties "tmp".
    ASSERT_TRUE(printer->end_doc());
    // Each QR reaches the PDF as a small bilevel picture: no colour, no JPEG.
    const auto pictures = pdf_pictures(pdf);
    ASSERT_EQ(pictures.size(), size_t(volumes));
    for (const QStringList& picture : pictures)
      EXPECT_EQ(picture, (QStringList{"gray", "1", "image"}));
    const auto pages = testing_support::rasterise_pdf(pdf, dpi);
    ASSERT_EQ(pages.size(), size_t(volumes));
    for (int n = 0; n < volumes; ++n) {
      const auto dots = [&](double mm) { return qRound(mm * dpi / 25.4); };
      const QRect square(dots(estado.margem_pack_x + 47.5), dots(estado.margem_pack_y + 89),
                         dots(46), dots(46));
      EXPECT_EQ(test_support::decode_region(pages[n], square.intersected(pages[n].rect()),
                                            ZXing::BarcodeFormat::QRCode),
                expected[expected.size() - volumes + n])
          << "item " << i << " volume " << n + 1;
    }
    printer = platform::QtPrintSurface::for_pdf(pdf, dpi);
    printer->set_page_size_twips(9000, 9000);
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, ShippingPdf, ::testing::Values(203, 300));

}  // namespace
