// The generator "Qr.jar" as the label station runs it: started in the program
// folder with no arguments, it reads "tmp/qr.xml" and writes one JPEG per code
// that decodes to the code, with a quiet zone clear of the rule and the code
// text the label draws over the picture's edges.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include "labels/shipping/shipping.h"
#include "platform/process.h"
#include "support/doubles.h"
#include "support/temp_folder.h"
#include "support/zxing_decode.h"

namespace {

class QrGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(QR_JAR)) << "Qr.jar was not built";
    java = QStandardPaths::findExecutable("java");
    ASSERT_FALSE(java.isEmpty()) << "no Java runtime";
  }

  // A program folder below the temporary folder, with "Qr.jar" and "tmp".
  QString program_folder(const QString& name) {
    const QString folder = root.file(name);
    QDir().mkpath(folder + "/tmp");
    QFile::copy(QR_JAR, folder + "/Qr.jar");
    return folder;
  }

  platform::ProcessResult run(const QString& folder, const QStringList& codes) {
    QFile request(folder + "/tmp/qr.xml");
    request.open(QIODevice::WriteOnly);
    request.write(labels::shipping::monta_qr_xml(codes, folder));
    request.close();
    return platform::run_and_wait(java, {"-jar", "Qr.jar"}, folder, 60000, dialogs);
  }

  testing_support::TempFolder root;
  testing_support::ScriptedDialogs dialogs;
  QString java;
};

// Darkest grey in a band of rows, as a fraction of the picture's height.
int darkest(const QImage& grey, double from, double to) {
  int darkest = 255;
  for (int y = int(from * grey.height()); y < int(to * grey.height()); ++y)
    for (int x = 0; x < grey.width(); ++x) darkest = std::min(darkest, qGray(grey.pixel(x, y)));
  return darkest;
}

TEST_F(QrGenerator, EveryCodeBecomesAPictureThatDecodesToIt) {
  // Accented letters reach the request as HTML entities, a backslash doubled.
  const QString folder = program_folder(QString::fromUtf8("Produção\\C"));
  const QStringList codes = {"7890000000017", "CX-0002_A.B", "12345678901234567890123456789012345"};
  const auto end = run(folder, QStringList(codes) << " " << codes[0]);
  EXPECT_TRUE(end.succeeded()) << int(end.end) << " " << end.exit_code;
  for (const QString& code : codes) {
    SCOPED_TRACE(code.toStdString());
    QImage picture(folder + "/tmp/" + code + ".jpg");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), picture.height());
    EXPECT_EQ(test_support::decode_region(picture, picture.rect(), ZXing::BarcodeFormat::QRCode),
              code.toStdString());
    // The label's rule runs 1 mm below the top of the 42 mm square, its code
    // text covers the lowest 3 mm: both bands stay white.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    EXPECT_GT(darkest(grey, 0, 4.0 / 42), 200);
    EXPECT_GT(darkest(grey, 1 - 4.0 / 42, 1), 200);
  }
  // Nothing but the pictures and the request.
  EXPECT_EQ(QDir(folder + "/tmp").entryList(QDir::Files).size(), codes.size() + 1);
}

// The exchange starts the generator under a UTF-8 locale: under "C" Java
// could not even open "Qr.jar" in a folder with accented letters.
TEST_F(QrGenerator, AnAccentedFolderUnderALocaleThatIsNotUtf8) {
  const QString folder = program_folder(QString::fromUtf8("Produção ÿ÷"));
  labels::shipping::ItemCaixa item;
  item.txtcodigo1 = "D1";
  item.lblmax = "2";
  item.lsteanpack = {"D1|CX-1|1/2", "D1|CX-2|2/2"};
  labels::shipping::TrocaQr troca{QFileInfo(java).path(), folder, dialogs};
  const QByteArray lc_all = qgetenv("LC_ALL"), lang = qgetenv("LANG");
  qputenv("LC_ALL", "C");
  qputenv("LANG", "C");
  std::vector<labels::shipping::VolumeQr> held;
  const bool ok = labels::shipping::Gera_QrCode(item, troca, 1, 2, held);
  const auto restore = [](const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name); else qputenv(name, value);
  };
  restore("LC_ALL", lc_all);
  restore("LANG", lang);
  EXPECT_TRUE(ok) << dialogs.texts().join("|").toStdString();
  for (const QString code : {"CX-1", "CX-2"}) {
    QImage picture(folder + "/tmp/" + code + ".jpg");
    EXPECT_EQ(test_support::decode_region(picture, picture.rect(), ZXing::BarcodeFormat::QRCode),
              code.toStdString());
  }
}

// What the pages paste: each picture as the exchange holds it, black and
// white at one bit per pixel and no larger than its 42 mm square at the
// job's resolution, still reads as its code. The longest code's picture is
// larger than that square at 203 dpi and is held scaled down.
TEST_F(QrGenerator, HeldPicturesReadAsTheirCodesAtOneBit) {
  const QString folder = program_folder("estacao");
  labels::shipping::ItemCaixa item;
  item.txtcodigo1 = "D1";
  item.lblmax = "3";
  const QStringList codes = {"CX-1", "7890000000017", QString("abcdefghij").repeated(6)};
  item.lsteanpack = {"D1|" + codes[0] + "|1/3", "D1|" + codes[1] + "|2/3", "D1|" + codes[2] + "|3/3"};
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    labels::shipping::TrocaQr troca{QFileInfo(java).path(), folder, dialogs};
    troca.resolucao_dpi = dpi;
    std::vector<labels::shipping::VolumeQr> held;
    ASSERT_TRUE(labels::shipping::Gera_QrCode(item, troca, 1, 3, held)) << dialogs.texts().join("|").toStdString();
    ASSERT_EQ(held.size(), 3u);
    const int square = qRound(42 * dpi / 25.4);
    for (int i = 0; i < 3; ++i) {
      const QImage& picture = held[i].figura;
      EXPECT_EQ(held[i].codigo, codes[i]);
      EXPECT_EQ(picture.format(), QImage::Format_Mono);
      EXPECT_LE(picture.width(), square);
      EXPECT_EQ(test_support::decode_region(picture.convertToFormat(QImage::Format_Grayscale8),
                                            picture.rect(), ZXing::BarcodeFormat::QRCode),
                codes[i].toStdString());
    }
    if (dpi == 203) EXPECT_EQ(held[2].figura.width(), square);
  }
}

TEST_F(QrGenerator, ACodeThatWouldLeaveTheFolderFailsTheRun) {
  const QString folder = program_folder("estacao");
  const auto end = run(folder, {"../fora", "BOM1"});
  EXPECT_EQ(end.end, platform::ProcessEnd::Exited);
  EXPECT_NE(end.exit_code, 0);
  EXPECT_TRUE(QFile::exists(folder + "/tmp/BOM1.jpg"));
  EXPECT_FALSE(QFile::exists(folder + "/fora.jpg"));
}

TEST_F(QrGenerator, MissingRequestFailsTheRun) {
  const QString folder = program_folder("sem_pedido");
  const auto end = platform::run_and_wait(java, {"-jar", "Qr.jar"}, folder, 60000, dialogs);
  EXPECT_EQ(end.end, platform::ProcessEnd::Exited);
  EXPECT_NE(end.exit_code, 0);
}

}  // namespace
