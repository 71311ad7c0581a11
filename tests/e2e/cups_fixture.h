#pragma once
// The real main window over a temporary program folder that holds the fixture
// orders, printing through the private CUPS scheduler of the test set-up, and
// the jobs that scheduler keeps, read back like the label printer would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cups/cups.h>
#include <functional>
#include <map>

#include "main_window/frm_padrao.h"
#include "platform/printers.h"
#include "support/doubles.h"
#include "support/pdf_pages.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"
#include "support/window_fixture.h"
#include "support/zpl_graphics.h"
#include "support/zxing_decode.h"

namespace e2e {


using testing_support::WindowFixture;

inline constexpr int kPrinterDpi = 203;

// The scheduler's spool folder, where each job's document and options stay.
inline QString spool_folder() { return qEnvironmentVariable("ETIQUETAS_CUPS_DIR") + "/spool"; }

inline QStringList job_documents() {
  return QDir(spool_folder()).entryList({"d*-001"}, QDir::Files, QDir::Name);
}

struct Job {
  QString document;  // the PDF as the printer receives it
  QString media;     // the job's media option
};

// The options file of job d000NN-001 is c000NN, IPP-encoded, written once
// the job is queued: the media keyword reads as plain text inside it.
inline Job job_of(const QString& document) {
  Job job{document, {}};
  const QString id = QFileInfo(document).fileName().mid(1, 5);
  QFile options(spool_folder() + "/c" + id);
  for (int i = 0; i < 100 && !options.exists(); ++i) QTest::qWait(50);
  options.open(QIODevice::ReadOnly);
  static const QRegularExpression media(R"(Custom\.[0-9.]+x[0-9.]+[a-z]*)");
  const auto m = media.match(QString::fromLatin1(options.readAll()));
  if (m.hasMatch()) job.media = m.captured();
  return job;
}

// The jobs that arrived after the ones listed in before, oldest first, once
// at least count have.
inline std::vector<Job> new_jobs(const QStringList& before, int count) {
  QStringList arrived;
  for (int i = 0; i < 100; ++i) {
    arrived.clear();
    for (const QString& name : job_documents())
      if (!before.contains(name)) arrived << name;
    if (arrived.size() >= count) break;
    QTest::qWait(50);
  }
  std::vector<Job> jobs;
  for (const QString& name : arrived) jobs.push_back(job_of(spool_folder() + "/" + name));
  return jobs;
}

// The job that arrived after the ones listed in before (its document empty
// when none came).
inline Job new_job(const QStringList& before) {
  const std::vector<Job> jobs = new_jobs(before, 1);
  return jobs.empty() ? Job{} : jobs.back();
}

// The job's state once the scheduler is done with it: completed when its
// driver's filters and device all succeeded; IPP_JSTATE_PROCESSING if it is
// still running after a generous wait.
inline ipp_jstate_t finished_state(const Job& job) {
  const int id = QFileInfo(job.document).fileName().mid(1, 5).toInt();
  for (int i = 0; i < 600; ++i) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t state = IPP_JSTATE_PROCESSING;
    for (int j = 0; j < n; ++j)
      if (jobs[j].id == id) state = jobs[j].state;
    cupsFreeJobs(n, jobs);
    if (state >= IPP_JSTATE_STOPPED) return state;
    QTest::qWait(50);
  }
  return IPP_JSTATE_PROCESSING;
}

// What a queue with the ZPL driver sent its printer for its last job.
inline std::vector<testing_support::ZplPage> zpl_sent_to(const QString& queue) {
  QFile zpl(qEnvironmentVariable("ETIQUETAS_CUPS_DIR") + "/zpl/" + queue + ".zpl");
  if (!zpl.open(QIODevice::ReadOnly)) return {};
  return testing_support::zpl_pages(zpl.readAll());
}

// The job holds count pages of the stock's size, to the fraction of a point
// its twips give, as its media says.
inline void expect_pages(const Job& job, size_t count, double width_mm, double height_mm) {
  const auto sizes = testing_support::pdf_page_sizes_mm(job.document);
  ASSERT_EQ(sizes.size(), count);
  for (const QSizeF& s : sizes) {
    EXPECT_NEAR(s.width(), width_mm, 0.05);
    EXPECT_NEAR(s.height(), height_mm, 0.05);
  }
}

