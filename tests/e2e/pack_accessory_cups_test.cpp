// A pack-accessory order through the private CUPS scheduler: one label per
// pack of the material, two across, each vertical Code 128 reading its UC
// code from the bottom, and the code as turned text beside its bars, on a
// 203 dpi printer as on 300 dpi ones, the stock ZPL driver's among them.
#include <QProcess>
#include <QXmlStreamReader>

#include "calibration/frm_margens_cx_zpl45.h"
#include "e2e/cups_fixture.h"
#include "settings/settings_file.h"
#include "support/pack_label_ink.h"

namespace {

// UC codes as suppliers send them: short and long, numeric and mixed.
const std::vector<QString> kCodes = {"UC0001",          "17891234567895", "UC-ABC-0042",
                                     "123456789012345678", "SSCC0789123456", "UC7"};
// Their labels, two across.
const int kPages = static_cast<int>(kCodes.size() + 1) / 2;

struct Queue {
  QString name;
  int dpi;
  bool zpl;  // the stock ZPL driver's: what it sends the printer is read back
};

// A 203 dpi queue first, then two of 300 dpi: one that takes the PDF as it is
// and one with the stock ZPL driver.
const std::vector<Queue> kQueues = {{"Etiquetas_203", 203, false},
                                    {"Etiquetas_Multi_300", 300, false},
                                    {"Etiquetas_Zebra_300", 300, true}};

class PackAccessoryThroughCups : public e2e::ThroughCups {
 protected:
  // The order printed on every queue of kQueues, in that order, with no
  // message on the way: the jobs the scheduler received.
  std::vector<e2e::Job> printed_on_every_queue(const QString& order,
                                               const std::function<void()>& before_print) {
    const QStringList before = e2e::job_documents();
    for (const Queue& queue : kQueues) {
      load_and_print(queue.name, 0, "Pack Acessorio", order, before_print);
      EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    }
    std::vector<e2e::Job> jobs = e2e::new_jobs(before, static_cast<int>(kQueues.size()));
    EXPECT_EQ(jobs.size(), kQueues.size()) << "not every job reached the scheduler";
    return jobs;
  }

  // The pages of the job as the queue's printer gets them: the ZPL driver's
  // own dots, or the PDF rasterised at the queue's resolution. None when the
  // driver failed.
  static std::vector<QImage> printed_dots(const e2e::Job& job, const Queue& queue) {
    if (!queue.zpl) return testing_support::rasterise_pdf(job.document, queue.dpi);
    std::vector<QImage> dots;
    if (e2e::finished_state(job) != IPP_JSTATE_COMPLETED) {
      ADD_FAILURE() << "the driver did not print the job; see the scheduler's error_log";
      return dots;
    }
    for (const testing_support::ZplPage& page : e2e::zpl_sent_to(queue.name))
      dots.push_back(page.dots);
    return dots;
  }

  // Every code of kCodes, once.
  static std::map<std::string, int> all_codes() {
    std::map<std::string, int> codes;
    for (const QString& c : kCodes) codes[c.toStdString()] = 1;
    return codes;
  }
};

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
  struct Placing {
    const char* what;
    bool chklog;  // the position option, with the boxes as the panel starts
  };
  const auto mm = [](int dot, int dpi) { return dot * 25.4 / dpi; };

  for (const Placing& placing : {Placing{"no option", false}, Placing{"position option", true}}) {
    SCOPED_TRACE(placing.what);
    const std::vector<e2e::Job> jobs = printed_on_every_queue("1850", [&] {
      window->chkpdf->setChecked(false);
      window->chklog->setChecked(placing.chklog);
      window->txt190->setText("290");
      window->txt190a->setText("620");
    });
    ASSERT_EQ(jobs.size(), kQueues.size());

    // The 203 dpi queue's first: the others are measured against it.
    std::vector<QImage> at203;
    for (size_t q = 0; q < kQueues.size(); ++q) {
      const Queue& queue = kQueues[q];
      SCOPED_TRACE(queue.name.toStdString());
      const std::vector<QImage> dots = printed_dots(jobs[q], queue);
      ASSERT_EQ(static_cast<int>(dots.size()), kPages);
      EXPECT_EQ(codes_on(dots, kPages, ZXing::BarcodeFormat::Code128, queue.dpi), all_codes());
      EXPECT_EQ(codes_on(jobs[q], kPages, ZXing::BarcodeFormat::Code128, {{0, 40}, {40, 80}}, 203),
                all_codes())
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
        // Turned text a code's length long, on its label: in column 2 its
        // place is further right on the label, and it is condensed across.
        EXPECT_GE(mm(here.code.height(), queue.dpi), 3.0);
        EXPECT_LE(mm(here.code.right() + 1, queue.dpi), x + 40);
      }
    }
  }
}

