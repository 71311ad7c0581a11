// The whole road through a real CUPS scheduler: the running main window loads
// a box-front order and prints it on a queue; the job the scheduler kept is
// read back like the label printer would: its media, its pages, and every
// EAN-13 decoded from the pages rasterised at the printer's 203 dpi.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>

#include "main_window/frm_padrao.h"
#include "platform/printers.h"
#include "support/doubles.h"
#include "support/pdf_pages.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"
#include "support/window_fixture.h"
#include "support/zxing_decode.h"

namespace {

using testing_support::WindowFixture;

constexpr int kPrinterDpi = 203;

// The scheduler's spool folder, where each job's document and options stay.
QString spool_folder() { return qEnvironmentVariable("ETIQUETAS_CUPS_DIR") + "/spool"; }

QStringList job_documents() {
  return QDir(spool_folder()).entryList({"d*-001"}, QDir::Files, QDir::Name);
}

struct Job {
  QString document;  // the PDF as the printer receives it
  QString media;     // the job's media option
};

// The job that arrived after the ones listed in before.
Job new_job(const QStringList& before) {
  QStringList now;
  for (int i = 0; i < 100; ++i) {
    now = job_documents();
    if (now.size() > before.size()) break;
    QTest::qWait(50);
  }
  Job job;
  for (const QString& name : now)
    if (!before.contains(name)) job.document = spool_folder() + "/" + name;
  if (job.document.isEmpty()) return job;
  // The options file of job d000NN-001 is c000NN, IPP-encoded, written once
  // the job is queued: the media keyword reads as plain text inside it.
  const QString id = QFileInfo(job.document).fileName().mid(1, 5);
  QFile options(spool_folder() + "/c" + id);
  for (int i = 0; i < 100 && !options.exists(); ++i) QTest::qWait(50);
  options.open(QIODevice::ReadOnly);
  static const QRegularExpression media(R"(Custom\.[0-9.]+x[0-9.]+[a-z]*)");
  const auto m = media.match(QString::fromLatin1(options.readAll()));
  if (m.hasMatch()) job.media = m.captured();
  return job;
}

class BoxFrontThroughCups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariable("CUPS_SERVER").isEmpty())
        << "the private CUPS scheduler of the test set-up is not running";
    testing_support::write_startup_pictures(folder);
    QDir(folder.path()).mkdir("pedidos");
    QFile::copy(QString(FIXTURES_DIR) + "/orders/frente_impressao.txt",
                folder.file("pedidos/2000 FRENTE.txt"));
    folder.write("Torvane.ini", "[Impressora]\r\nPath=" + folder.file("pedidos").toUtf8() + "\r\n");
    window = std::make_unique<main_window::FrmPadrao>(
        platform::Services{&printers, &dialogs, folder.path()});
    window->Form_Load();
    window->show();
    QApplication::setActiveWindow(window.get());
    (void)QTest::qWaitForWindowActive(window.get());
  }

  void load_and_print(const QString& queue, int item) {
    window->cmbtipo->setCurrentText("Frente de Caixa");
    window->txtarquivo->setFocus();
    window->txtarquivo->setText("2000");
    QTest::keyClick(window->txtarquivo, Qt::Key_Return);
    WindowFixture::settle();
    // Leaving the type list loads the order again: move on before choosing.
    window->cmd_printacessorio->setFocus();
    WindowFixture::settle();
    window->cmb_referencia->setCurrentIndex(item);
    window->carrega_gradeFc();
    ASSERT_TRUE(window->CMBPRINTER->findText(queue) >= 0) << queue.toStdString();
    window->CMBPRINTER->setCurrentText(queue);
    dialogs.shown.clear();
    QTest::mouseClick(window->cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
  }

  // The EAN-13 of each label on the job's pages, by code, with the column
  // each was found in.
  std::map<std::string, int> codes_on(const Job& job, int expected_pages) {
    std::map<std::string, int> count;
    const std::vector<QImage> pages = testing_support::rasterise_pdf(job.document, kPrinterDpi);
    EXPECT_EQ(static_cast<int>(pages.size()), expected_pages);
    const int column = qRound(40 * kPrinterDpi / 25.4);
    for (const QImage& page : pages) {
      // A fresh settings file puts column 1 at 0 mm and column 2 at 40 mm:
      // a label that reads inside its 40 mm column lies inside it.
      for (int c = 0; c < 2; ++c) {
        const std::string code = test_support::decode_region(
            page, QRect(c * column, 0, column, page.height()), ZXing::BarcodeFormat::EAN13);
        if (!code.empty()) ++count[code];
      }
    }
    return count;
  }

  testing_support::TempFolder folder;
  platform::QtPrinterSystem printers;
  testing_support::ScriptedDialogs dialogs;
  std::unique_ptr<main_window::FrmPadrao> window;
};

TEST_F(BoxFrontThroughCups, PricedItemPrintsEveryPairWithACodeThatScans) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_203", 0);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";

  EXPECT_EQ(job.media, "Custom.450x133");  // 9000 x 2660 twips
  const auto sizes = testing_support::pdf_page_sizes_mm(job.document);
  ASSERT_EQ(sizes.size(), 3u);  // 2 + 3 + 1 pairs, two across
  for (const QSizeF& s : sizes) {
    EXPECT_NEAR(s.width(), 158.75, 0.2);
    EXPECT_NEAR(s.height(), 46.92, 0.2);
  }
  const std::map<std::string, int> expected = {
      {"7891000000342", 2}, {"7891000000359", 3}, {"7891000000366", 1}};
  EXPECT_EQ(codes_on(job, 3), expected);
  // The default printer is current again.
  EXPECT_EQ(printers.current_printer(), "Etiquetas_Raw");
}

TEST_F(BoxFrontThroughCups, ItemWithoutPriceOnTheRawQueue) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_Raw", 1);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x133");
  const std::map<std::string, int> expected = {{"7892000000202", 1}, {"7892000000219", 2}};
  EXPECT_EQ(codes_on(job, 2), expected);
}

}  // namespace