class ThroughCups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariable("CUPS_SERVER").isEmpty())
        << "the private CUPS scheduler of the test set-up is not running";
    prepare_folder();
    if (HasFatalFailure()) return;
    window = std::make_unique<main_window::FrmPadrao>(
        platform::Services{&printers, &dialogs, folder.path()});
    window->Form_Load();
    window->show();
    QApplication::setActiveWindow(window.get());
    (void)QTest::qWaitForWindowActive(window.get());
  }

  // The folder that holds the machine's Java runtime.
  static QString java_folder() {
    const QString java = QFileInfo(QStandardPaths::findExecutable("java")).canonicalFilePath();
    return java.isEmpty() ? QString() : QFileInfo(java).path();
  }

  // The program folder before start-up: the fixture orders and a settings
  // file naming them and the machine's Java, and the real QR generator.
  virtual void prepare_folder() {
    testing_support::prepare_program_folder(
        folder, {{"frente_impressao.txt", "2000 FRENTE.txt"},
                 {"pack_acessorio.txt", "1800 PACK ACESSORIO.txt"},
                 {"oculta_impressao.txt", "2100 FRENTE.txt"},
                 {"tag_impressao.txt", "2200 FRENTE.txt"},
                 {"acessorio_impressao.txt", "1900 ACESSORIO.txt"},
                 {"corrugado_impressao.txt", "3000 CORRUGADO.txt"},
                 {"corrugado_departamento_impressao.txt", "3100 CORRUGADO.txt"}});
    ASSERT_FALSE(java_folder().isEmpty()) << "no Java runtime";
    QFile ini(folder.file("Torvane.ini"));
    ini.open(QIODevice::Append);
    ini.write("Java=" + java_folder().toUtf8() + "\r\n");
    ini.close();
    QFile::copy(QR_JAR, folder.file("Qr.jar"));
  }

  // before_print runs on the loaded window, just before the print button.
  void load_and_print(const QString& queue, int item, const QString& type = "Frente de Caixa",
                      const QString& order = "2000",
                      const std::function<void()>& before_print = {}) {
    load(queue, item, type, order);
    if (before_print) before_print();
    QTest::mouseClick(window->cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
  }

  // The order loaded and the queue chosen, as the operator does it.
  void load(const QString& queue, int item, const QString& type = "Frente de Caixa",
            const QString& order = "2000") {
    window->cmbtipo->setCurrentText(type);
    window->txtarquivo->setFocus();
    window->txtarquivo->setText(order);
    QTest::keyClick(window->txtarquivo, Qt::Key_Return);
    WindowFixture::settle();
    // Leaving the type list loads the order again: move on before choosing.
    window->cmd_printacessorio->setFocus();
    WindowFixture::settle();
    if (type == "Frente de Caixa") {
      window->cmb_referencia->setCurrentIndex(item);
      window->carrega_gradeFc();
    }
    ASSERT_TRUE(window->CMBPRINTER->findText(queue) >= 0) << queue.toStdString();
    window->CMBPRINTER->setCurrentText(queue);
    dialogs.shown.clear();
  }

  // Prints as load_and_print does, with no message on the way, and gives the
  // job the scheduler received (its document empty when none came).
  Job printed_job(const QString& queue, int item, const QString& type, const QString& order,
                  const std::function<void()>& before_print = {}) {
    const QStringList before = job_documents();
    load_and_print(queue, item, type, order, before_print);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    return new_job(before);
  }

  // How many labels carry each code of the given format on the job's pages,
  // read at the resolution the printer prints the job at, each label between
  // its left and right edges (mm). A fresh settings file puts the box-front
  // columns at 0 and 40 mm: a label that reads inside its 40 mm column lies
  // inside it.
  using Columns = std::vector<std::pair<double, double>>;
  std::map<std::string, int> codes_on(const Job& job, int expected_pages,
                                      ZXing::BarcodeFormat format = ZXing::BarcodeFormat::EAN13,
                                      const Columns& columns_mm = {{0, 40}, {40, 80}},
                                      int dpi = kPrinterDpi) {
    return codes_on(testing_support::rasterise_pdf(job.document, dpi), expected_pages, format, dpi,
                    columns_mm);
  }
  std::map<std::string, int> codes_on(const std::vector<QImage>& pages, int expected_pages,
                                      ZXing::BarcodeFormat format, int dpi,
                                      const Columns& columns_mm = {{0, 40}, {40, 80}}) {
    std::map<std::string, int> count;
    EXPECT_EQ(static_cast<int>(pages.size()), expected_pages);
    const auto dots = [dpi](double mm) { return qRound(mm * dpi / 25.4); };
    for (const QImage& page : pages) {
      for (const auto& [left, right] : columns_mm) {
        const QRect column(dots(left), 0, dots(right) - dots(left), page.height());
        const std::string code = test_support::decode_region(page, column, format);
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

}  // namespace e2e
