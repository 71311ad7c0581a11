// A pack-accessory order through the private CUPS scheduler: one label per
// pack of the material, two across, each vertical Code 128 reading its UC
// code from the bottom, and the code as turned text beside its bars, on a
// 203 dpi printer as on 300 dpi ones, the stock ZPL driver's among them.
#include <QProcess>

#include "e2e/cups_fixture.h"
#include "support/pack_label_ink.h"

namespace {

using PackAccessoryThroughCups = e2e::ThroughCups;

TEST_F(PackAccessoryThroughCups, OneLabelPerPackWithAVerticalCodeThatScans) {
  const QStringList before = e2e::job_documents();
  load_and_print("Etiquetas_203", 0, "Pack Acessorio", "1800");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const e2e::Job job = e2e::new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x133");
  // Packs 1 to 5 chosen; 4 and 5 are another material's.
  const std::map<std::string, int> expected = {{"UC0001", 1}, {"UC0002", 1}, {"UC0003", 1}};
  EXPECT_EQ(codes_on(job, 2, ZXing::BarcodeFormat::Code128), expected);
}

// UC codes as suppliers send them: short and long, numeric and mixed.
const std::vector<QString> kCodes = {"UC0001",          "17891234567895", "UC-ABC-0042",
                                     "123456789012345678", "SSCC0789123456", "UC7"};

struct PackRecord {
  QString descricao, uc, qtde;
};

// A pack order of one material, MAT-M, a pack per record, in the order folder
// as the supplier's system writes it (Windows-1252).
void write_pack_order(const testing_support::TempFolder& folder, const QString& number,
                      const std::vector<PackRecord>& records) {
  QByteArray text = "PACK ACESSORIO " + number.toLatin1() + "\r\nSEQ;DESCRICAO;MATERIAL;UC;QTDE\r\n";
  for (size_t i = 0; i < records.size(); ++i)
    text += QString("%1;%2;MAT-M;%3;%4\r\n")
                .arg(i + 1)
                .arg(records[i].descricao, records[i].uc, records[i].qtde)
                .toLatin1();
  QFile file(folder.file("pedidos/" + number + " PACK ACESSORIO.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

void write_pack_order(const testing_support::TempFolder& folder, const QString& number) {
  std::vector<PackRecord> records;
  for (const QString& uc : kCodes) records.push_back({"MEIA ESPORTIVA BRANCA", uc, "12"});
  write_pack_order(folder, number, records);
}

// On the stock ZPL driver at 300 dpi and on a 300 dpi queue that takes the PDF
// as it is, the turned code text of each label stands right of its bars,
// clear of them and of the description, where a 203 dpi printer puts it; and
// every code reads, from the printer's own dots and from the job read at 203
// and at 300 dpi.
TEST_F(PackAccessoryThroughCups, TurnedCodeTextBesideItsBarsOn300DpiQueuesAsAt203) {
  write_pack_order(folder, "1850");
  struct Queue {
    QString name;
    int dpi;
    bool zpl;
  };
  // The 203 dpi queue first: the others are measured against it.
  const std::vector<Queue> queues = {{"Etiquetas_203", 203, false},
                                     {"Etiquetas_Multi_300", 300, false},
                                     {"Etiquetas_Zebra_300", 300, true}};
  struct Placing {
    const char* what;
    bool chklog;  // the position option, with the boxes as the panel starts
  };
  std::map<std::string, int> all_codes;
  for (const QString& c : kCodes) all_codes[c.toStdString()] = 1;
  const int pages = static_cast<int>(kCodes.size() + 1) / 2;
  const auto mm = [](int dot, int dpi) { return dot * 25.4 / dpi; };

  for (const Placing& placing : {Placing{"no option", false}, Placing{"position option", true}}) {
    SCOPED_TRACE(placing.what);
    const QStringList before = e2e::job_documents();
    for (const Queue& queue : queues) {
      load_and_print(queue.name, 0, "Pack Acessorio", "1850", [&] {
        window->chkpdf->setChecked(false);
        window->chklog->setChecked(placing.chklog);
        window->txt190->setText("290");
        window->txt190a->setText("620");
      });
      EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    }
    const std::vector<e2e::Job> jobs = e2e::new_jobs(before, static_cast<int>(queues.size()));
    ASSERT_EQ(jobs.size(), queues.size()) << "not every job reached the scheduler";

    std::vector<QImage> at203;
    for (size_t q = 0; q < queues.size(); ++q) {
      const Queue& queue = queues[q];
      SCOPED_TRACE(queue.name.toStdString());
      std::vector<QImage> dots;
      if (queue.zpl) {
        ASSERT_EQ(e2e::finished_state(jobs[q]), IPP_JSTATE_COMPLETED)
            << "the driver did not print the job; see the scheduler's error_log";
        for (const testing_support::ZplPage& page : e2e::zpl_sent_to(queue.name))
          dots.push_back(page.dots);
      } else {
        dots = testing_support::rasterise_pdf(jobs[q].document, queue.dpi);
      }
      ASSERT_EQ(static_cast<int>(dots.size()), pages);
      EXPECT_EQ(codes_on(dots, pages, ZXing::BarcodeFormat::Code128, queue.dpi), all_codes);
      EXPECT_EQ(codes_on(jobs[q], pages, ZXing::BarcodeFormat::Code128, {{0, 40}, {40, 80}}, 203),
                all_codes)
          << "read at 203 dpi";
      if (q == 0) at203 = dots;

      // A fresh settings file: columns at 0 and 40 mm, the top at 3 mm.
      for (size_t i = 0; i < kCodes.size(); ++i) {
        const double x = i % 2 == 0 ? 0 : 40;
        SCOPED_TRACE(kCodes[i].toStdString());
        const auto here = testing_support::pack_bars_and_code(dots[i / 2], x, 3, queue.dpi);
        const auto there = testing_support::pack_bars_and_code(at203[i / 2], x, 3, 203);
        ASSERT_EQ(here.code_runs, 1) << "the code text does not stand beside the bars";
        EXPECT_GE(mm(here.code.left() - here.bars.right(), queue.dpi), 1.0);
        EXPECT_NEAR(mm(here.code.left(), queue.dpi), mm(there.code.left(), 203), 0.3);
        EXPECT_NEAR(mm(here.code.bottom(), queue.dpi), mm(there.code.bottom(), 203), 0.3);
        // Turned text a code's length long, on its label.
        EXPECT_GE(mm(here.code.height(), queue.dpi), 3.0);
        EXPECT_LE(mm(here.code.right(), queue.dpi), x + 40.8);
      }
    }
  }
}

// The text a PDF draws, in drawing order.
QString pdf_text(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-raw", pdf, "-"});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// An ordinary long description prints every word, condensed into the rows
// above "PACK: n"; one too long for any label, or a pack whose quantity is no
// count, stops the run with a message before anything reaches the printer.
TEST_F(PackAccessoryThroughCups, LongDescriptionsAndBadQuantitiesPrintWholeOrNotAtAll) {
  const QString longa = QString::fromUtf8("MEIA CANO ALTO ESPORTIVA COMPRESSÃO GRADUADA TAMANHO ÚNICO");
  const QString longa_demais = longa + " " + longa + " " + longa;
  struct Case {
    const char* what;
    QString descricao;
    QString quantity2;  // of pack 2
    const char* message;
  };
  const Case cases[] = {
      {"five lines at 25 mm", longa, "10", ""},
      {"past the floor", longa_demais, "10", "Descrição longa demais para a etiqueta do material MAT-M."},
      {"pack 2 of no quantity", "MEIA", "abc", "Quantidade do pack 2 inválida: abc"},
      {"pack 2 of a negative one", "MEIA", "-5", "Quantidade do pack 2 inválida: -5"},
      {"pack 2 empty", "MEIA", "0", "Quantidade do pack 2 inválida: 0"},
  };
  int number = 1860;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString order = QString::number(number++);
    write_pack_order(folder, order,
                     {{c.descricao, "UC0001", "10"}, {c.descricao, "UC0002", c.quantity2},
                      {c.descricao, "UC0003", "10"}});
    const QStringList before = e2e::job_documents();
    load_and_print("Etiquetas_203", 0, "Pack Acessorio", order);
    if (*c.message) {
      EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
      QTest::qWait(500);
      EXPECT_EQ(e2e::job_documents(), before) << "a job reached the scheduler";
      continue;
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    const e2e::Job job = e2e::new_job(before);
    ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
    const std::map<std::string, int> codes = {{"UC0001", 1}, {"UC0002", 1}, {"UC0003", 1}};
    EXPECT_EQ(codes_on(job, 2, ZXing::BarcodeFormat::Code128), codes);
    // Every label: every word, in order, before its pack quantity.
    const QString printed = pdf_text(job.document).simplified();
    EXPECT_EQ(printed.count("MEIA CANO ALTO ESPORTIVA COMPRESSÃO GRADUADA TAMANHO ÚNICO PACK: 10"), 3)
        << printed.toStdString();
  }
}

}  // namespace
