// The README's first print, step by step, on the samples: a fresh program
// folder with the sample logos and pictograms and "Qr.jar" in it, the
// samples' orders folder and the Java folder chosen in the parameters dialog,
// then order 1001 typed and printed for every label type, on the printer the
// test scheduler names as its default.
#include "calibration/frm_parametro_impressora.h"
#include "e2e/cups_fixture.h"

namespace {

using e2e::Job;
using testing_support::WindowFixture;

const QString kSamples = QStringLiteral(SAMPLES_DIR);

class FirstPrint : public e2e::ThroughCups {
 protected:
  // What the set-up and the copy leave in build/: the program's own files
  // and the sample pictures; no settings file yet.
  void prepare_folder() override {
    ASSERT_FALSE(java_folder().isEmpty()) << "no Java runtime";
    const QDir logos(kSamples + "/logos");
    const QStringList pictures = logos.entryList({"*.jpg"}, QDir::Files);
    ASSERT_EQ(pictures.size(), 6) << pictures.join(' ').toStdString();
    for (const QString& name : pictures)
      ASSERT_TRUE(QFile::copy(logos.filePath(name), folder.file(name))) << name.toStdString();
    ASSERT_TRUE(QFile::copy(QR_JAR, folder.file("Qr.jar")));
  }

  // "..." beside each folder, then "&Gravar Parâmetros".
  void choose_folders(const QString& orders, const QString& java) {
    QTest::mouseClick(window->cmd_parametro, Qt::LeftButton);
    WindowFixture::settle();
    auto* d = qobject_cast<calibration::FrmParametroImpressora*>(
        window->dialogs().find("FrmParametroImpressora"));
    ASSERT_NE(d, nullptr);
    dialogs.folders = {orders, java};
    QTest::mouseClick(d->CMD_GETPATH, Qt::LeftButton);
    QTest::mouseClick(d->cmdjava, Qt::LeftButton);
    QTest::mouseClick(d->cmd_grava, Qt::LeftButton);
    WindowFixture::settle();
    // The window system gives the main window the keyboard back.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // The type chosen in its list and Enter pressed, then the print button;
  // the job the scheduler received.
  Job print_as(const QString& type) {
    window->cmbtipo->setFocus();
    WindowFixture::settle();
    window->cmbtipo->setCurrentText(type);
    QTest::keyClick(window->cmbtipo, Qt::Key_Return);
    WindowFixture::settle();
    const QStringList before = e2e::job_documents();
    QTest::mouseClick(window->cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
    return e2e::new_job(before);
  }
};

TEST_F(FirstPrint, EveryLabelTypeOfTheSampleOrderPrints) {
  // Every sample picture decodes and the set-up's fonts stand in for the
  // labels' ones: start-up opens no message.
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  dialogs.shown.clear();
  // The test scheduler's default printer is the one chosen at start-up.
  ASSERT_EQ(window->CMBPRINTER->currentText(), "Etiquetas_Raw");

  choose_folders(kSamples + "/pedidos", java_folder());
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  ASSERT_EQ(window->lblpath->text(), kSamples + "/pedidos");

  // "Frente de Caixa" is chosen at start-up: the number, Enter, the button.
  ASSERT_EQ(window->cmbtipo->currentText(), "Frente de Caixa");
  window->txtarquivo->setFocus();
  WindowFixture::settle();
  QTest::keyClicks(window->txtarquivo, "1001");
  QTest::keyClick(window->txtarquivo, Qt::Key_Return);
  WindowFixture::settle();
  EXPECT_EQ(window->txtdescricao->text(), QString::fromUtf8("TÊNIS CORRIDA"));
  const QStringList before = e2e::job_documents();
  QTest::mouseClick(window->cmd_printacessorio, Qt::LeftButton);
  WindowFixture::settle();
  const Job box_front = e2e::new_job(before);
  ASSERT_FALSE(box_front.document.isEmpty()) << "no box-front job reached the scheduler";
  e2e::expect_pages(box_front, 2, 158.75, 46.92);
  // One label per pair, each EAN-13 reading in its column.
  const std::map<std::string, int> pairs = {
      {"2001001000370", 1}, {"2001001000387", 2}, {"2001001000394", 1}};
  EXPECT_EQ(codes_on(box_front, 2), pairs);

  // Each type loads its own file of the order: the item it shows says which.
  struct Family {
    const char* type;
    QLineEdit* item;
    const char* shown;
    size_t pages;
    double width_mm, height_mm;
  };
  const Family families[] = {
      {"Oculta", window->txtdescricao, "TÊNIS CORRIDA", 4, 158.75, 20.55},
      {"Tag", window->txtdescricao, "TÊNIS CORRIDA", 4, 211.67, 141.11},
      {"Acessório", window->txtdescricao, "CINTO COURO", 2, 158.75, 21.17},
      {"Pack Acessorio", window->txtdescricaopack, "CADARÇO ROLIÇO PRETO", 2, 158.75, 46.92},
      {"Corrugado", window->txtdescricao1, "TÊNIS CORRIDA", 2, 158.75, 139.35},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.type);
    window->txtdescricao->clear();
    const Job job = print_as(QString::fromUtf8(f.type));
    EXPECT_EQ(f.item->text(), QString::fromUtf8(f.shown));
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    dialogs.shown.clear();
    ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
    e2e::expect_pages(job, f.pages, f.width_mm, f.height_mm);
    if (QString::fromUtf8(f.type) == "Pack Acessorio") {
      // The packs of the first material; the other material's pack is passed over.
      const std::map<std::string, int> packs = {
          {"UC1001-0001", 1}, {"UC1001-0002", 1}, {"UC1001-0003", 1}};
      EXPECT_EQ(codes_on(job, 2, ZXing::BarcodeFormat::Code128), packs);
    }
  }
}

}  // namespace