// Margins calibrated for the pack labels, as the operator saves them in the
// calibration dialog, move every label by their millimetres and the turned
// code with it: beside its bars, at the place on the label it has at the
// default margins, within a dot, and every code reads; on a 203 dpi and a
// 300 dpi queue and on the stock ZPL driver at 300 dpi.
TEST_F(PackAccessoryThroughCups, CalibratedMarginsMoveTheTurnedCodeWithItsLabel) {
  write_pack_order(folder, "1870");
  struct Margins {
    const char *col1, *col2, *top;  // as typed
    double x1, x2, y;
  };
  // The defaults first: the others are measured against them.
  const Margins margins[] = {{"0", "40", "3", 0, 40, 3}, {"5", "45", "5", 5, 45, 5},
                             {"-2", "38", "1", -2, 38, 1}};
  // The code and bars of each label at the default margins, by queue.
  std::vector<std::vector<testing_support::BarsAndCode>> defaults(kQueues.size());

  for (const Margins& m : margins) {
    SCOPED_TRACE(testing::Message() << "margins " << m.col1 << "/" << m.col2 << "/" << m.top);
    load(kQueues[0].name, 0, "Pack Acessorio", "1870");
    QTest::mouseClick(window->cmd_calibra, Qt::LeftButton);
    auto* d = qobject_cast<calibration::FrmMargensCxZPL45*>(
        window->dialogs().find("FrmMargensCxZPL45"));
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    for (const auto& [box, keys] : {std::pair{d->txtmargem1, m.col1}, std::pair{d->txtmargem2, m.col2},
                                    std::pair{d->txtmargemsuperior, m.top}}) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, keys);
    }
    QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
    ASSERT_EQ(settings::pega_ini(folder.file("Torvane.ini"), "MargemOcultaZebra", "Mx4045_2a"),
              m.col2);

    const std::vector<e2e::Job> jobs = printed_on_every_queue("1870", [&] {
      window->chkpdf->setChecked(false);
      window->chklog->setChecked(false);
    });
    ASSERT_EQ(jobs.size(), kQueues.size());

    for (size_t q = 0; q < kQueues.size(); ++q) {
      const Queue& queue = kQueues[q];
      SCOPED_TRACE(queue.name.toStdString());
      const std::vector<QImage> dots = printed_dots(jobs[q], queue);
      ASSERT_EQ(static_cast<int>(dots.size()), kPages);
      // Each label read inside its own 40 mm, what of it is on the page.
      EXPECT_EQ(codes_on(dots, kPages, ZXing::BarcodeFormat::Code128, queue.dpi,
                         {{std::max(m.x1, 0.0), m.x1 + 40}, {m.x2, m.x2 + 40}}),
                all_codes());

      const double one_dot = 25.4 / queue.dpi + 1e-9;
      const auto mm = [&](int dot) { return dot * 25.4 / queue.dpi; };
      for (size_t i = 0; i < kCodes.size(); ++i) {
        SCOPED_TRACE(kCodes[i].toStdString());
        const bool col1 = i % 2 == 0;
        const double x = col1 ? m.x1 : m.x2, x0 = col1 ? margins[0].x1 : margins[0].x2;
        const auto here = testing_support::pack_bars_and_code(dots[i / 2], x, m.y, queue.dpi);
        if (&m == &margins[0]) defaults[q].push_back(here);
        ASSERT_GT(defaults[q].size(), i);
        const testing_support::BarsAndCode& there = defaults[q][i];
        ASSERT_EQ(here.code_runs, 1) << "the code text does not stand beside the bars";
        EXPECT_GE(mm(here.code.left() - here.bars.right()), 1.0);
        // The tops of its letters move with its condensing across, which the
        // label's edge sets in millimetres while its place is in whole dots.
        EXPECT_NEAR(mm(here.code.left()) - x, mm(there.code.left()) - x0, 2 * one_dot);
        EXPECT_NEAR(mm(here.code.bottom()) - m.y, mm(there.code.bottom()) - margins[0].y, one_dot);
        EXPECT_NEAR(mm(here.bars.left()) - x, mm(there.bars.left()) - x0, one_dot);
      }
    }
  }
}

// The text a PDF draws, in drawing order.
// The words of the document in the order they were drawn, one blank
// between: each word as poppler finds it, not guessed from the gaps between
// words of a condensed line.
QString pdf_text(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-raw", "-bbox", pdf, "-"});
  p.waitForFinished(60000);
  QXmlStreamReader xml(p.readAllStandardOutput());
  QStringList words;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word")
      words << xml.readElementText();
  return words.join(QLatin1Char(' '));
}

// An ordinary long description prints every word, condensed into the rows
// above "PACK: n"; one too long for any label, a word too wide for the line
// even condensed, a pack whose quantity is no count or a pack without a UC
// code stops the run with a message before anything reaches the printer.
TEST_F(PackAccessoryThroughCups, LongDescriptionsAndBadQuantitiesPrintWholeOrNotAtAll) {
  const QString longa = QString::fromUtf8("MEIA CANO ALTO ESPORTIVA COMPRESSÃO GRADUADA TAMANHO ÚNICO");
  const QString longa_demais = longa + " " + longa + " " + longa;
  struct Case {
    const char* what;
    QString descricao;
    QString quantity2;  // of pack 2
    const char* message;
    QString uc2 = "UC0002";
  };
  const Case cases[] = {
      {"five lines at 25 mm", longa, "10", ""},
      {"past the floor", longa_demais, "10", "Descrição longa demais para a etiqueta do material MAT-M."},
      {"pack 2 of no quantity", "MEIA", "abc", "Quantidade do pack 2 inválida: abc"},
      {"pack 2 of a negative one", "MEIA", "-5", "Quantidade do pack 2 inválida: -5"},
      {"pack 2 empty", "MEIA", "0", "Quantidade do pack 2 inválida: 0"},
      {"a word too wide even condensed", "MEIA " + QString(40, 'X'), "10",
       "Descrição longa demais para a etiqueta do material MAT-M."},
      {"pack 2 without a UC code", "MEIA", "10", "Pack 2 sem código UC", ""},
  };
  int number = 1860;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString order = QString::number(number++);
    write_pack_order(folder, order,
                     {{c.descricao, "UC0001", "10"}, {c.descricao, c.uc2, c.quantity2},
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
